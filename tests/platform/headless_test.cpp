// headless_test.cpp - the headless backend's own behaviour: its clock, its
// input script, its display record and Present.
#include "platform/headless/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

namespace {

namespace hl = platform::headless;
using Kind = hl::InputEvent::Kind;

// Sets only kind and code. Tests set port, axis, value, x and y on the result where they need
// them.
hl::InputEvent Event(Kind kind, int code = 0) {
  hl::InputEvent event;
  event.kind = kind;
  event.code = code;
  return event;
}

// Resetting on both sides clears the clock, the script and the records, so no state passes between
// tests.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { hl::Reset(); }
  void TearDown() override { hl::Reset(); }
};

// The clock is virtual: reading it does not move it, sleeps add their length, and sleeps of zero
// or less add nothing.
TEST_F(HeadlessTest, ClockMovesOnlyWhenSleepingOrAdvanced) {
  EXPECT_EQ(platform::ClockMillis(), 0);
  EXPECT_EQ(platform::ClockMillis(), 0);
  platform::SleepMillis(16);
  EXPECT_EQ(platform::ClockMillis(), 16);
  hl::AdvanceClock(2500);
  EXPECT_EQ(platform::ClockMillis(), 2516);
  platform::SleepMillis(0);
  platform::SleepMillis(-5);  // never backwards
  EXPECT_EQ(platform::ClockMillis(), 2516);
}

// After the sleep to 10 ms, reads 1 to 99,999 return 10 and the 100,000th returns 11.
TEST_F(HeadlessTest, BusyWaitIsNudgedEveryHundredThousandReads) {
  platform::SleepMillis(10);
  for (int i = 1; i < 100000; ++i) ASSERT_EQ(platform::ClockMillis(), 10) << "read " << i;
  EXPECT_EQ(platform::ClockMillis(), 11);  // the 100,000th read in a row
  // A sleep starts the count again.
  for (int i = 1; i < 50000; ++i) platform::ClockMillis();
  // The sleep goes from 11 to 12 ms and restarts the read count, so 99,999 more reads all stay at
  // 12.
  platform::SleepMillis(1);
  for (int i = 1; i < 100000; ++i) ASSERT_EQ(platform::ClockMillis(), 12);
  // So a loop that waits on the clock alone always ends.
  const int64_t start = platform::ClockMillis();
  // Each 100,000 reads add 1 ms, so this loop ends after about 500,000 reads, exactly at start +
  // 5.
  while (platform::ClockMillis() < start + 5) {
  }
  EXPECT_EQ(platform::ClockMillis(), start + 5);
}

TEST_F(HeadlessTest, CalendarAndProcessEnd) {
  EXPECT_EQ(platform::DateText(), "05 Mar 2010");
  EXPECT_EQ(platform::TimeText(), "14:03:22");
  hl::SetDateTime("31 Dec 1999", "23:59:59");
  EXPECT_EQ(platform::DateText(), "31 Dec 1999");
  EXPECT_EQ(platform::TimeText(), "23:59:59");
  // EndProcess throws ProcessEnded, carrying the status, instead of ending the test binary. FAIL
  // catches the case where it returns.
  try {
    platform::EndProcess(3);
    FAIL() << "EndProcess returned";
  } catch (const hl::ProcessEnded& ended) {
    EXPECT_EQ(ended.status, 3);
  }
  // Reset puts back the default date that SetDateTime replaced.
  hl::Reset();
  EXPECT_EQ(platform::DateText(), "05 Mar 2010");
}

// ProgramFolder keeps the folder that was current at Init, whatever ChangeFolder does later.
TEST_F(HeadlessTest, ProgramFolderIsTheFolderAtInit) {
  const std::string here = platform::CurrentFolder();
  platform::Init();
  ASSERT_TRUE(platform::ChangeFolder("/"));
  EXPECT_EQ(platform::ProgramFolder(), here);
  // The working folder is restored so later tests do not run from "/".
  ASSERT_TRUE(platform::ChangeFolder(here));
}

