// input.h - the input and draw-record helpers every engine test uses.
//
// Press, Release, PointerTo and Button deliver an event now (ApplyNow) and
// poll, as if it had arrived just before the last frame's poll: the next
// frame, and any query made before it, sees it. A tap shorter than a frame
// is made with ApplyNow and a poll of the test's own. The event builders are
// for scripts (AtFrame, AtTime). Find picks recorded draws by kind and text.
#pragma once

#include <set>     // Required for: the keys held
#include <string>  // Required for: texts
#include <vector>  // Required for: draw lists

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace testing_support {

// Delivers an event now and polls.
inline void Deliver(const platform::headless::InputEvent& event) {
  platform::headless::ApplyNow(event);
  platform::PollInput();
}

inline void Press(int key) { Deliver(platform::headless::KeyPress(key)); }
inline void Release(int key) { Deliver(platform::headless::KeyRelease(key)); }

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
  Deliver(e);
}

inline platform::headless::InputEvent MouseButton(int button, bool down) {
  platform::headless::InputEvent e;
  e.kind = down ? platform::headless::InputEvent::Kind::MouseDown
                : platform::headless::InputEvent::Kind::MouseUp;
  e.code = button;
  return e;
}
// Presses (down) or releases a mouse button now.
inline void Button(int button, bool down) { Deliver(MouseButton(button, down)); }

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
