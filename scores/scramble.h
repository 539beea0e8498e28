// scramble.h - the engine's line encoder and the score file's key (scramble.cpp).
#pragma once

#include <cstdint>  // Required for: int64_t
#include <string>   // Required for: texts and keys

namespace crownlift {

// Start-up: derives the key of the record lines from the identity constants.
void BuildTitleKey();

// The encoder: two passes of rotate, append six check digits, XOR with the
// key; the second pass writes uppercase hex. An empty key means the title
// key. text must not be empty (an empty one gives "").
std::string Scramble(const std::string& text, const std::string& key);
// The text that was scrambled, or "XXX" when a check fails or the hex is
// too short to carry its check digits (fewer than 26 digits).
std::string Unscramble(const std::string& hex, const std::string& key);
// Sum of code x 3 x position (from 1), modulo 4096.
int LineChecksum(const std::string& text);
// "A".."F" and "0".."9" are digits, every other character counts 0.
int64_t HexValue(const std::string& text);

}  // namespace crownlift
