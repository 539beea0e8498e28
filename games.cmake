# Crownlift, declared once for every build: the desktop program folder
# build/game/ (its files made by tools/' game_assets) and the browser site.
# The second game, Rainfall, is declared in examples/rainfall/.
include(${CMAKE_SOURCE_DIR}/crownlift_sources.cmake)  # CROWNLIFT_GAME_SOURCES
crownlift_add_game(crownlift WEEK 270
  SOURCES ${CROWNLIFT_GAME_SOURCES}
  PROGRAM_DIR ${CROWNLIFT_GAME_DIR}
  ASSETS_TARGET game_assets
  DESKTOP_ID ${CROWNLIFT_DESKTOP_ID})

# The installed layout (CROWNLIFT_INSTALLED_LAYOUT): the data folder is given
# relative to the program's, so the installed tree works under any prefix.
if(CROWNLIFT_INSTALLED_LAYOUT AND NOT EMSCRIPTEN)
  file(RELATIVE_PATH data_from_program /${CROWNLIFT_INSTALL_GAMESDIR}
       /${CROWNLIFT_INSTALL_DATADIR})
  target_compile_definitions(crownlift PRIVATE CROWNLIFT_INSTALLED_DATA="${data_from_program}/"
                             CROWNLIFT_USER_FOLDER="crownlift")
endif()
