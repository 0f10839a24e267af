# What the native build installs: `cmake --install` puts the tool and its
# manual page in place and, when the Windows build has made the front end,
# the front end with its Wine launcher, desktop entry and icons.
if(WIN32)
    return()
endif()
set(packaging_dir ${CMAKE_SOURCE_DIR}/packaging)
set(made_dir ${CMAKE_BINARY_DIR}/packaging)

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
