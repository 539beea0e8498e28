// key_names.h - the names of inputs shown to the player (key_names.cpp).
#pragma once

#include <string>  // Required for: names

namespace crownlift {

// The short text shown for an input code: key names, joystick directions
// ("X-", "Up", ...) and joystick buttons ("0".."19").
std::string KeyName(int code);

}  // namespace crownlift
