// input_snapshot_test.cpp - the snapshot rule every backend takes its input
// by: what reads down at a poll, how hit counts and typed characters carry
// over, and what ForgetHits and Flush leave behind.
#include "platform/common/input_snapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace in = platform::input;

// Something that can be pressed: a key, a mouse button or a pad button. A
// pad reports presses as events and its held buttons when sampled at the
// poll, as the backends do.
enum class Device { Key, Mouse, Pad };

// Gives the device a name for failure messages. The fallback return covers values outside the
// enum.
const char* Name(Device device) {
  switch (device) {
    case Device::Key:
      return "key";
    case Device::Mouse:
      return "mouse button";
    case Device::Pad:
      return "pad button";
  }
  return "?";
}

// Pairs what arrives between polls (gathered), what reads see (seen) and the pad buttons held on
// each port (padHeld). Poll passes all three to TakeSnapshot.
class Input {
 public:
  // The code each device is tried with; the pad's sits in port 1 so that
  // ports are not confused with one another.
  static constexpr int kKey = 'Z', kButton = 2, kPort = 1, kPadButton = 5;

  void Press(Device device) {
    switch (device) {
      case Device::Key:
        in::PressKey(gathered, kKey);
        break;
      case Device::Mouse:
        in::PressButton(gathered, kButton);
        break;
      case Device::Pad:
        // A pad press sets the held bit for sampling and also reports an event, so a tap released
        // before the poll still shows.
        padHeld[kPort] |= 1u << kPadButton;
        in::PressPadButton(gathered, kPort, kPadButton);
        break;
    }
  }
  void Release(Device device) {
    switch (device) {
      case Device::Key:
        in::ReleaseKey(gathered, kKey);
        break;
      case Device::Mouse:
        in::ReleaseButton(gathered, kButton);
        break;
      case Device::Pad:
        // Releasing a pad button only clears its held bit, so the press event reported earlier is
        // what keeps a tap visible.
        padHeld[kPort] &= ~(1u << kPadButton);
        break;
    }
  }
  bool Down(Device device) const {
    switch (device) {
      case Device::Key:
        return in::KeyDown(seen, kKey);
      case Device::Mouse:
        return in::ButtonDown(seen, kButton);
      case Device::Pad:
        return in::PadButtonDown(seen, kPort, kPadButton);
    }
    return false;
  }
  int TakeHits(Device device) {
    return device == Device::Key ? in::TakeKeyHits(seen, kKey) : in::TakeButtonHits(seen, kButton);
  }
  void Poll() { in::TakeSnapshot(gathered, seen, padHeld); }
  std::string Typed() {
    std::string text;
    while (int c = in::TakeTypedChar(seen)) text += char(c);
    return text;
  }

  in::Gathered gathered;
  in::Snapshot seen;
  // Two ports: 0, and kPort at 1.
  std::vector<uint32_t> padHeld = std::vector<uint32_t>(2, 0u);
};

// What happens before one poll, and what the frame then reads.
struct Frame {
  const char* events;  // 'd' down, 'u' up, in order
  bool down;
};

struct DownCase {
  const char* name;
  std::vector<Frame> frames;
};

// A press since the previous poll reads down even if the button is up again at the poll. So "udu"
// after a held press reads down once, then up at the next empty poll.
const DownCase kDownCases[] = {
    {"TapBetweenPollsReadsDownForExactlyOnePoll", {{"du", true}, {"", false}, {"", false}}},
    {"LongPressReadsDownWhilePollsFindItHeld",
     {{"", false}, {"d", true}, {"", true}, {"", true}, {"u", false}, {"", false}}},
    {"ReleasedAndPressedAgainBetweenPollsStaysDown", {{"d", true}, {"ud", true}, {"", true}}},
    {"PressedAgainAndLetGoBetweenPollsStillShows", {{"d", true}, {"udu", true}, {"", false}}},
    {"TwoTapsBetweenPollsShowInOneFrame", {{"dudu", true}, {"", false}}},
    {"TapsInSuccessiveFramesShowInEach", {{"du", true}, {"du", true}, {"", false}}},
};

TEST(InputSnapshot, WhatReadsDownAtEachPoll) {
  for (const DownCase& c : kDownCases) {
    for (Device device : {Device::Key, Device::Mouse, Device::Pad}) {
      Input input;
      int poll = 0;
      for (const Frame& frame : c.frames) {
        for (const char* e = frame.events; *e; ++e) {
          if (*e == 'd') input.Press(device);
          if (*e == 'u') input.Release(device);
        }
        // Before each poll, reads must still show the previous frame's result (up before the first
        // poll), so events gathered since then change nothing.
        EXPECT_EQ(input.Down(device), poll > 0 && c.frames[size_t(poll - 1)].down)
            << c.name << ", " << Name(device) << ": events before poll " << poll
            << " changed what the frame reads";
        input.Poll();
        ++poll;
        EXPECT_EQ(input.Down(device), frame.down)
            << c.name << ", " << Name(device) << ", poll " << poll;
      }
    }
  }
}

