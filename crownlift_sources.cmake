# Sources above platform/, listed by folder, each layer above those it uses
# (tests/engine/layers_check.sh holds the order).
#
# The engine library: everything a game built on the engine uses. It calls
# its game only through engine/game.h.
set(CROWNLIFT_ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/controls/bindings.cpp
  ${CMAKE_SOURCE_DIR}/controls/key_names.cpp
  ${CMAKE_SOURCE_DIR}/engine/backdrop.cpp
  ${CMAKE_SOURCE_DIR}/engine/calibration.cpp
  ${CMAKE_SOURCE_DIR}/engine/common_assets.cpp
  ${CMAKE_SOURCE_DIR}/engine/draw.cpp
  ${CMAKE_SOURCE_DIR}/engine/frame_end.cpp
  ${CMAKE_SOURCE_DIR}/engine/game.cpp
  ${CMAKE_SOURCE_DIR}/engine/identity.cpp
  ${CMAKE_SOURCE_DIR}/engine/log.cpp
  ${CMAKE_SOURCE_DIR}/engine/pause.cpp
  ${CMAKE_SOURCE_DIR}/engine/save_report.cpp
  ${CMAKE_SOURCE_DIR}/engine/screenshot.cpp
  ${CMAKE_SOURCE_DIR}/engine/state.cpp
  ${CMAKE_SOURCE_DIR}/audio/effects.cpp
  ${CMAKE_SOURCE_DIR}/settings/binding_widget.cpp
  ${CMAKE_SOURCE_DIR}/settings/overlay.cpp
  ${CMAKE_SOURCE_DIR}/settings/overlay_rows.cpp
  ${CMAKE_SOURCE_DIR}/settings/setup_file.cpp
  ${CMAKE_SOURCE_DIR}/settings/text.cpp
  ${CMAKE_SOURCE_DIR}/scores/name_entry.cpp
  ${CMAKE_SOURCE_DIR}/scores/score_table.cpp
  ${CMAKE_SOURCE_DIR}/scores/replays.cpp
  ${CMAKE_SOURCE_DIR}/scores/scores.cpp
  ${CMAKE_SOURCE_DIR}/scores/scramble.cpp
  ${CMAKE_SOURCE_DIR}/shell/display.cpp
  ${CMAKE_SOURCE_DIR}/shell/folders.cpp
  ${CMAKE_SOURCE_DIR}/shell/front_end.cpp
  ${CMAKE_SOURCE_DIR}/shell/runner.cpp
  ${CMAKE_SOURCE_DIR}/shell/shutdown.cpp
  ${CMAKE_SOURCE_DIR}/shell/startup.cpp
)

# The game library: Crownlift, the game the engine was built with. game.cpp
# and assets.cpp define what engine/game.h asks of a game.
set(CROWNLIFT_GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/game/assets.cpp
  ${CMAKE_SOURCE_DIR}/game/craft.cpp
  ${CMAKE_SOURCE_DIR}/game/flight.cpp
  ${CMAKE_SOURCE_DIR}/game/game.cpp
  ${CMAKE_SOURCE_DIR}/game/hud.cpp
  ${CMAKE_SOURCE_DIR}/game/level.cpp
  ${CMAKE_SOURCE_DIR}/game/level_end.cpp
  ${CMAKE_SOURCE_DIR}/game/play.cpp
  ${CMAKE_SOURCE_DIR}/game/recorded_flight.cpp
  ${CMAKE_SOURCE_DIR}/game/recording.cpp
  ${CMAKE_SOURCE_DIR}/game/royals.cpp
  ${CMAKE_SOURCE_DIR}/game/scenery.cpp
  ${CMAKE_SOURCE_DIR}/game/step.cpp
  ${CMAKE_SOURCE_DIR}/game/thrust.cpp
  ${CMAKE_SOURCE_DIR}/game/watch.cpp
)
