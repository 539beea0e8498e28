// step.h - one frame of flight: a function of a Flight and the frame's controls.
//
// StepFlight moves everything of one frame in the play loop's order: the
// drifting field (hazards tested against the craft and the carried royals),
// the back rows and poles, the royals' first pass, their second, then either
// the level's end or the controls, the bonus, the craft's physics, the crash
// and a respawn. It reads and writes nothing but the flight (the images are
// only read), so flights step side by side and on many threads. Asked to draw,
// it draws each layer as it goes, exactly as the play screen shows it; the
// sounds a frame calls for come back to the caller, who plays them or not (a
// verifier or a ghost is silent).
//
// The order matters: hazards are tested against the royals' places from the
// previous frame's second pass, a level completed in a frame wins over a
// crash found earlier in it, and the craft moves by the previous frame's
// speeds before the controls change them.
#pragma once

#include <array>  // Required for: FlightStep's effects

#include "game/assets.h"  // Required for: GameImages
#include "game/flight.h"  // Required for: Flight, FlightControls

namespace crownlift {

enum class FlightOutcome {
  kFlying,         // the game goes on
  kLevelComplete,  // both royals flown off the top: the next level follows its display
  kGameOver,       // the last crash's explosion is over and no spare life is left
};

struct FlightStep {
  FlightOutcome outcome = FlightOutcome::kFlying;
  bool thrusting = false;  // the engine loop sounds this frame
  // Sound effects the frame called for, in order.
  std::array<int, 4> effects{};
  int effectCount = 0;
};

inline constexpr int kStartLives = 3;

// A new game on a field of the given logical size: no score, three spare
// lives, the first level built.
void StartFlight(Flight& flight, int fieldWidth, int fieldHeight);

// One frame of flight. With drawn, the frame's picture is drawn under the
// current draw state as it goes (the caller has cleared the frame).
FlightStep StepFlight(Flight& flight, const GameImages& images, const FlightControls& controls,
                      bool drawn);

// After a completed level's display: the next level's layout.
void BeginNextLevel(Flight& flight);

}  // namespace crownlift
