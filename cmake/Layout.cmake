# Where an install puts the game's files, relative to the prefix. A plain
# install keeps everything under bin/ and share/tarnwick/; the Debian layout
# follows Debian's rules for games: the program in games/, its data in
# share/games/tarnwick/, the manual pages compressed, and the package's
# copyright and changelog beside its documentation.
option(TARNWICK_DEBIAN_LAYOUT
       "Install as a Debian game (games/, share/games/tarnwick/) into /usr and build the .deb" OFF)
if(TARNWICK_DEBIAN_LAYOUT AND CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install path prefix" FORCE)
endif()

# The directory where the players of a machine share their tables of the
# best runs; empty for none: each player keeps their own. The Debian layout
# shares them where Debian's games keep their scores.
if(TARNWICK_DEBIAN_LAYOUT)
    set(TARNWICK_DEFAULT_SHARED_SCORE_DIR /var/games/tarnwick)
else()
    set(TARNWICK_DEFAULT_SHARED_SCORE_DIR "")
endif()
set(TARNWICK_SHARED_SCORE_DIR "${TARNWICK_DEFAULT_SHARED_SCORE_DIR}" CACHE STRING
    "Absolute directory of the tables the players of a machine share; empty for none")
if(TARNWICK_SHARED_SCORE_DIR AND NOT IS_ABSOLUTE "${TARNWICK_SHARED_SCORE_DIR}")
    message(FATAL_ERROR "TARNWICK_SHARED_SCORE_DIR must be an absolute path")
endif()

include(GNUInstallDirs)
if(TARNWICK_DEBIAN_LAYOUT)
    set(TARNWICK_INSTALL_BINDIR games)
    set(TARNWICK_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/tarnwick)
else()
    set(TARNWICK_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
    set(TARNWICK_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tarnwick)
endif()
set(TARNWICK_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)
set(TARNWICK_INSTALL_FULL_BINDIR ${CMAKE_INSTALL_PREFIX}/${TARNWICK_INSTALL_BINDIR})
set(TARNWICK_INSTALL_FULL_DATADIR ${CMAKE_INSTALL_PREFIX}/${TARNWICK_INSTALL_DATADIR})
# The game finds its data from where its binary is, so that an installed
# tree can be moved.
file(RELATIVE_PATH TARNWICK_DATA_FROM_BINDIR ${TARNWICK_INSTALL_FULL_BINDIR}
     ${TARNWICK_INSTALL_FULL_DATADIR})

# tarnwick_install_document(FILE DESTINATION): installs the file, compressed
# as Debian wants its documents (gzip -9n: no name or time stamp inside, so
# the same file gives the same bytes) in the Debian layout, as it is otherwise.
function(tarnwick_install_document file destination)
    if(NOT TARNWICK_DEBIAN_LAYOUT)
        install(FILES ${file} DESTINATION ${destination})
        return()
    endif()
    get_filename_component(name ${file} NAME)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/compressed
                       COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${file} ${compressed}
                       DEPENDS ${file} VERBATIM)
    string(MAKE_C_IDENTIFIER ${name} target)
    add_custom_target(compress_${target} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${destination})
endfunction()
