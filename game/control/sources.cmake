target_sources(didud_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/didud_input_controller.cpp
)
