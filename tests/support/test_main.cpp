// test_main.cpp - the entry point of the test programs: as a game program's
// entry does (shell/main.cpp), it hands the engine the game the test program
// was linked with, then runs the tests.
#include <gtest/gtest.h>

#include "engine/game.h"  // Required for: UseGame, GameTable

int main(int argc, char** argv) {
  crownlift::UseGame(crownlift::GameTable());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
