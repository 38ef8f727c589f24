# SPDX-License-Identifier: MIT
# Run by CPack (CPACK_POST_BUILD_SCRIPTS) on the packages it made, where
# what it packed still shows how and when it was packed:
# - a ZIP's members keep the status-change time of each staged file, which
#   no one can set, and a local time that follows the time zone;
# - a .deb's ar members (debian-binary, control.tar, data.tar) keep the
#   modes the umask gave the files CPack wrote them from.
# strip-nondeterminism gives each member the release's time and the usual mode.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.zip$")
        set(type zip)
    elseif(package MATCHES "\\.deb$")
        set(type ar --normalizers +ar)  # a handler strip-nondeterminism has off by default
    else()
        continue()
    endif()
    execute_process(COMMAND strip-nondeterminism --type ${type}
            --timestamp ${CPACK_PROGRESSION_SOURCE_DATE_EPOCH} ${package}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
