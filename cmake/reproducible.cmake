# SPDX-License-Identifier: MIT
# The same sources give the same bytes, wherever and whenever they are built
# (scripts/release, scripts/check-reproducible; docs/release.md).

# The one time every file of a release carries: SOURCE_DATE_EPOCH when set,
# else the time of the last commit, else (outside a clone) now.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(PROGRESSION_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_program(PROGRESSION_GIT git NO_CMAKE_FIND_ROOT_PATH)
    if(PROGRESSION_GIT)
        execute_process(COMMAND ${PROGRESSION_GIT} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE PROGRESSION_SOURCE_DATE_EPOCH
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT PROGRESSION_SOURCE_DATE_EPOCH)
        string(TIMESTAMP PROGRESSION_SOURCE_DATE_EPOCH "%s" UTC)
    endif()
endif()
if(NOT PROGRESSION_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: ${PROGRESSION_SOURCE_DATE_EPOCH}")
endif()

# The release's date as the AppStream file and the manual pages write it, and
# as a Debian changelog does (RFC 5322). The names are spelled here, as
# strftime's %a and %b would follow the locale.
set(ENV{SOURCE_DATE_EPOCH} ${PROGRESSION_SOURCE_DATE_EPOCH})
string(TIMESTAMP PROGRESSION_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP weekday "%w" UTC)
string(TIMESTAMP month "%m" UTC)
set(names Sun Mon Tue Wed Thu Fri Sat)
list(GET names ${weekday} weekday)
set(names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month "${month} - 1")
list(GET names ${month} month)
string(TIMESTAMP PROGRESSION_RELEASE_DATE_RFC5322 "${weekday}, %d ${month} %Y %H:%M:%S +0000" UTC)

# No path of the checkout in what the compilers write (debug information,
# __FILE__): it would change the program's build id, which stripping keeps.
set(prefix_maps "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" build_inside)
if(NOT build_inside)
    list(APPEND prefix_maps "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${prefix_maps}>")

# Folders made by installing (and so in the packages) get the usual mode
# whatever the umask; files get theirs from install() already.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Run by CPack on what it staged, before it packs it, and on the packages it
# made (packaging/).
set(PROGRESSION_CPACK_NORMALIZE_STAGING ${PROJECT_SOURCE_DIR}/packaging/normalize_staging.cmake)
set(PROGRESSION_CPACK_NORMALIZE_PACKAGES ${PROJECT_SOURCE_DIR}/packaging/normalize_packages.cmake)