// Presses before each poll, and the count a reader takes after it (-1: no
// read at that poll).
struct HitFrame {
  int presses;
  int taken;
};

struct HitCase {
  const char* name;
  std::vector<HitFrame> frames;
};

// A taken value of -1 skips the read. For example, 1 press and then 2 presses left unread give 3
// at the third poll.
const HitCase kHitCases[] = {
    {"CountsEveryPressBetweenPolls", {{3, 3}}},
    {"CountsAddUpUntilRead", {{1, -1}, {2, -1}, {0, 3}}},
    {"ReadingResetsTheCount", {{2, 2}, {0, 0}, {1, 1}}},
    {"UnpolledPressesAreNotCounted", {{0, 0}, {2, -1}}},
};

TEST(InputSnapshot, HitCountsAccumulateAndResetWhenRead) {
  for (const HitCase& c : kHitCases) {
    for (Device device : {Device::Key, Device::Mouse}) {
      Input input;
      int poll = 0;
      for (const HitFrame& frame : c.frames) {
        for (int p = 0; p < frame.presses; ++p) {
          input.Press(device);
          input.Release(device);
        }
        input.Poll();
        ++poll;
        if (frame.taken >= 0) {
          EXPECT_EQ(input.TakeHits(device), frame.taken)
              << c.name << ", " << Name(device) << ", poll " << poll;
        }
      }
    }
  }
}

TEST(InputSnapshot, KeyRepeatHoldsTheKeyButIsNoNewHit) {
  Input input;
  in::PressKey(input.gathered, 'A');
  input.Poll();
  // Presses flagged as repeats keep the key down but add no hits, so only the first press counts.
  in::PressKey(input.gathered, 'A', true);
  in::PressKey(input.gathered, 'A', true);
  input.Poll();
  EXPECT_TRUE(in::KeyDown(input.seen, 'A'));
  EXPECT_EQ(in::TakeKeyHits(input.seen, 'A'), 1);
}

TEST(InputSnapshot, ForgetHitsDropsPolledAndUnpolledCountsButKeepsHeldState) {
  Input input;
  for (Device device : {Device::Key, Device::Mouse}) input.Press(device);
  input.Poll();
  for (Device device : {Device::Key, Device::Mouse}) {
    input.Release(device);
    input.Press(device);  // again, not yet polled
  }
  // ForgetHits drops both the counts already polled into seen and the presses still waiting in
  // gathered.
  in::ForgetHits(input.gathered, input.seen);
  input.Poll();
  for (Device device : {Device::Key, Device::Mouse}) {
    EXPECT_EQ(input.TakeHits(device), 0) << Name(device);
    EXPECT_TRUE(input.Down(device)) << Name(device);
  }
}

TEST(InputSnapshot, TypedCharactersQueueInOrderAcrossPolls) {
  Input input;
  // "Ada" is queued at the poll, while 'm' typed afterwards waits for the next one.
  for (char c : std::string("Ada")) in::Type(input.gathered, c);
  input.Poll();
  in::Type(input.gathered, 'm');
  EXPECT_EQ(in::TakeTypedChar(input.seen), 'A');  // taking one leaves the rest
  in::Type(input.gathered, 13);
  in::Type(input.gathered, 0);  // not a character
  // Reading takes only the polled queue, so "da" comes out without 'm'.
  EXPECT_EQ(input.Typed(), "da") << "characters typed after the poll show before it";
  input.Poll();
  // 13 comes out as '\r'. The 0 typed earlier was never queued.
  EXPECT_EQ(input.Typed(), "m\r");
  EXPECT_EQ(in::TakeTypedChar(input.seen), 0);
}

TEST(InputSnapshot, PointerReadsWhereItStoodAtThePoll) {
  Input input;
  in::MovePointer(input.gathered, 10, 20);
  input.Poll();
  in::MovePointer(input.gathered, 300, 400);
  EXPECT_EQ(input.seen.pointerX, 10);
  EXPECT_EQ(input.seen.pointerY, 20);
  input.Poll();
  EXPECT_EQ(input.seen.pointerX, 300);
  EXPECT_EQ(input.seen.pointerY, 400);
}

TEST(InputSnapshot, CloseRequestShowsAtThePollAndStays) {
  Input input;
  in::RequestClose(input.gathered);
  EXPECT_FALSE(input.seen.closeRequested) << "seen before it was polled";
  input.Poll();
  EXPECT_TRUE(input.seen.closeRequested);
  in::Flush(input.gathered, input.seen);
  EXPECT_TRUE(input.seen.closeRequested) << "flushing input took the close request back";
  input.Poll();
  input.Poll();
  EXPECT_TRUE(input.seen.closeRequested);
}