TEST_F(HeadlessTest, KeyHitsCountPressesAndResetWhenRead) {
  // ApplyNow feeds the events in as gathered input, which none of the reads see until PollInput.
  hl::ApplyNow(hl::KeyPress(65));
  hl::ApplyNow(hl::KeyRelease(65));
  hl::ApplyNow(hl::KeyPress(65));
  EXPECT_EQ(platform::KeyHits(65), 0) << "not polled yet";
  platform::PollInput();
  EXPECT_TRUE(platform::KeyDown(65));
  // Two presses were gathered, so the poll counts 2. Reading the count returns it and sets it back
  // to 0.
  EXPECT_EQ(platform::KeyHits(65), 2);
  EXPECT_EQ(platform::KeyHits(65), 0);
  EXPECT_TRUE(platform::KeyDown(65));  // reading hits does not release
  hl::ApplyNow(hl::KeyPress(65));
  platform::PollInput();
  hl::ApplyNow(hl::KeyPress(65));
  platform::PollInput();
  // Two polls with one press each give 2, because the count was not read between them.
  EXPECT_EQ(platform::KeyHits(65), 2) << "hits not yet read add up over polls";
  hl::ApplyNow(hl::KeyRelease(65));
  platform::PollInput();
  EXPECT_FALSE(platform::KeyDown(65));
  // Key codes 0, 256 and -1 are out of range and read as up with no hits.
  EXPECT_FALSE(platform::KeyDown(0));
  EXPECT_FALSE(platform::KeyDown(256));
  EXPECT_EQ(platform::KeyHits(-1), 0);

  for (int button : {1, 2, 3}) {
    hl::ApplyNow(Event(Kind::MouseDown, button));
    platform::PollInput();
    EXPECT_TRUE(platform::MouseDown(button));
    EXPECT_EQ(platform::MouseHits(button), 1);
    EXPECT_EQ(platform::MouseHits(button), 0);
    hl::ApplyNow(Event(Kind::MouseUp, button));
    platform::PollInput();
    EXPECT_FALSE(platform::MouseDown(button));
  }
  // Only mouse buttons 1 to 3 are tracked, so button 4 is ignored.
  hl::ApplyNow(Event(Kind::MouseDown, 4));
  platform::PollInput();
  EXPECT_FALSE(platform::MouseDown(4));
}

// As on the real backend: what arrives between two polls changes no read
// until the second; a press over before it reads down for exactly that poll.
TEST_F(HeadlessTest, ShortPressesAreDownForOnePoll) {
  // AtFrame(1, ...) events are applied at the first Present. Both taps finish before the following
  // poll.
  hl::AtFrame(1, hl::KeyPress(90));
  hl::AtFrame(1, hl::KeyRelease(90));
  hl::AtFrame(1, Event(Kind::MouseDown, 1));
  hl::AtFrame(1, Event(Kind::MouseUp, 1));
  platform::Present(platform::Sync::None);
  EXPECT_FALSE(platform::KeyDown(90)) << "presenting does not poll";
  platform::PollInput();
  EXPECT_TRUE(platform::KeyDown(90));
  EXPECT_TRUE(platform::MouseDown(1));
  EXPECT_EQ(platform::KeyHits(90), 1);
  // Nothing new arrived, and the taps are over, so this poll reads both up.
  platform::PollInput();
  EXPECT_FALSE(platform::KeyDown(90));
  EXPECT_FALSE(platform::MouseDown(1));

  // This poll settles earlier state so that the Escape-code tap below stands alone between two
  // polls.
  platform::PollInput();
  hl::ApplyNow(hl::KeyPress(27));
  EXPECT_FALSE(platform::KeyDown(27)) << "down, but not polled";
  hl::ApplyNow(hl::KeyRelease(27));
  platform::PollInput();
  EXPECT_TRUE(platform::KeyDown(27)) << "went down since the previous poll";
  EXPECT_TRUE(platform::KeyDown(27)) << "every read until the next poll agrees";
  platform::PollInput();
  EXPECT_FALSE(platform::KeyDown(27));
}

// AtTime events are applied once the clock reaches their time, whatever order they were scripted
// in, and reads see them only after the next poll.
TEST_F(HeadlessTest, EventsAtATimeWaitForTheClock) {
  hl::AtTime(100, hl::KeyPress(27));
  hl::AtTime(100, hl::Typed("x"));
  hl::AtTime(40, hl::KeyPress(13));
  platform::SleepMillis(39);
  platform::PollInput();
  EXPECT_FALSE(platform::KeyDown(13));
  // The clock is now 40 ms, so key 13 has been applied but not yet polled.
  platform::SleepMillis(1);
  EXPECT_FALSE(platform::KeyDown(13)) << "arrived, not polled";
  platform::PollInput();
  EXPECT_TRUE(platform::KeyDown(13));
  EXPECT_FALSE(platform::KeyDown(27));
  // The clock reaches 100 ms, which applies both the press of key 27 and the typed "x".
  hl::AdvanceClock(60);
  platform::PollInput();
  EXPECT_TRUE(platform::KeyDown(27));
  // Key 13 was applied at 40 ms, before "x" at 100 ms, so its code is queued first.
  EXPECT_EQ(platform::NextTypedChar(), 13) << "Return queues its code";
  EXPECT_EQ(platform::NextTypedChar(), 'x');
  // A wait loop that polls as it goes sees the release.
  hl::AtTime(200, hl::KeyRelease(27));
  // Each pass sleeps 1 ms and polls, so the release due at 200 ms ends the loop with the clock at
  // exactly 200.
  while (platform::KeyDown(27)) {
    platform::SleepMillis(1);
    platform::PollInput();
  }
  EXPECT_EQ(platform::ClockMillis(), 200);
}

