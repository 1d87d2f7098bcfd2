target_sources(didud_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/contacts_test.cpp)
