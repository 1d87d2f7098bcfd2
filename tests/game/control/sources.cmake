target_sources(didud_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/didud_input_controller_test.cpp)
