# SPDX-License-Identifier: MIT
# The browser build: Form1 as one self-contained HTML page over calc/ and the
# window's description compiled to WebAssembly with Emscripten
# (scripts/build-web). Its tests run under node, and in Chromium, Firefox ESR
# and WebKitGTK.

# Emscripten leaves exceptions off by default, so an out-of-range number
# would abort the module instead of reaching the message that tells of it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Emscripten's linker runs node scripts that need Debian's node-acorn, in
# /usr/share/nodejs: Debian's node looks there by itself, a node from
# another repository does not.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# node with the flags its version needs to run what Emscripten makes: for
# the page's markup at build time, and for the tests.
set(PROGRESSION_NODE ${PROJECT_SOURCE_DIR}/cmake/emscripten-node)

add_subdirectory(calc)
add_subdirectory(window)  # Form1's description, toolkit-free
add_subdirectory(window/web)

if(BUILD_TESTING)
    # GoogleTest from Debian's sources, built with em++, without threads; its
    # own warnings are not this project's to fix.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    get_directory_property(saved_options COMPILE_OPTIONS)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "-fexceptions")
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${saved_options}")

    # Every test program is a node script that reads the source tree and the
    # corpus through node's own file system, and exits with main's status.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROGRESSION_NODE})
    link_libraries("-sNODERAWFS=1" "-sEXIT_RUNTIME=1" "-sALLOW_MEMORY_GROWTH=1")

    add_subdirectory(fuzz)  # the reference the calculator tests check against
    add_subdirectory(tests)
endif()
