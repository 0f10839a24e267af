# What each build installs and packages (scripts/package runs both):
# - native: `cmake --install` puts the tool and its manual page in place and,
#   when the Windows build has made the front end, the front end with its
#   Wine launcher, desktop entry and icons; CPack makes the Debian package
#   kestrune_<version>_<arch>.deb of the same files.
# - Windows: CPack makes the archive kesru-<version>-win64.zip of the two
#   executables, README.txt and LICENSE.txt (CR LF line ends).
set(packaging_dir ${CMAKE_SOURCE_DIR}/packaging)
set(made_dir ${CMAKE_BINARY_DIR}/packaging)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Kesru project")
set(CPACK_PACKAGE_CONTACT "the Kesru project")

if(WIN32)
    configure_file(${packaging_dir}/README.txt.in ${made_dir}/README.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${made_dir}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    install(TARGETS kesru kestrune RUNTIME DESTINATION .)
    install(FILES ${made_dir}/README.txt ${made_dir}/LICENSE.txt DESTINATION .)

    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_NAME kesru)
    set(CPACK_PACKAGE_FILE_NAME kesru-${PROJECT_VERSION}-win64)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    include(CPack)
    return()
endif()

configure_file(${packaging_dir}/kestrune.1.in ${made_dir}/kestrune.1 @ONLY)
install(TARGETS kestrune RUNTIME DESTINATION bin)
install(FILES ${made_dir}/kestrune.1 DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION share/doc/kestrune RENAME copyright)

# The desktop entry's icon, drawn from the same design as the program's.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(icon_sizes 48 256)
foreach(size ${icon_sizes})
    set(icon ${made_dir}/icons/${size}/kesru.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${made_dir}/icons/${size}
        COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/resources/make_art.py --png ${size} ${icon}
        DEPENDS ${CMAKE_SOURCE_DIR}/resources/make_art.py
        VERBATIM)
    list(APPEND icons ${icon})
endforeach()
add_custom_target(kesru_desktop_icons ALL DEPENDS ${icons})

# The Windows build makes the front end after this build is configured, so
# whether it is there is found out when installing.
configure_file(${CMAKE_CURRENT_LIST_DIR}/InstallFrontEnd.cmake.in ${made_dir}/InstallFrontEnd.cmake @ONLY)
install(SCRIPT ${made_dir}/InstallFrontEnd.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrune)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lowers the format version of DjVu documents")
set(CPACK_PACKAGE_DESCRIPTION
    "kestrune lowers the format version of DjVu documents in place, so that
older readers open them again; only the version bytes change. The Kesru
frontend, a small Windows window onto which documents are dropped, comes with
it and runs under Wine (the kesru command and a desktop menu entry).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine64, fonts-liberation")
set(CPACK_STRIP_FILES ON)
# A package without the front end would be half of what it says it is.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/RequireFrontEnd.cmake)
include(CPack)
