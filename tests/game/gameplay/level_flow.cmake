target_sources(didud_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/level_flow_test.cpp)