// Frame n starts at the nth Present, and frame 0 counts as already started. The order in which
// events are scripted does not matter.
TEST_F(HeadlessTest, EventsAtAFrameApplyWhenThatFrameStarts) {
  hl::AtFrame(2, hl::KeyPress(32));
  hl::AtFrame(0, hl::KeyPress(90));
  platform::PollInput();
  EXPECT_TRUE(platform::KeyDown(90));  // frame 0 is before the first Present
  EXPECT_FALSE(platform::KeyDown(32));
  platform::Present(platform::Sync::None);
  platform::PollInput();
  EXPECT_EQ(hl::PresentCount(), 1);
  EXPECT_FALSE(platform::KeyDown(32));
  platform::Present(platform::Sync::None);
  platform::PollInput();
  EXPECT_TRUE(platform::KeyDown(32));
  EXPECT_EQ(platform::KeyHits(32), 1);
}

// Characters, Backspace and Return join the queue in the order they came;
// the program takes them only once polled.
TEST_F(HeadlessTest, TypedQueueKeepsOrderOneCharacterPerEntry) {
  // Key 8 is queued as its code, between the characters typed before and after it.
  hl::ApplyNow(hl::Typed("Ab"));
  hl::ApplyNow(hl::KeyPress(8));
  // 0xE9 comes back as 233, not as a negative char value.
  hl::ApplyNow(hl::Typed(std::string("c\xE9 ", 3)));  // Latin-1 e-acute
  EXPECT_EQ(platform::NextTypedChar(), 0);
  platform::PollInput();
  // These arrive after the first poll, so they stay out of the queue until the second poll.
  hl::ApplyNow(hl::KeyPress(13));
  hl::ApplyNow(hl::Typed("d"));
  const int first[] = {'A', 'b', 8, 'c', 0xE9, ' ', 0};
  for (int code : first) EXPECT_EQ(platform::NextTypedChar(), code);
  platform::PollInput();
  const int then[] = {13, 'd', 0};
  for (int code : then) EXPECT_EQ(platform::NextTypedChar(), code);
}

// Key 65 and "d" are still unpolled when the flush comes. Checking once before and once after a
// further poll shows they were dropped, not merely held back.
TEST_F(HeadlessTest, FlushForgetsInputButNotTheCloseRequestOrPointer) {
  hl::ApplyNow(hl::KeyPress(13));
  hl::ApplyNow(Event(Kind::MouseDown, 1));
  hl::ApplyNow(hl::Typed("abc"));
  hl::InputEvent to = Event(Kind::PointerTo);
  to.x = 640.5f;
  to.y = 480.25f;
  hl::ApplyNow(to);
  hl::ApplyNow(Event(Kind::CloseRequest));
  platform::PollInput();
  hl::ApplyNow(hl::KeyPress(65));  // not yet polled when the flush comes
  hl::ApplyNow(hl::Typed("d"));
  platform::FlushInput();
  for (int poll = 0; poll < 2; ++poll) {
    SCOPED_TRACE(poll ? "after a poll" : "at once");
    EXPECT_FALSE(platform::KeyDown(13));
    EXPECT_FALSE(platform::KeyDown(65));
    EXPECT_EQ(platform::KeyHits(13), 0);
    EXPECT_EQ(platform::KeyHits(65), 0);
    EXPECT_FALSE(platform::MouseDown(1));
    EXPECT_EQ(platform::MouseHits(1), 0);
    EXPECT_EQ(platform::NextTypedChar(), 0);
    EXPECT_FLOAT_EQ(platform::PointerX(), 640.5f);
    EXPECT_FLOAT_EQ(platform::PointerY(), 480.25f);
    EXPECT_TRUE(platform::CloseRequested());  // stays set
    platform::PollInput();
  }
  // The program's own pointer move needs no poll, unlike a PointerTo event.
  platform::MovePointer(10, 20);
  EXPECT_FLOAT_EQ(platform::PointerX(), 10) << "the program's own move reads at once";
  EXPECT_FLOAT_EQ(platform::PointerY(), 20);
}

