# What each build installs and packages (scripts/make-packages runs both):
# - native: `cmake --install` puts the tool, the manual pages, the Debian
#   changelog and copyright and the shell completions in place and, when the
#   Windows build has made the front end, the front end with its Wine
#   launcher, desktop entry and icons; CPack makes the Debian package
#   kestrune_<version>_<arch>.deb of the same files.
# - Windows: CPack makes the archive kesru-<version>-win64.zip of the two
#   executables, README.txt and LICENSE.txt (CR LF line ends).
# Both packages carry the build's time (cmake/Reproducible.cmake), so that
# one commit packs into the same bytes wherever it is built.
set(packaging_dir ${CMAKE_SOURCE_DIR}/packaging)
set(made_dir ${CMAKE_BINARY_DIR}/packaging)
# The Debian package's Maintainer field and the copyright's contact.
set(KESRU_MAINTAINER "Kesru project <maintainers@kesru.example>" CACHE STRING
    "The packages' maintainer: a name and a mail address")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Kesru project")
set(CPACK_PACKAGE_CONTACT "${KESRU_MAINTAINER}")
# CPack dates every member of the packages by SOURCE_DATE_EPOCH; this file,
# read by cpack, gives it the build's time whoever runs it.
file(CONFIGURE OUTPUT ${made_dir}/CPackProject.cmake @ONLY
    CONTENT "set(ENV{SOURCE_DATE_EPOCH} @KESRU_SOURCE_DATE_EPOCH@)\n")
set(CPACK_PROJECT_CONFIG_FILE ${made_dir}/CPackProject.cmake)

if(WIN32)
    configure_file(${packaging_dir}/README.txt.in ${made_dir}/README.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${made_dir}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    install(TARGETS kesru kestrune RUNTIME DESTINATION .)
    install(FILES ${made_dir}/README.txt ${made_dir}/LICENSE.txt DESTINATION .)

    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_NAME kesru)
    set(CPACK_PACKAGE_FILE_NAME kesru-${PROJECT_VERSION}-win64)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/NormalizeZip.cmake)
    include(CPack)
    return()
endif()

# The manual pages and the changelog are installed compressed, as Debian
# wants them, by gzip -n: no name or time of its own in the header.
configure_file(${packaging_dir}/kestrune.1.in ${made_dir}/kestrune.1 @ONLY)
configure_file(${packaging_dir}/kesru.1.in ${made_dir}/kesru.1 @ONLY)
# The changelog's top entry is this version's, dated by the build's time.
file(STRINGS ${packaging_dir}/changelog.in changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^kestrune \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog.in starts with no entry for version ${PROJECT_VERSION}")
endif()
string(TIMESTAMP KESRU_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${packaging_dir}/changelog.in ${made_dir}/changelog @ONLY)
foreach(name kestrune.1 kesru.1 changelog)
    add_custom_command(OUTPUT ${made_dir}/${name}.gz
        COMMAND gzip -9nkf ${made_dir}/${name}
        DEPENDS ${made_dir}/${name}
        VERBATIM)
    list(APPEND compressed ${made_dir}/${name}.gz)
endforeach()
add_custom_target(kesru_compressed_docs ALL DEPENDS ${compressed})

# Debian's machine-readable copyright: the notice, from the first year to
# the build's, and the license, LICENSE's text below its notice.
string(TIMESTAMP build_year "%Y" UTC)
set(KESRU_COPYRIGHT_YEARS 2026)
if(build_year GREATER KESRU_COPYRIGHT_YEARS)
    string(APPEND KESRU_COPYRIGHT_YEARS "-${build_year}")
endif()
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "Permission is hereby granted" license_start)
string(SUBSTRING "${license}" ${license_start} -1 license)
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " KESRU_LICENSE_TEXT " ${license}")
configure_file(${packaging_dir}/copyright.in ${made_dir}/copyright @ONLY)

install(TARGETS kestrune RUNTIME DESTINATION bin)
install(FILES ${made_dir}/kestrune.1.gz DESTINATION share/man/man1)
install(FILES ${made_dir}/copyright ${made_dir}/changelog.gz DESTINATION share/doc/kestrune)

# Shell completions, where each shell looks for them: bash-completion and
# fish in each data folder (XDG_DATA_DIRS, ~/.local/share), zsh in its
# fpath, which has share/zsh/vendor-completions for Debian's packages (CPack
# installs with the prefix /usr) and /usr/local/share/zsh/site-functions.
set(completion_dir ${packaging_dir}/completion)
install(FILES ${completion_dir}/kestrune.bash DESTINATION share/bash-completion/completions
        RENAME kestrune)
install(FILES ${completion_dir}/kestrune.fish DESTINATION share/fish/vendor_completions.d)
file(CONFIGURE OUTPUT ${made_dir}/InstallZshCompletion.cmake @ONLY CONTENT [[
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(zsh_dir share/zsh/vendor-completions)
else()
    set(zsh_dir share/zsh/site-functions)
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${zsh_dir}" TYPE FILE
     FILES "@completion_dir@/_kestrune")
]])
install(SCRIPT ${made_dir}/InstallZshCompletion.cmake)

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
