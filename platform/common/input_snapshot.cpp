// input_snapshot.cpp - the one place where gathered input becomes the
// snapshot the program reads.
//
// Depends on: nothing.
#include "platform/common/input_snapshot.h"

#include <algorithm>  // Required for: std::fill
#include <cstddef>    // Required for: size_t
#include <utility>    // Required for: std::exchange (read a count and reset it)

namespace platform::input {
namespace {

// Key code 0 and mouse button 0 are refused, so slot 0 of the key and button tables is never set.
// Pad buttons start at 0 because each one is a bit position in a 32-bit word.
bool ValidKey(int code) { return code > 0 && code < kKeyCount; }
bool ValidButton(int button) { return button > 0 && button < kButtonCount; }
bool ValidPadButton(int button) { return button >= 0 && button < kPadButtonCount; }

}  // namespace

// A repeat keeps the key held but adds neither a press nor a hit, so however long the system
// repeats a held key, it counts as one hit.
void PressKey(Gathered& gathered, int code, bool repeat) {
  if (!ValidKey(code)) return;
  gathered.keyHeld[size_t(code)] = true;
  if (repeat) return;
  gathered.keyPressed[size_t(code)] = true;
  ++gathered.keyHits[size_t(code)];
}

// Only keyHeld is cleared and keyPressed stays set, so a key pressed and released between two
// polls still reads down at the next poll.
void ReleaseKey(Gathered& gathered, int code) {
  if (ValidKey(code)) gathered.keyHeld[size_t(code)] = false;
}

void PressButton(Gathered& gathered, int button) {
  if (!ValidButton(button)) return;
  gathered.buttonHeld[size_t(button)] = true;
  gathered.buttonPressed[size_t(button)] = true;
  ++gathered.buttonHits[size_t(button)];
}

void ReleaseButton(Gathered& gathered, int button) {
  if (ValidButton(button)) gathered.buttonHeld[size_t(button)] = false;
}

void MovePointer(Gathered& gathered, float x, float y) {
  gathered.pointerX = x;
  gathered.pointerY = y;
}

void Type(Gathered& gathered, int character) {
  if (character > 0) gathered.typed.push_back(character);
}

// Ports grow on demand. Pressing button 3 on port 2 with no ports yet resizes padPressed to 3
// entries and sets bit value 8 (1 << 3) in entry 2.
void PressPadButton(Gathered& gathered, int port, int button) {
  if (port < 0 || !ValidPadButton(button)) return;
  if (size_t(port) >= gathered.padPressed.size()) gathered.padPressed.resize(size_t(port) + 1, 0u);
  gathered.padPressed[size_t(port)] |= 1u << button;
}

void ReleaseAll(Gathered& gathered) {
  gathered.keyHeld.fill(false);
  gathered.buttonHeld.fill(false);
}

void RequestClose(Gathered& gathered) { gathered.closeRequested = true; }

void RequestPause(Gathered& gathered) { ++gathered.pauseRequests; }

// A key or button reads down when it is held or was pressed since the last poll. Hits are added to
// the snapshot's unread ones, so 2 unread plus 1 gathered gives 3. The gathered presses and hits
// are then zeroed, so the next poll counts only new events.
void TakeSnapshot(Gathered& gathered, Snapshot& snapshot, const std::vector<uint32_t>& padsHeld) {
  for (size_t k = 0; k < size_t(kKeyCount); ++k) {
    snapshot.keyDown[k] = gathered.keyHeld[k] || gathered.keyPressed[k];
    snapshot.keyHits[k] += gathered.keyHits[k];
  }
  for (size_t b = 0; b < size_t(kButtonCount); ++b) {
    snapshot.buttonDown[b] = gathered.buttonHeld[b] || gathered.buttonPressed[b];
    snapshot.buttonHits[b] += gathered.buttonHits[b];
  }
  gathered.keyPressed.fill(false);
  gathered.keyHits.fill(0);
  gathered.buttonPressed.fill(false);
  gathered.buttonHits.fill(0);
  snapshot.pointerX = gathered.pointerX;
  snapshot.pointerY = gathered.pointerY;
  snapshot.typed.insert(snapshot.typed.end(), gathered.typed.begin(), gathered.typed.end());
  gathered.typed.clear();
  snapshot.padButtons = padsHeld;
  // The loop stops at the shorter vector, so a press on a port beyond padsHeld's size is not seen
  // and is then cleared.
  for (size_t p = 0; p < snapshot.padButtons.size() && p < gathered.padPressed.size(); ++p) {
    snapshot.padButtons[p] |= gathered.padPressed[p];
  }
  std::fill(gathered.padPressed.begin(), gathered.padPressed.end(), 0u);
  // A close request is never taken back: once the program has seen one, it
  // keeps seeing it until it ends.
  snapshot.closeRequested = snapshot.closeRequested || gathered.closeRequested;
  // The gathered count is added and reset to zero in one step, so no request is counted twice.
  snapshot.pauseRequests += std::exchange(gathered.pauseRequests, 0);
}

// Held and down states are left alone; only counts, unread or not yet polled, are dropped.
void ForgetHits(Gathered& gathered, Snapshot& snapshot) {
  gathered.keyHits.fill(0);
  gathered.buttonHits.fill(0);
  snapshot.keyHits.fill(0);
  snapshot.buttonHits.fill(0);
}

// Fresh structs keep only the listed fields and every other field starts from its default.
// padPressed keeps its length with all bits zero, so the number of known ports does not change.
void Flush(Gathered& gathered, Snapshot& snapshot) {
  Gathered kept;
  kept.pointerX = gathered.pointerX;
  kept.pointerY = gathered.pointerY;
  kept.padPressed.assign(gathered.padPressed.size(), 0u);
  kept.closeRequested = gathered.closeRequested;
  kept.pauseRequests = gathered.pauseRequests;
  gathered = std::move(kept);
  Snapshot seen;
  seen.pointerX = snapshot.pointerX;
  seen.pointerY = snapshot.pointerY;
  seen.padButtons = std::move(snapshot.padButtons);
  seen.closeRequested = snapshot.closeRequested;
  seen.pauseRequests = snapshot.pauseRequests;
  snapshot = std::move(seen);
}

bool KeyDown(const Snapshot& snapshot, int code) {
  return ValidKey(code) && snapshot.keyDown[size_t(code)];
}

// The count is returned and zeroed, so a second call returns 0 until a later poll adds hits.
int TakeKeyHits(Snapshot& snapshot, int code) {
  return ValidKey(code) ? std::exchange(snapshot.keyHits[size_t(code)], 0) : 0;
}

bool ButtonDown(const Snapshot& snapshot, int button) {
  return ValidButton(button) && snapshot.buttonDown[size_t(button)];
}

int TakeButtonHits(Snapshot& snapshot, int button) {
  return ValidButton(button) ? std::exchange(snapshot.buttonHits[size_t(button)], 0) : 0;
}

// Characters come out in the order they were typed. Type never queues a value of 0 or less, so 0
// can mean the queue is empty.
int TakeTypedChar(Snapshot& snapshot) {
  if (snapshot.typed.empty()) return 0;
  const int c = snapshot.typed.front();
  snapshot.typed.pop_front();
  return c;
}

bool PadButtonDown(const Snapshot& snapshot, int port, int button) {
  if (port < 0 || size_t(port) >= snapshot.padButtons.size() || !ValidPadButton(button)) {
    return false;
  }
  return (snapshot.padButtons[size_t(port)] >> button) & 1u;
}

// Any number of polled requests collapses to one: three requests give true once, then false.
bool TakePauseRequest(Snapshot& snapshot) { return std::exchange(snapshot.pauseRequests, 0) > 0; }

}  // namespace platform::input