// Unread hit counts go, polled or not; held keys and typed text stay.
TEST_F(HeadlessTest, ForgetHitsForgetsOnlyUnreadHits) {
  // Key 49, "q" and mouse button 2 are polled. Key 50 is still pending when ForgetHits runs, and
  // its count is dropped all the same.
  hl::ApplyNow(hl::KeyPress(49));
  hl::ApplyNow(hl::Typed("q"));
  hl::ApplyNow(Event(Kind::MouseDown, 2));
  platform::PollInput();
  hl::ApplyNow(hl::KeyPress(50));  // counted at the next poll
  platform::ForgetHits();
  platform::PollInput();
  EXPECT_EQ(platform::KeyHits(49), 0);
  EXPECT_EQ(platform::KeyHits(50), 0);
  EXPECT_EQ(platform::MouseHits(2), 0);
  EXPECT_TRUE(platform::KeyDown(49));
  EXPECT_TRUE(platform::KeyDown(50));
  EXPECT_TRUE(platform::MouseDown(2));
  EXPECT_EQ(platform::NextTypedChar(), 'q');
  hl::ApplyNow(hl::KeyPress(51));
  platform::PollInput();
  EXPECT_EQ(platform::KeyHits(51), 1) << "later presses count again";
}

// A default FakeJoystick is named "Test Pad". A buttonMask of 0xF gives pad one buttons 0 to 3.
TEST_F(HeadlessTest, FakeJoysticks) {
  hl::FakeJoystick pad;
  pad.name = "Pad One";
  pad.buttonMask = 0xF;
  hl::SetJoysticks({pad, hl::FakeJoystick{}});
  ASSERT_EQ(platform::JoystickCount(), 2);
  EXPECT_EQ(platform::JoystickName(0), "Pad One");
  EXPECT_EQ(platform::JoystickButtonMask(0), 0xFu);
  EXPECT_EQ(platform::JoystickName(1), "Test Pad");

  hl::InputEvent axis = Event(Kind::JoyAxis);
  axis.port = 1;
  axis.axis = platform::Axis::R;
  axis.value = 0.31f;
  hl::AtFrame(1, axis);
  hl::InputEvent hat = Event(Kind::JoyHat);
  hat.port = 0;
  hat.value = 0.125f;
  hl::AtFrame(1, hat);
  hl::InputEvent button = Event(Kind::JoyButtonDown, 3);
  button.port = 1;
  hl::AtFrame(1, button);
  // tooFar keeps the event's default port, which the read at port 0 below picks up. Its -7 is
  // clamped to -1.
  hl::InputEvent tooFar = Event(Kind::JoyAxis);
  tooFar.axis = platform::Axis::Y;
  tooFar.value = -7;
  hl::AtFrame(1, tooFar);

  // A hat reading of -1 means centred, which is also what ports with no hat event and missing
  // ports report.
  EXPECT_FLOAT_EQ(platform::JoystickHat(0), -1);  // centred until frame 1
  platform::Present(platform::Sync::None);
  EXPECT_FLOAT_EQ(platform::JoystickHat(0), -1) << "until polled";
  platform::PollInput();
  EXPECT_FLOAT_EQ(platform::JoystickAxis(1, platform::Axis::R), 0.31f);
  EXPECT_FLOAT_EQ(platform::JoystickAxis(1, platform::Axis::X), 0);
  EXPECT_FLOAT_EQ(platform::JoystickAxis(0, platform::Axis::Y), -1);  // kept within -1..1
  EXPECT_FLOAT_EQ(platform::JoystickHat(0), 0.125f);
  EXPECT_TRUE(platform::JoystickButtonDown(1, 3));
  EXPECT_FALSE(platform::JoystickButtonDown(0, 3));
  // Like the real backend, a button the device lacks is never down.
  hl::InputEvent beyond = Event(Kind::JoyButtonDown, 4);
  beyond.port = 0;
  hl::ApplyNow(beyond);
  platform::PollInput();
  EXPECT_FALSE(platform::JoystickButtonDown(0, 4)) << "pad one has buttons 0..3";
  hl::InputEvent release = Event(Kind::JoyButtonUp, 3);
  release.port = 1;
  hl::ApplyNow(release);
  platform::PollInput();
  EXPECT_FALSE(platform::JoystickButtonDown(1, 3));
  // A pad button pressed and let go between two polls reads down at the
  // second, like a key.
  hl::InputEvent press = Event(Kind::JoyButtonDown, 2);
  press.port = 1;
  hl::ApplyNow(press);
  // The same release event is reused with its code changed to 2, so it releases the button just
  // pressed on port 1.
  release.code = 2;
  hl::ApplyNow(release);
  platform::PollInput();
  EXPECT_TRUE(platform::JoystickButtonDown(1, 2));
  platform::PollInput();
  EXPECT_FALSE(platform::JoystickButtonDown(1, 2));

  // Ports that do not exist read as nothing.
  EXPECT_EQ(platform::JoystickName(2), "");
  EXPECT_EQ(platform::JoystickButtonMask(-1), 0u);
  EXPECT_FLOAT_EQ(platform::JoystickHat(5), -1);
  EXPECT_FLOAT_EQ(platform::JoystickAxis(2, platform::Axis::X), 0);
}

