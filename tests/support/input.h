// input.h - the input and draw-record helpers every engine test uses.
//
// Input goes straight into the headless backend's state (ApplyNow), as if
// it had arrived before the next poll; the event builders are for scripts
// (AtFrame, AtTime). Find picks recorded draws by kind and text.
#pragma once

#include <set>     // Required for: the keys held
#include <string>  // Required for: texts
#include <vector>  // Required for: draw lists

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace testing_support {

inline void Press(int key) { platform::headless::ApplyNow(platform::headless::KeyPress(key)); }
inline void Release(int key) { platform::headless::ApplyNow(platform::headless::KeyRelease(key)); }

// Moves from holding HELD to holding exactly KEYS: releases what is no longer
// wanted, presses what is new, and leaves HELD equal to KEYS.
inline void HoldExactly(std::set<int>& held, const std::set<int>& keys) {
  for (int key : held) {
    if (!keys.count(key)) Release(key);
  }
  for (int key : keys) {
    if (!held.count(key)) Press(key);
  }
  held = keys;
}

inline void PointerTo(float x, float y) {
  platform::headless::InputEvent e;
  e.kind = platform::headless::InputEvent::Kind::PointerTo;
  e.x = x;
  e.y = y;
  platform::headless::ApplyNow(e);
}

inline platform::headless::InputEvent MouseButton(int button, bool down) {
  platform::headless::InputEvent e;
  e.kind = down ? platform::headless::InputEvent::Kind::MouseDown
                : platform::headless::InputEvent::Kind::MouseUp;
  e.code = button;
  return e;
}
// Presses (down) or releases a mouse button now.
inline void Button(int button, bool down) {
  platform::headless::ApplyNow(MouseButton(button, down));
}

inline platform::headless::InputEvent JoyButton(int port, int button, bool down) {
  platform::headless::InputEvent e;
  e.kind = down ? platform::headless::InputEvent::Kind::JoyButtonDown
                : platform::headless::InputEvent::Kind::JoyButtonUp;
  e.port = port;
  e.code = button;
  return e;
}

inline platform::headless::InputEvent JoyAxis(int port, platform::Axis axis, float value) {
  platform::headless::InputEvent e;
  e.kind = platform::headless::InputEvent::Kind::JoyAxis;
  e.port = port;
  e.axis = axis;
  e.value = value;
  return e;
}

// Draws of one kind whose text (a string, or an image's file name) is text.
inline std::vector<platform::headless::DrawRecord> Find(
    const std::vector<platform::headless::DrawRecord>& draws,
    platform::headless::DrawRecord::Kind kind, const std::string& text) {
  std::vector<platform::headless::DrawRecord> found;
  for (const auto& d : draws) {
    if (d.kind == kind && d.text == text) found.push_back(d);
  }
  return found;
}

}  // namespace testing_support
