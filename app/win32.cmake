# SPDX-License-Identifier: MIT
# The Windows program: one statically linked .exe at the top of the build
# folder, which is also the portable program, with its icon, version
# information and manifest as resources.
find_program(ICOTOOL icotool REQUIRED)

# The icon: the PNG renditions of the window icon packed into one .ico. The
# large ones stay PNG inside it, as Windows Vista and later read them, which
# keeps the file small; the small ones become bitmaps, which every Windows reads.
include(${PROJECT_SOURCE_DIR}/cmake/icon_renditions.cmake)
render_icon_pngs(icon_pngs)
set(bitmaps)
set(large)
foreach(png IN LISTS icon_pngs)
    string(REGEX MATCH "-([0-9]+)\\.png$" ignored ${png})
    if(CMAKE_MATCH_1 GREATER_EQUAL 128)
        list(APPEND large -r ${png})
    else()
        list(APPEND bitmaps ${png})
    endif()
endforeach()
set(icon ${CMAKE_CURRENT_BINARY_DIR}/progression.ico)
add_custom_command(OUTPUT ${icon}
    COMMAND ${ICOTOOL} -c -o ${icon} ${bitmaps} ${large}
    DEPENDS ${icon_pngs}
    COMMENT "Packing the program's icon"
    VERBATIM)

set(PROGRESSION_ICON ${icon})
set(PROGRESSION_ICON ${icon} PARENT_SCOPE)  # the installer shows it too
set(PROGRESSION_VERSION_QUAD ${PROJECT_VERSION}.0)
set(PROGRESSION_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/progression.manifest)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE PROGRESSION_COPYRIGHT REGEX "^Copyright")
configure_file(progression.manifest.in progression.manifest @ONLY)
configure_file(resources_win32.rc.in resources_win32.rc @ONLY)
set(resources ${CMAKE_CURRENT_BINARY_DIR}/resources_win32.rc)
set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${icon};${PROGRESSION_MANIFEST}")

add_executable(arithmetic-progression WIN32 main_win32.cpp ${resources})
target_link_libraries(arithmetic-progression PRIVATE window_win32)
# Unicode entry point (wWinMain); no symbols, so the file stays small; no
# link time in the header, so that every build of a commit is the same file.
target_link_options(arithmetic-progression PRIVATE -municode -s -Wl,--no-insert-timestamp)
set_target_properties(arithmetic-progression PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS arithmetic-progression RUNTIME DESTINATION .)
