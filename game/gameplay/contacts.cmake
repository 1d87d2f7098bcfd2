target_sources(didud_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/level_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collision_detection_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/whale_fish_detector_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/coins_collection_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/destroy_after.cpp
)