// A hidden page's pause request: seen from the poll after it, survives a
// flush (the name entry flushes as it opens), and is taken once however many
// requests came.
TEST(InputSnapshot, PauseRequestIsTakenOnceAndSurvivesAFlush) {
  // Two requests gathered before the poll, with flushes around it, still give a single true from
  // TakePauseRequest.
  Input input;
  in::RequestPause(input.gathered);
  EXPECT_FALSE(in::TakePauseRequest(input.seen)) << "taken before it was polled";
  in::RequestPause(input.gathered);
  in::Flush(input.gathered, input.seen);
  input.Poll();
  in::Flush(input.gathered, input.seen);
  EXPECT_TRUE(in::TakePauseRequest(input.seen));
  EXPECT_FALSE(in::TakePauseRequest(input.seen)) << "two requests read as two pauses";
  input.Poll();
  EXPECT_FALSE(in::TakePauseRequest(input.seen)) << "a taken request came back at the next poll";
}

// Before the flush both devices are held and pressed again, yet after it they read up even at the
// next poll, with no hits, no typed text and the pointer still at 5,6.
TEST(InputSnapshot, FlushForgetsHeldPressedCountedAndTypedButNotThePointer) {
  Input input;
  for (Device device : {Device::Key, Device::Mouse}) input.Press(device);
  in::Type(input.gathered, 'x');
  in::MovePointer(input.gathered, 5, 6);
  input.Poll();
  for (Device device : {Device::Key, Device::Mouse}) {
    input.Release(device);
    input.Press(device);  // pressed again, not yet polled
  }
  in::Type(input.gathered, 'y');
  in::Flush(input.gathered, input.seen);
  for (Device device : {Device::Key, Device::Mouse}) {
    EXPECT_FALSE(input.Down(device)) << Name(device) << " read down right after the flush";
  }
  input.Poll();
  for (Device device : {Device::Key, Device::Mouse}) {
    EXPECT_FALSE(input.Down(device)) << Name(device) << " held through a flush reads down";
    EXPECT_EQ(input.TakeHits(device), 0) << Name(device);
  }
  EXPECT_EQ(input.Typed(), "");
  EXPECT_EQ(input.seen.pointerX, 5);
  EXPECT_EQ(input.seen.pointerY, 6);
}

// Flush drops the pending press event, and the released button leaves no held bit to sample, so
// nothing reads down.
TEST(InputSnapshot, FlushForgetsPadTapsNotYetPolled) {
  Input input;
  input.Press(Device::Pad);
  input.Release(Device::Pad);
  in::Flush(input.gathered, input.seen);
  input.Poll();
  EXPECT_FALSE(input.Down(Device::Pad));
}

// Port 0 holds button 3, a tap reaches port 1 on button 7, and port 4 lies beyond the two ports in
// padHeld.
TEST(InputSnapshot, PadButtonsReadPerPortAndOnlyForPortsSampled) {
  Input input;
  input.padHeld = {1u << 3, 0u};
  in::PressPadButton(input.gathered, 1, 7);  // a tap in port 1
  in::PressPadButton(input.gathered, 4, 2);  // a port the backend did not sample
  input.Poll();
  EXPECT_TRUE(in::PadButtonDown(input.seen, 0, 3));
  EXPECT_FALSE(in::PadButtonDown(input.seen, 1, 3));
  EXPECT_TRUE(in::PadButtonDown(input.seen, 1, 7));
  EXPECT_FALSE(in::PadButtonDown(input.seen, 0, 7));
  EXPECT_FALSE(in::PadButtonDown(input.seen, 4, 2));
}

// Key codes 0, negative values and 256 or more are ignored, as are mouse buttons 0 and 4 and up,
// pad button 32 and port -1.
TEST(InputSnapshot, CodesOutOfRangeChangeAndReadNothing) {
  Input input;
  for (int code : {0, -1, 256, 1000}) {
    in::PressKey(input.gathered, code);
    in::PressButton(input.gathered, code);
  }
  in::PressButton(input.gathered, 4);
  in::PressPadButton(input.gathered, 0, 32);
  in::PressPadButton(input.gathered, -1, 0);
  input.Poll();
  for (int code : {0, -1, 4, 256, 1000}) {
    EXPECT_FALSE(in::KeyDown(input.seen, code)) << code;
    EXPECT_EQ(in::TakeKeyHits(input.seen, code), 0) << code;
    EXPECT_FALSE(in::ButtonDown(input.seen, code)) << code;
    EXPECT_EQ(in::TakeButtonHits(input.seen, code), 0) << code;
  }
  EXPECT_FALSE(in::PadButtonDown(input.seen, 0, 32));
  EXPECT_FALSE(in::PadButtonDown(input.seen, -1, 0));
  // Comparing with value-initialized arrays of the same type shows no hit slot changed.
  EXPECT_EQ(input.seen.keyHits, decltype(input.seen.keyHits){});
  EXPECT_EQ(input.seen.buttonHits, decltype(input.seen.buttonHits){});
}

}  // namespace
