# SPDX-License-Identifier: MIT
# The window icon as PNG renditions of window/icons/progression.svg at the
# usual sizes, rendered at build time so that the two can never drift, and so
# that the program needs no SVG support when it runs.
set(PROGRESSION_ICON_SVG ${PROJECT_SOURCE_DIR}/window/icons/progression.svg)
set(PROGRESSION_ICON_SIZES 16 24 32 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Sets out_var to the PNG files, made in the calling folder's icons/.
function(render_icon_pngs out_var)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
    set(pngs)
    foreach(size IN LISTS PROGRESSION_ICON_SIZES)
        set(png ${folder}/progression-${size}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png}
                    ${PROGRESSION_ICON_SVG}
            DEPENDS ${PROGRESSION_ICON_SVG}
            COMMENT "Rendering the ${size} px icon"
            VERBATIM)
        list(APPEND pngs ${png})
    endforeach()
    set(${out_var} ${pngs} PARENT_SCOPE)
endfunction()
