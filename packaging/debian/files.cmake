# SPDX-License-Identifier: MIT
# What Debian's policy asks of a package besides the program: its changelog
# and copyright in /usr/share/doc/<package>/, and a manual page for each
# command (here in English and in Russian). Made at configure time, so that
# a package needs nothing built but the program.
set(doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(made ${CMAKE_CURRENT_BINARY_DIR}/debian)

# gzip -n: no name nor time in the header; -9 as the policy asks.
function(write_gzipped source output)
    configure_file(${source} ${output} @ONLY)
    execute_process(COMMAND gzip -9 -n -c ${output} OUTPUT_FILE ${output}.gz
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()

write_gzipped(debian/changelog.in ${made}/changelog)
write_gzipped(man/arithmetic-progression.1.in ${made}/man/arithmetic-progression.1)
write_gzipped(man/arithmetic-progression.ru.1.in ${made}/man-ru/arithmetic-progression.1)
install(FILES ${made}/changelog.gz DESTINATION ${doc})
install(FILES ${made}/man/arithmetic-progression.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${made}/man-ru/arithmetic-progression.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

# The machine-readable copyright, its licence text taken from LICENSE: the
# copyright line goes to the Files paragraph, the rest becomes the licence.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
if(NOT licence_text MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n")
    message(FATAL_ERROR "LICENSE does not begin with its title and copyright line")
endif()
set(copyright_line "${CMAKE_MATCH_1}")
string(LENGTH "${CMAKE_MATCH_0}" head)
string(SUBSTRING "${licence_text}" ${head} -1 licence_text)
string(STRIP "${licence_text}" licence_text)
string(REPLACE "\n" "\n " licence_text "${licence_text}")
string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}")
file(WRITE ${made}/copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CPACK_PACKAGE_NAME}
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}
Source: ${CPACK_PACKAGE_HOMEPAGE_URL}

Files: *
Copyright: ${copyright_line}
License: Expat

License: Expat
 ${licence_text}
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${made}/copyright DESTINATION ${doc})
