# The installed game: `cmake --install` puts the executable in bin/ and the files it reads
# in share/didud/ (assets/ and the generated/ meshes, pictures and sounds). The game finds
# them from its own folder, so the prefix can be anywhere; the build tree lays out the same
# folders (as links), so a built didud finds them the same way.

include(GNUInstallDirs)

set(DIDUD_FILES_DESTINATION "${CMAKE_INSTALL_DATADIR}/didud")
# From the executable's folder to the game's files, "../share/didud" on the usual layout.
file(RELATIVE_PATH DIDUD_FILES_FROM_EXE "/${CMAKE_INSTALL_BINDIR}" "/${DIDUD_FILES_DESTINATION}")

target_compile_definitions(didud_platform PRIVATE DIDUD_FILES_FROM_EXE="${DIDUD_FILES_FROM_EXE}")

# The build tree's didud is one folder down (app/), as the installed one is in bin/.
get_filename_component(build_files "${CMAKE_BINARY_DIR}/app/${DIDUD_FILES_FROM_EXE}" ABSOLUTE)
file(MAKE_DIRECTORY "${build_files}")
file(CREATE_LINK "${DIDUD_ASSET_DIR}" "${build_files}/assets" SYMBOLIC)
file(CREATE_LINK "${DIDUD_GENERATED_DIR}" "${build_files}/generated" SYMBOLIC)

install(TARGETS didud RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${DIDUD_ASSET_DIR}/" DESTINATION "${DIDUD_FILES_DESTINATION}/assets")
install(DIRECTORY "${DIDUD_GENERATED_DIR}/" DESTINATION "${DIDUD_FILES_DESTINATION}/generated")
