# What `cmake --install` leaves. The folders are fixed: from bin/, the program looks for its data in ../share/velloro.
install(TARGETS velloro DESTINATION bin)
install(DIRECTORY ${VELLORO_DATA_DIR} DESTINATION share)
install(FILES resources/shell/pictures/velloro.svg DESTINATION share/icons/hicolor/scalable/apps)

# The desktop entry gives the program's whole path, which only the install knows: the prefix need not be on the PATH.
install(CODE "
    cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
    cmake_path(APPEND prefix bin velloro OUTPUT_VARIABLE program)
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/velloro.desktop.in\" \"${PROJECT_BINARY_DIR}/velloro.desktop\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/velloro.desktop DESTINATION share/applications)
