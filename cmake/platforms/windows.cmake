# SPDX-License-Identifier: MIT
# The Windows build: a native Win32 window over calc/, cross-built with
# MinGW-w64 (cmake/toolchain-mingw.cmake) and linked statically, so that the
# .exe needs nothing beyond Windows' own DLLs. Tests run under Wine.
enable_language(RC)
add_link_options(-static)

add_subdirectory(calc)
add_subdirectory(window)  # Form1's description, toolkit-free

# Windows 7 is the oldest Windows the program runs on; wide-character API only.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
add_subdirectory(window/win32)
add_subdirectory(app)
add_subdirectory(tools/win32)
add_subdirectory(packaging/windows)
# Packaging takes only the program, built first by scripts/build-windows: it
# need not build the tests too (one compiler at a time, as CPack builds).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(BUILD_TESTING)
    # GoogleTest from Debian's sources, built with the cross compiler, with
    # Windows' own threads; its own warnings are not this project's to fix.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    get_directory_property(saved_options COMPILE_OPTIONS)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${saved_options}")

    # Every cross-built test runs under Wine on the build's private X server
    # and Wine prefix (tests/support/wine), which the wine_session fixture
    # starts once for all of them and stops after the last.
    set(wine ${PROJECT_SOURCE_DIR}/tests/support/wine)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${wine}/run ${CMAKE_BINARY_DIR}/wine)
    set(PROGRESSION_TEST_FIXTURES wine_session)
    add_test(NAME wine_session_start COMMAND ${wine}/session start ${CMAKE_BINARY_DIR}/wine)
    add_test(NAME wine_session_stop COMMAND ${wine}/session stop ${CMAKE_BINARY_DIR}/wine)
    set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 120)
    set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session)

    add_subdirectory(fuzz)  # the reference the calculator tests check against
    add_subdirectory(tests)
endif()
