// game.cpp - the game the program runs, as its entry point handed it over.
#include "engine/game.h"

#include "engine/log.h"     // Required for: LogLine
#include "engine/screen.h"  // Required for: ProgramEnd

namespace crownlift {

namespace {

// Set once at start by the program's entry point, read-only afterwards.
const GameExports* game = nullptr;

}  // namespace

void UseGame(const GameExports& table) { game = &table; }

const GameExports& TheGame() {
  if (!game) {
    LogLine("No game was handed to the engine (UseGame) before it started");
    throw ProgramEnd{70};  // EX_SOFTWARE: a program built wrong
  }
  return *game;
}

}  // namespace crownlift
