# Tests of the program shell on the headless backend: start-up, the display
# set-up and Apply's reloads, the front end, the backdrop and the way out;
# the backdrop's pixels on the real renderer; and the real program's start-up
# and front end under Xvfb, driven with xdotool as a player would.
crownlift_unit_test(shell_test
  ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/apply_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runner_test.cpp)
target_link_libraries(shell_test PRIVATE test_support)

# Where the data is read and the player's files are kept, portable and installed.
crownlift_unit_test(folders_test ${CMAKE_CURRENT_LIST_DIR}/folders_test.cpp)
target_link_libraries(folders_test PRIVATE test_support)

crownlift_unit_test(frontend_test ${CMAKE_CURRENT_LIST_DIR}/front_end_test.cpp)
target_link_libraries(frontend_test PRIVATE test_support)

crownlift_unit_test(frontend_parts_test
  ${CMAKE_CURRENT_LIST_DIR}/backdrop_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shutdown_test.cpp)
target_link_libraries(frontend_parts_test PRIVATE test_support)

# The backdrop's pixels read back from the real renderer under Xvfb.
crownlift_real_test(backdrop_gl_test ${CMAKE_CURRENT_LIST_DIR}/backdrop_gl_test.cpp)

# The real program's start-up under Xvfb; needs the crownlift target built.
add_test(NAME startup_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/startup_e2e.sh ${CROWNLIFT_GAME_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/startup_e2e)
set_tests_properties(startup_e2e PROPERTIES LABELS e2e TIMEOUT 1200)

# The front end of the real program; needs the crownlift target built.
add_test(NAME frontend_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/front_end_e2e.sh ${CROWNLIFT_GAME_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/frontend_e2e)
set_tests_properties(frontend_e2e PROPERTIES LABELS e2e TIMEOUT 1200)
