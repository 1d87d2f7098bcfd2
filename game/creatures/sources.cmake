target_sources(didud_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/crocodile_script.cpp
)
