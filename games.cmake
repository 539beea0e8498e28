# Crownlift, declared once for every build: the desktop program folder
# build/game/ (its files made by tools/' game_assets) and the browser site.
# The second game, Rainfall, is declared in examples/rainfall/.
#
# CROWNLIFT_WEEK is Crownlift's number, and CROWNLIFT_GAME_FOLDER the name of
# the game folder it gives, Files/<folder>/: the asset generator, the install
# rules, replay_check, the benches, the fuzz corpus and the tests all take
# them from here.
set(CROWNLIFT_WEEK 270)
crownlift_game_folder(${CROWNLIFT_WEEK} CROWNLIFT_GAME_FOLDER)
# The same two for the scripts run by hand beside a build (tests/e2e/waits.sh,
# bench/pipeline.sh, tools/contact_sheet.sh): build/crownlift_game.env.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/crownlift_game.env
     CONTENT "CROWNLIFT_WEEK=${CROWNLIFT_WEEK}\nCROWNLIFT_GAME_FOLDER=${CROWNLIFT_GAME_FOLDER}\n")
include(${CMAKE_SOURCE_DIR}/crownlift_sources.cmake)  # CROWNLIFT_GAME_SOURCES
crownlift_add_game(crownlift WEEK ${CROWNLIFT_WEEK}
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
