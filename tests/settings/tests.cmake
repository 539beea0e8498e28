# Tests of Setup.ini, the field splitter and the audio driver choice, and of
# the settings overlay on the headless backend and on the real one.
crownlift_unit_test(settings_setup_file_test ${CMAKE_CURRENT_LIST_DIR}/setup_file_test.cpp)
crownlift_unit_test(settings_overlay_test ${CMAKE_CURRENT_LIST_DIR}/overlay_test.cpp)
target_link_libraries(settings_overlay_test PRIVATE test_support)

# The overlay on the real backend with an SDL virtual joystick, and Apply's
# reloads counted in GL textures. Start-up runs from the test program's own
# folder, where the test copies the built game's Files/.
crownlift_real_test(settings_overlay_real_test ${CMAKE_CURRENT_LIST_DIR}/overlay_real_test.cpp)
target_link_libraries(settings_overlay_real_test PRIVATE OpenGL::GL PkgConfig::SDL2)
target_compile_definitions(settings_overlay_real_test PRIVATE
  CROWNLIFT_GAME_DIR="${CROWNLIFT_GAME_DIR}")
set_target_properties(settings_overlay_real_test PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/overlay_real)
add_dependencies(settings_overlay_real_test crownlift)
