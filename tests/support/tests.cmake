# What the engine's tests share: a throw-away program folder (test_support),
# the fixtures and input helpers beside it (header-only), and score_dump,
# which prints a score file's runs for the end-to-end scripts.
add_library(test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/program_folder.cpp)
target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(test_support PUBLIC platform_headless)

# Reads a score file the way the game does, for the end-to-end scripts.
add_executable(score_dump ${CMAKE_CURRENT_LIST_DIR}/score_dump.cpp)
crownlift_link(score_dump crownlift_game platform_headless)
target_include_directories(score_dump PRIVATE ${CMAKE_SOURCE_DIR})
