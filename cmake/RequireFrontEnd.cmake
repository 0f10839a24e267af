# Run by CPack before it makes the Debian package from the installed files:
# the package says it holds the front end, so it must.
if(NOT EXISTS "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/lib/kesru/kesru.exe")
    message(FATAL_ERROR "The front end is missing: make the Windows build first (scripts/build)")
endif()
