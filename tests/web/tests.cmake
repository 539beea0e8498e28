# The browser build played in headless Chromium (tests/web/web_e2e.sh), with
# the desktop build's pictures of the same screens to compare. Registered only
# when the browser build exists (scripts/web.sh builds it into build-web/site/;
# CROWNLIFT_WEB_SITE names another) and CROWNLIFT_WEB_TESTS is on. When the
# release's web zip (scripts/release.sh) is as new as the site, the test
# plays the zip unpacked instead, as a game portal serves it.
option(CROWNLIFT_WEB_TESTS "Test the browser build when it has been built" ON)
set(CROWNLIFT_WEB_SITE ${CMAKE_SOURCE_DIR}/build-web/site CACHE PATH "The browser build's site folder")
if(CROWNLIFT_WEB_TESTS AND EXISTS ${CROWNLIFT_WEB_SITE}/crownlift.wasm)
  add_test(NAME web_e2e
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../e2e/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/web_e2e.sh
            ${CROWNLIFT_WEB_SITE} ${CROWNLIFT_GAME_DIR} ${CMAKE_CURRENT_BINARY_DIR}/web_e2e
            $<TARGET_FILE:score_dump> $<TARGET_FILE:replay_check>
            ${CMAKE_SOURCE_DIR}/dist/crownlift-${PROJECT_VERSION}-web.zip)
  set_tests_properties(web_e2e PROPERTIES LABELS "e2e;web" TIMEOUT 1200)
  # The page as a player meets it in a tab: hidden and shown, left right after
  # a save, in a host page's frame, without storage, on a phone.
  add_test(NAME web_tab_e2e
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/tab_e2e.py ${CROWNLIFT_WEB_SITE}
            ${CMAKE_CURRENT_BINARY_DIR}/web_tab_e2e $<TARGET_FILE:score_dump>)
  set_tests_properties(web_tab_e2e PROPERTIES LABELS "e2e;web" TIMEOUT 1200)
endif()

# The browser backend's key mapping and input snapshot, built for the host.
include(${CMAKE_SOURCE_DIR}/platform/web/sources.cmake)
add_executable(web_input_test ${CMAKE_CURRENT_LIST_DIR}/web_input_test.cpp
               ${PLATFORM_WEB_HOST_TESTABLE_SOURCES})
target_include_directories(web_input_test PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(web_input_test PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(web_input_test DISCOVERY_TIMEOUT 60)

# Which of the page's frame callbacks run a frame, built for the host.
add_executable(web_pacing_test ${CMAKE_CURRENT_LIST_DIR}/frame_pacing_test.cpp
               ${CMAKE_SOURCE_DIR}/platform/web/frame_pacing.cpp)
target_include_directories(web_pacing_test PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(web_pacing_test PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(web_pacing_test DISCOVERY_TIMEOUT 60)

# Which mode the page's canvas opens at, built for the host.
add_executable(web_canvas_fit_test ${CMAKE_CURRENT_LIST_DIR}/canvas_fit_test.cpp
               ${CMAKE_SOURCE_DIR}/platform/web/canvas_fit.cpp)
target_include_directories(web_canvas_fit_test PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(web_canvas_fit_test PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(web_canvas_fit_test DISCOVERY_TIMEOUT 60)

# The file persistence of the browser build's page (platform/web/persist.js),
# run in Node against an in-memory stand-in for Emscripten's file system.
find_program(CROWNLIFT_NODE NAMES node nodejs)
if(CROWNLIFT_NODE)
  add_test(NAME web_persist_test COMMAND ${CROWNLIFT_NODE} ${CMAKE_CURRENT_LIST_DIR}/persist_test.js)
endif()
