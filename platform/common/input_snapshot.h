// input_snapshot.h - what input gathers between two polls, and the snapshot
// every query reads from one poll to the next.
//
// Every backend turns its own events (SDL's queue, the page's handlers, a
// test's script) into the calls below and takes the snapshot with
// TakeSnapshot at its PollInput, so the rule platform.h states is written
// once and the backends cannot drift apart: at a poll a key, mouse button or
// pad button reads down when it is held then or went down since the previous
// poll; hit counts counted at a poll join those not yet read; characters
// typed since the previous poll join the end of the queue; the pointer and
// the close request read as they stood at the poll, and a close request,
// once polled, stays. A pad's axes and hat are the backend's to sample.
// Plain data and functions, so the host's unit tests drive it directly.
#pragma once

#include <array>    // Required for: key and button tables
#include <cstdint>  // Required for: uint32_t (a pad's buttons)
#include <deque>    // Required for: typed characters
#include <vector>   // Required for: per-port pad buttons

namespace platform::input {

inline constexpr int kKeyCount = 256;   // engine key codes 1..255
inline constexpr int kButtonCount = 4;  // 1 left, 2 right, 3 middle
inline constexpr int kPadButtonCount = 32;

// What the events since the previous poll have made of the devices; the
// program never reads it.
struct Gathered {
  std::array<bool, kKeyCount> keyHeld{};
  std::array<bool, kKeyCount> keyPressed{};  // went down since the last poll
  std::array<int, kKeyCount> keyHits{};      // counted since the last poll
  std::array<bool, kButtonCount> buttonHeld{};
  std::array<bool, kButtonCount> buttonPressed{};
  std::array<int, kButtonCount> buttonHits{};
  float pointerX = 0, pointerY = 0;  // in the backend's own pixels
  std::deque<int> typed;             // typed since the last poll
  std::vector<uint32_t> padPressed;  // per port: buttons that went down since the last poll
  bool closeRequested = false;
  int pauseRequests = 0;  // the host asked for a pause since the last poll
};

// What the program reads, as it stood at the last poll.
struct Snapshot {
  std::array<bool, kKeyCount> keyDown{};
  std::array<int, kKeyCount> keyHits{};  // not yet read
  std::array<bool, kButtonCount> buttonDown{};
  std::array<int, kButtonCount> buttonHits{};
  float pointerX = 0, pointerY = 0;
  std::deque<int> typed;             // not yet taken
  std::vector<uint32_t> padButtons;  // per port: buttons down
  bool closeRequested = false;
  int pauseRequests = 0;  // not yet taken
};

// Events, as each backend hears them. Codes out of range change nothing.
void PressKey(Gathered& gathered, int code, bool repeat = false);  // a repeat is no new press
void ReleaseKey(Gathered& gathered, int code);
void PressButton(Gathered& gathered, int button);
void ReleaseButton(Gathered& gathered, int button);
void MovePointer(Gathered& gathered, float x, float y);
void Type(Gathered& gathered, int character);  // a code point, or Backspace (8) / Return (13)
void PressPadButton(Gathered& gathered, int port, int button);
// Releases that will never be reported (the window lost the focus): held
// keys and buttons go up, what went down since the last poll still counts.
void ReleaseAll(Gathered& gathered);
void RequestClose(Gathered& gathered);
// The host wants the game paused (the page it plays in was hidden). Like a
// close request it survives Flush; unlike one it is taken by reading.
void RequestPause(Gathered& gathered);

// The poll. padsHeld holds each port's buttons held now, as the backend
// sampled them (an empty port: 0); it also fixes how many ports there are.
void TakeSnapshot(Gathered& gathered, Snapshot& snapshot, const std::vector<uint32_t>& padsHeld);

// Forgets every hit count not yet read, polled or not.
void ForgetHits(Gathered& gathered, Snapshot& snapshot);
// Forgets held keys and buttons, presses, hit counts and typed characters,
// gathered and polled; the pointer, the pads' held buttons and the close
// request stay.
void Flush(Gathered& gathered, Snapshot& snapshot);

// Reads of the snapshot. The Take... calls reset the count or take the
// character they return; a bad code or button reads up, with no hits.
bool KeyDown(const Snapshot& snapshot, int code);
int TakeKeyHits(Snapshot& snapshot, int code);
bool ButtonDown(const Snapshot& snapshot, int button);
int TakeButtonHits(Snapshot& snapshot, int button);
int TakeTypedChar(Snapshot& snapshot);  // 0 when none
bool PadButtonDown(const Snapshot& snapshot, int port, int button);
bool TakePauseRequest(Snapshot& snapshot);  // true once for any number of requests polled

}  // namespace platform::input
