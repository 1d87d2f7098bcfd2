target_sources(didud_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sfx_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_script_test.cpp
)
