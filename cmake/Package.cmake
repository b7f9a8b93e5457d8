# The Debian package: the Debian layout's installed tree under /usr, stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarnwick maintainers <tarnwick@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "action game for the text terminal: a tank against drifting enemies")
set(CPACK_PACKAGE_DESCRIPTION "A tank drives along the floor or, flipped over, along the ceiling of the
screen, steps left and right, turns its turret and fires, while eight kinds
of enemies, their bullets, bombs, flames and shields drift in from the
right. Six levels, each with a table of its ten best runs, shared by the
players of the machine and every run to be watched again; in colour on
any terminal of at least 80 x 24 cells.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
# Exact library versions when the Debian tools can work them out; the curses
# runtime by name in any case (the C++ runtime is linked into the program).
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(FILE_COMMAND file)
if(DPKG_SHLIBDEPS AND FILE_COMMAND)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libncurses6, libtinfo6")
endif()
# The scripts that make the machine's tables (packaging/CMakeLists.txt).
if(TARNWICK_SHARED_SCORE_DIR)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/debian/postinst
                                           ${PROJECT_BINARY_DIR}/packaging/debian/postrm)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()
include(CPack)
