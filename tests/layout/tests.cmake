# Every text-drawing screen at the three font factors, measured with the
# fonts the build ships (copied from the built game folder).
crownlift_unit_test(layout_test ${CMAKE_CURRENT_LIST_DIR}/layout_test.cpp)
target_link_libraries(layout_test PRIVATE test_support)
target_compile_definitions(layout_test PRIVATE CROWNLIFT_GAME_DIR="${CROWNLIFT_GAME_DIR}")
add_dependencies(layout_test game_assets)
