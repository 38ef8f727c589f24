# SPDX-License-Identifier: MIT
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the files it installed for a
# package, before it packs them: every file and folder gets the release's
# time, and the modes the umask may have narrowed, since the .deb's tar and
# the ZIP's members keep them as they are found.
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
set(epoch "${CPACK_PROGRESSION_SOURCE_DATE_EPOCH}")
if(NOT IS_DIRECTORY "${staged}" OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "nothing staged in '${staged}', or no time '${epoch}' to give it")
endif()
execute_process(COMMAND chmod -R u+rwX,go+rX,go-w "${staged}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find "${staged}" -exec touch --no-dereference --date=@${epoch} {} +
    COMMAND_ERROR_IS_FATAL ANY)
