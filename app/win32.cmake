# SPDX-License-Identifier: MIT
# The Windows program: one statically linked .exe at the top of the build
# folder, which is also the portable program, with its icon, version
# information and manifest as resources.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

# The icon at the sizes Windows asks for at 100 % to 200 % (title bar,
# taskbar, Explorer's views); the 256-pixel one is kept as PNG, as Windows
# Vista and later read it, which keeps the .ico small.
set(icon_svg ${PROJECT_SOURCE_DIR}/window/icons/progression.svg)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/progression.ico)
set(bitmaps)
foreach(size 16 20 24 32 40 48 64)
    list(APPEND bitmaps ${CMAKE_CURRENT_BINARY_DIR}/icon/progression-${size}.png)
endforeach()
set(large ${CMAKE_CURRENT_BINARY_DIR}/icon/progression-256.png)
set(render_commands)
foreach(png ${bitmaps} ${large})
    string(REGEX MATCH "[0-9]+\\.png$" size ${png})
    string(REPLACE ".png" "" size ${size})
    list(APPEND render_commands
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg})
endforeach()
add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icon
    ${render_commands}
    COMMAND ${ICOTOOL} -c -o ${icon} ${bitmaps} -r ${large}
    DEPENDS ${icon_svg}
    COMMENT "Making the program's icon from ${icon_svg}"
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
# Unicode entry point (wWinMain); no symbols, so the file stays small.
target_link_options(arithmetic-progression PRIVATE -municode -s)
set_target_properties(arithmetic-progression PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS arithmetic-progression RUNTIME DESTINATION .)