// The default list holds 7 modes. A full-screen open (depth above 0) must match one of them, while
// depth 0 opens a window of any size.
TEST_F(HeadlessTest, DisplayRecordAndModes) {
  EXPECT_TRUE(platform::DisplayModeExists(1280, 960, 32));
  EXPECT_FALSE(platform::DisplayModeExists(1280, 960, 16));
  EXPECT_FALSE(platform::DisplayModeExists(1366, 768, 32));
  EXPECT_EQ(platform::ListDisplayModes().size(), 7u);

  platform::SetWindowTitle("#270 : Reelpack -  Crownlift");
  // A failed open leaves the display closed and sets LastDisplayError.
  EXPECT_FALSE(platform::OpenDisplay(1366, 768, 32, 60));  // no such full-screen mode
  EXPECT_FALSE(platform::DisplayIsOpen());
  EXPECT_NE(platform::LastDisplayError(), "");
  ASSERT_TRUE(platform::OpenDisplay(1366, 768, 0, 60));  // any window size opens
  platform::SetLogicalSize(1600, 900);
  platform::HidePointer();
  hl::DisplayState state = hl::Display();
  EXPECT_TRUE(state.open);
  EXPECT_EQ(state.width, 1366);
  EXPECT_EQ(state.depth, 0);
  EXPECT_EQ(state.logicalWidth, 1600);
  EXPECT_EQ(state.logicalHeight, 900);
  EXPECT_EQ(state.title, "#270 : Reelpack -  Crownlift");
  EXPECT_FALSE(state.pointerVisible);

  platform::CloseDisplay();
  // SetDisplayOpenFails makes any open fail. SetDisplayModes replaces the whole list.
  hl::SetDisplayOpenFails(true);
  EXPECT_FALSE(platform::OpenDisplay(800, 600, 0, 60));
  hl::SetDisplayModes({{1680, 1050, 24, 75}});
  hl::SetDisplayOpenFails(false);
  EXPECT_TRUE(platform::OpenDisplay(1680, 1050, 24, 75));
  EXPECT_EQ(platform::ListDisplayModes().size(), 1u);
}

TEST_F(HeadlessTest, PresentChargesTheRenderCost) {
  hl::SetRenderCost(2.5, 0);
  platform::Present(platform::Sync::None);
  EXPECT_EQ(platform::ClockMillis(), 2);
  platform::Present(platform::Sync::None);
  EXPECT_EQ(platform::ClockMillis(), 5);  // the half milliseconds add up
  hl::SetRenderCost(0, 250);
  for (int i = 0; i < 10; ++i) platform::DrawRect(0, 0, 4, 4);
  platform::Present(platform::Sync::Default);
  EXPECT_EQ(platform::ClockMillis(), 7);  // 10 quads at 250 us
  EXPECT_EQ(hl::PresentCount(), 3);
}

// Reset zeroes the clock and the present count, releases held keys and removes the fake joysticks.
TEST_F(HeadlessTest, ResetClearsScriptClockAndRecords) {
  hl::AtFrame(1, hl::KeyPress(65));
  hl::AtTime(10, hl::KeyPress(66));
  hl::ApplyNow(hl::KeyPress(67));
  hl::SetJoysticks({hl::FakeJoystick{}});
  platform::SleepMillis(5);
  platform::Present(platform::Sync::None);
  hl::Reset();
  EXPECT_EQ(platform::ClockMillis(), 0);
  EXPECT_EQ(hl::PresentCount(), 0);
  EXPECT_FALSE(platform::KeyDown(67));
  EXPECT_EQ(platform::JoystickCount(), 0);
  platform::Present(platform::Sync::None);
  platform::SleepMillis(20);
  EXPECT_FALSE(platform::KeyDown(65));
  EXPECT_FALSE(platform::KeyDown(66));
}

}  // namespace
