// screenshot.h - F11's screenshots (screenshot.cpp), saved by the frame
// services' ReadFrameKeys (engine/frame_end.cpp).
#pragma once

#include <string>  // Required for: file names

namespace crownlift {

// Saves the frame in progress as a PNG in Files/ and reports it.
void SaveScreenshot();

// Removes # ' , ` . \ / : | * ? and the double quote.
std::string SanitiseFileName(const std::string& text);

}  // namespace crownlift
