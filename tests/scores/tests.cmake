# Tests of the score records, the encoder, nuscores.dat, the score table and
# the name entry.
crownlift_unit_test(scores_test
  ${CMAKE_CURRENT_LIST_DIR}/scramble_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_entry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score_table_test.cpp)
target_link_libraries(scores_test PRIVATE test_support)
