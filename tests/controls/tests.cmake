# Tests of the control bindings (keys and simulated joysticks), the names of
# inputs and the binding widget.
crownlift_unit_test(controls_bindings_test ${CMAKE_CURRENT_LIST_DIR}/bindings_test.cpp)
crownlift_unit_test(controls_key_names_test ${CMAKE_CURRENT_LIST_DIR}/key_names_test.cpp)
target_link_libraries(controls_key_names_test PRIVATE test_support)
