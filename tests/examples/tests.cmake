# The example game on the engine library: Rainfall under Xvfb, from its start
# to a recorded score and a clean exit. rainfall_score_dump is score_dump
# linked with Rainfall, so it reads the file with Rainfall's key.
add_executable(rainfall_score_dump ${CMAKE_CURRENT_LIST_DIR}/../support/score_dump.cpp)
crownlift_link(rainfall_score_dump rainfall_game platform_headless)

add_test(NAME examples_rainfall_e2e
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh
          ${CMAKE_CURRENT_LIST_DIR}/rainfall_e2e.sh ${CMAKE_BINARY_DIR}/examples/rainfall
          ${CMAKE_CURRENT_BINARY_DIR}/examples_rainfall_e2e $<TARGET_FILE:rainfall_score_dump>)
set_tests_properties(examples_rainfall_e2e PROPERTIES LABELS e2e TIMEOUT 300)

# Rainfall on the headless backend: identity, folder, traits and one game.
add_executable(rainfall_test ${CMAKE_CURRENT_LIST_DIR}/rainfall_test.cpp
                             ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
crownlift_link(rainfall_test rainfall_game platform_headless)
target_link_libraries(rainfall_test PRIVATE test_support GTest::gtest)
gtest_discover_tests(rainfall_test DISCOVERY_TIMEOUT 60)
