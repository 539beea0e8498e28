// web_input_test.cpp - the browser backend's key mapping and input snapshot,
// built for the host: both are plain code with no browser underneath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/web/input_state.h"
#include "platform/web/keymap.h"

namespace {

using platform::web::EventKind;
using platform::web::InputEvent;
using platform::web::InputSnapshot;

struct KeyCase {
  const char* key;   // KeyboardEvent.key
  const char* code;  // KeyboardEvent.code
  int expected;
};

// The same names as the desktop's map: printing keys by their character,
// everything else (and characters without a code) by position.
TEST(WebKeyCode, MapsBrowserKeysToEngineCodes) {
  const KeyCase cases[] = {
      {"a", "KeyA", 65},
      {"A", "KeyA", 65},  // with Shift
      {"a", "KeyQ", 65},  // AZERTY: the character decides
      {"z", "KeyY", 90},  // QWERTZ
      {"1", "Digit1", 49},
      {"!", "Digit1", 49},         // Shift+1: '!' has no code, its position does
      {"\xC3\xA9", "Digit2", 50},  // AZERTY's e-acute on the digit row
      {" ", "Space", platform::kKeySpace},
      {"Enter", "Enter", platform::kKeyReturn},
      {"Enter", "NumpadEnter", platform::kKeyReturn},
      {"Escape", "Escape", platform::kKeyEscape},
      {"Backspace", "Backspace", platform::kKeyBackspace},
      {"Tab", "Tab", platform::kKeyTab},
      {"ArrowLeft", "ArrowLeft", platform::kKeyLeft},
      {"ArrowUp", "ArrowUp", platform::kKeyUp},
      {"ArrowRight", "ArrowRight", platform::kKeyRight},
      {"ArrowDown", "ArrowDown", platform::kKeyDown},
      {"F1", "F1", platform::kKeyF1},
      {"F11", "F11", platform::kKeyF11},
      {"F12", "F12", platform::kKeyF12},
      {"Shift", "ShiftLeft", platform::kKeyLeftShift},
      {"Shift", "ShiftRight", platform::kKeyRightShift},
      {"Control", "ControlLeft", platform::kKeyLeftControl},
      {"Control", "ControlRight", platform::kKeyRightControl},
      {"Alt", "AltLeft", platform::kKeyLeftAlt},
      {"AltGraph", "AltRight", platform::kKeyRightAlt},
      {"1", "Numpad1", 97},  // the keypad by position, not its digit
      {"+", "NumpadAdd", 107},
      {";", "Semicolon", 186},
      {"'", "Quote", 192},
      {"#", "Backslash", 222},       // UK layout: the character decides
      {"\\", "IntlBackslash", 226},  // the extra key beside left Shift
      {"`", "Backquote", 223},
      {"Unidentified", "", 0},
      {"Dead", "BracketLeft", 219},  // a dead key still has its position
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(platform::web::WebKeyCode(c.key, c.code), c.expected)
        << "key '" << c.key << "', code '" << c.code << "'";
  }
}

TEST(WebKeyCode, TypedCharactersAreCodePointsAndEditingKeys) {
  struct Case {
    const char* key;
    bool controlOrMeta;
    int expected;
  } cases[] = {
      {"a", false, 'a'},
      {"A", false, 'A'},
      {"\xC3\xA9", false, 0xE9},
      {"\xE2\x82\xAC", false, 0x20AC},
      {" ", false, ' '},
      {"Backspace", false, 8},
      {"Enter", false, 13},
      {"Enter", true, 13},
      {"a", true, 0},
      {"Shift", false, 0},
      {"F1", false, 0},
      {"", false, 0},
      {"\xC3", false, 0},  // a cut UTF-8 sequence
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::web::TypedCharacter(c.key, c.controlOrMeta), c.expected)
        << "key '" << c.key << "'";
  }
}

// Input as the backend sees it: events queued by the page, and a poll once a
// frame that folds them and takes the snapshot every query reads.
class WebInput : public ::testing::Test {
 protected:
  void Queue(EventKind kind, int code, bool repeat = false) {
    InputEvent e;
    e.kind = kind;
    e.code = code;
    e.repeat = repeat;
    queue.push_back(e);
  }
  void Poll() { platform::web::Poll(state, queue); }
  bool Held(int code) { return platform::web::KeyHeld(state.seen, code); }
  std::vector<InputEvent> queue;
  platform::web::InputState state;
};

