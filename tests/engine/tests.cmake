# Tests of the frame services on the headless backend: the draw-state
# helpers, the frame-end service, the calibration, the pause menu and
# screenshots; and the in-game services of the real program under Xvfb.
crownlift_unit_test(engine_test
  ${CMAKE_CURRENT_LIST_DIR}/draw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_end_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calibration_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pause_test.cpp)
target_link_libraries(engine_test PRIVATE test_support)

# The whole program under Xvfb, driven with xdotool: pause menu, screenshots,
# the settings overlay. Needs the crownlift and score_dump targets built first.
add_test(NAME services_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/services_e2e.sh ${CROWNLIFT_GAME_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/services_e2e $<TARGET_FILE:score_dump>)
set_tests_properties(services_e2e PROPERTIES LABELS e2e TIMEOUT 1200)

# Every folder calls down only: no file includes a header of a layer above
# its own (the order is in the script).
add_test(NAME engine_layers_check
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/layers_check.sh ${CMAKE_SOURCE_DIR})

# The check itself: breaches of platform/'s layers planted in small trees
# must be found, and the includes the layers allow must pass.
add_test(NAME engine_layers_check_test
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/layers_check_test.sh ${CMAKE_CURRENT_LIST_DIR}/layers_check.sh)

# No new writable state at namespace scope in the engine or the game, and no
# engine object naming the game's code (tests/engine/globals_check.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME engine_globals_check
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/globals_check.py
          $<TARGET_FILE:crownlift_engine> $<TARGET_FILE:crownlift_game>
          ${CMAKE_CURRENT_LIST_DIR}/globals_allowed.txt)
