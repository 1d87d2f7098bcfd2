# The installed game: `cmake --install` into a scratch prefix, then the installed didud,
# started from another folder, plays a scenario on the files it finds beside itself; and
# --asset-dir still names other assets. Run by ctest as:
#   cmake -DBUILD_DIR=... -DPREFIX=... -P install_test.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(script "${PREFIX}/level.scenario")
file(WRITE "${script}" "set-state levelNum 3\nwait 2.1\nexpect active ObjectiveDialog true\n")
execute_process(COMMAND "${PREFIX}/bin/didud" --scene Level --script "${script}"
  WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE played ERROR_VARIABLE log)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the installed game did not play the level (${played}):\n${log}")
endif()

execute_process(COMMAND "${PREFIX}/bin/didud" --scene Level --script "${script}" --asset-dir "${PREFIX}"
  WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE elsewhere ERROR_VARIABLE log)
if(elsewhere EQUAL 0)
  message(FATAL_ERROR "--asset-dir naming a folder without assets still played:\n${log}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
