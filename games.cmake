# Crownlift, declared once for every build: the desktop program folder
# build/game/ (its files made by tools/' game_assets) and the browser site.
# The second game, Rainfall, is declared in examples/rainfall/.
include(${CMAKE_SOURCE_DIR}/crownlift_sources.cmake)  # CROWNLIFT_GAME_SOURCES
crownlift_add_game(crownlift WEEK 270
  SOURCES ${CROWNLIFT_GAME_SOURCES}
  PROGRAM_DIR ${CROWNLIFT_GAME_DIR}
  ASSETS_TARGET game_assets)
