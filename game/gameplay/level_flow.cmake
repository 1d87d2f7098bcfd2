target_sources(didud_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/auto_type.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_manager_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/objective_dialog_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_script.cpp
)
