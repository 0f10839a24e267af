# The project's version (project() in the top CMakeLists) as a header for the
# code and the resource scripts: kesru_version carries it to whoever links it.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/version/KesruVersion.h @ONLY CONTENT [[
#pragma once
// Made by cmake/Version.cmake from the project's version.
#define KESRU_VERSION "@PROJECT_VERSION@"
#define KESRU_VERSION_MAJOR @PROJECT_VERSION_MAJOR@
#define KESRU_VERSION_MINOR @PROJECT_VERSION_MINOR@
]])
add_library(kesru_version INTERFACE)
target_include_directories(kesru_version INTERFACE ${CMAKE_BINARY_DIR}/version)

# A resource script that includes resources/version.rc. windres reports no
# included files to the build, so they are named here to rebuild it when the
# version changes. Call it from the folder whose target compiles the script.
function(kesru_version_resource script)
    set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS
        ${CMAKE_SOURCE_DIR}/resources/version.rc ${CMAKE_BINARY_DIR}/version/KesruVersion.h)
    kesru_header_root(resources root)
    set_property(SOURCE ${script} APPEND PROPERTY INCLUDE_DIRECTORIES ${root})
endfunction()
