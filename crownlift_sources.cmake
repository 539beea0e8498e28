# Sources above platform/, listed by folder.
#
# The engine library: everything a game built on the engine uses. It calls
# its game only through shell/game.h.
set(CROWNLIFT_ENGINE_SOURCES
  ${CMAKE_SOURCE_DIR}/shell/backdrop.cpp
  ${CMAKE_SOURCE_DIR}/shell/display.cpp
  ${CMAKE_SOURCE_DIR}/shell/front_end.cpp
  ${CMAKE_SOURCE_DIR}/shell/identity.cpp
  ${CMAKE_SOURCE_DIR}/shell/log.cpp
  ${CMAKE_SOURCE_DIR}/shell/shutdown.cpp
  ${CMAKE_SOURCE_DIR}/shell/startup.cpp
  ${CMAKE_SOURCE_DIR}/shell/state.cpp
  ${CMAKE_SOURCE_DIR}/engine/calibration.cpp
  ${CMAKE_SOURCE_DIR}/engine/draw.cpp
  ${CMAKE_SOURCE_DIR}/engine/frame_end.cpp
  ${CMAKE_SOURCE_DIR}/engine/pause.cpp
  ${CMAKE_SOURCE_DIR}/engine/save_report.cpp
  ${CMAKE_SOURCE_DIR}/engine/screenshot.cpp
  ${CMAKE_SOURCE_DIR}/controls/binding_widget.cpp
  ${CMAKE_SOURCE_DIR}/controls/bindings.cpp
  ${CMAKE_SOURCE_DIR}/controls/key_names.cpp
  ${CMAKE_SOURCE_DIR}/audio/effects.cpp
  ${CMAKE_SOURCE_DIR}/settings/overlay.cpp
  ${CMAKE_SOURCE_DIR}/settings/overlay_rows.cpp
  ${CMAKE_SOURCE_DIR}/settings/setup_file.cpp
  ${CMAKE_SOURCE_DIR}/settings/text.cpp
  ${CMAKE_SOURCE_DIR}/scores/name_entry.cpp
  ${CMAKE_SOURCE_DIR}/scores/score_table.cpp
  ${CMAKE_SOURCE_DIR}/scores/scores.cpp
  ${CMAKE_SOURCE_DIR}/scores/scramble.cpp
)

# The game library: Crownlift, the game the engine was built with. game.cpp
# and assets.cpp define what shell/game.h asks of a game.
set(CROWNLIFT_GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/game/assets.cpp
  ${CMAKE_SOURCE_DIR}/game/craft.cpp
  ${CMAKE_SOURCE_DIR}/game/flight.cpp
  ${CMAKE_SOURCE_DIR}/game/game.cpp
  ${CMAKE_SOURCE_DIR}/game/hud.cpp
  ${CMAKE_SOURCE_DIR}/game/level.cpp
  ${CMAKE_SOURCE_DIR}/game/level_end.cpp
  ${CMAKE_SOURCE_DIR}/game/play.cpp
  ${CMAKE_SOURCE_DIR}/game/royals.cpp
  ${CMAKE_SOURCE_DIR}/game/scenery.cpp
  ${CMAKE_SOURCE_DIR}/game/thrust.cpp
)