TEST_F(WebInput, TapBetweenPollsReadsHeldForOneFrame) {
  Queue(EventKind::KeyDown, 'Z');
  Queue(EventKind::KeyUp, 'Z');
  Poll();
  EXPECT_TRUE(Held('Z'));
  EXPECT_EQ(state.seen.keyHits['Z'], 1);
  Poll();
  EXPECT_FALSE(Held('Z'));
}

// A press reads down in exactly the frames whose poll found it down, and
// nothing that arrives between two polls changes what the frame reads.
TEST_F(WebInput, QueriesReadOnlyTheLastPoll) {
  Poll();
  Queue(EventKind::KeyDown, platform::kKeyEscape);
  EXPECT_FALSE(Held(platform::kKeyEscape));  // not yet polled
  Poll();
  EXPECT_TRUE(Held(platform::kKeyEscape));
  Poll();
  EXPECT_TRUE(Held(platform::kKeyEscape));  // still held
  Queue(EventKind::KeyUp, platform::kKeyEscape);
  EXPECT_TRUE(Held(platform::kKeyEscape));  // the frame keeps what its poll saw
  Poll();
  EXPECT_FALSE(Held(platform::kKeyEscape));
  EXPECT_EQ(state.seen.keyHits[platform::kKeyEscape], 1);
}

TEST_F(WebInput, HeldKeyStaysDownAndRepeatsAreNotHits) {
  Queue(EventKind::KeyDown, platform::kKeyUp);
  Queue(EventKind::KeyDown, platform::kKeyUp, true);
  Queue(EventKind::KeyDown, platform::kKeyUp, true);
  Poll();
  Poll();
  Poll();
  EXPECT_TRUE(Held(platform::kKeyUp));
  EXPECT_EQ(state.seen.keyHits[platform::kKeyUp], 1);
}

TEST_F(WebInput, ForgetHitsDropsCountsPolledOrNotButKeepsHeldState) {
  Queue(EventKind::KeyDown, '1');
  Poll();
  Queue(EventKind::KeyUp, '1');
  Queue(EventKind::KeyDown, '1');  // pressed again, not yet polled
  platform::web::ForgetHits(state, queue);
  Poll();
  EXPECT_EQ(state.seen.keyHits['1'], 0);
  EXPECT_TRUE(Held('1'));
}

TEST_F(WebInput, LeavingTheTabReleasesHeldKeysAndButtons) {
  Queue(EventKind::KeyDown, platform::kKeyLeft);
  Queue(EventKind::ButtonDown, 1);
  Poll();
  Queue(EventKind::FocusLost, 0);
  Poll();
  Poll();
  EXPECT_FALSE(Held(platform::kKeyLeft));
  EXPECT_FALSE(platform::web::ButtonHeld(state.seen, 1));
}

TEST_F(WebInput, ForgetDropsEverythingButThePointer) {
  Queue(EventKind::KeyDown, 'A');
  Queue(EventKind::Typed, 'a');
  Queue(EventKind::ButtonDown, 2);
  InputEvent move;  // last: a button event carries the pointer too
  move.kind = EventKind::PointerMove;
  move.x = 120;
  move.y = 45;
  queue.push_back(move);
  Poll();
  Queue(EventKind::Typed, 'b');  // typed after the poll: forgotten too
  platform::web::Forget(state, queue);
  Poll();
  EXPECT_FALSE(Held('A'));
  EXPECT_EQ(state.seen.keyHits['A'], 0);
  EXPECT_FALSE(platform::web::ButtonHeld(state.seen, 2));
  EXPECT_EQ(state.seen.buttonHits[2], 0);
  EXPECT_TRUE(state.seen.typed.empty());
  EXPECT_EQ(state.seen.pointerX, 120);
  EXPECT_EQ(state.seen.pointerY, 45);
}

// A name typed quickly and confirmed: every character, Return last, in order.
TEST_F(WebInput, TypedCharactersKeepTheirOrderAndBadCodesAreIgnored) {
  for (int c : {int('A'), int('d'), int('a'), 8}) Queue(EventKind::Typed, c);
  Queue(EventKind::KeyDown, 0);
  Queue(EventKind::KeyDown, 300);
  Queue(EventKind::ButtonDown, 7);
  Poll();
  for (int c : {int('m'), 13}) Queue(EventKind::Typed, c);
  Poll();
  EXPECT_EQ(std::vector<int>(state.seen.typed.begin(), state.seen.typed.end()),
            (std::vector<int>{'A', 'd', 'a', 8, 'm', 13}));
  EXPECT_FALSE(Held(0));
  EXPECT_FALSE(Held(300));
  EXPECT_FALSE(platform::web::ButtonHeld(state.seen, 7));
}

}  // namespace
