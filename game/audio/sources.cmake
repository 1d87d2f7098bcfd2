target_sources(didud_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sfx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_script.cpp
)
