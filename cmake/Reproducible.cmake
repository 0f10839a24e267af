# One commit builds into the same bytes wherever and whenever it is built
# (reproducible-builds.org): the executables and the packages of two clones,
# built on two days, are identical, so that anyone can check a download
# against a build of the source.

# The one time the outputs carry (the packages' file times, the changelog's
# date, the copyright's year): SOURCE_DATE_EPOCH when the builder sets it,
# otherwise the last commit's time. A tree without its history (an unpacked
# source archive) falls back on the time of this project's top CMakeLists,
# which unpacking keeps.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(KESRU_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE KESRU_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE git_status ERROR_QUIET)
    if(NOT git_status EQUAL 0 OR KESRU_SOURCE_DATE_EPOCH STREQUAL "")
        file(TIMESTAMP ${CMAKE_SOURCE_DIR}/CMakeLists.txt KESRU_SOURCE_DATE_EPOCH "%s" UTC)
        message(STATUS "No commit to date the build by: using the time of CMakeLists.txt")
    endif()
endif()
if(NOT KESRU_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not \"${KESRU_SOURCE_DATE_EPOCH}\"")
endif()

# The rest of the configuration takes that time too: string(TIMESTAMP) reads
# SOURCE_DATE_EPOCH in place of the clock.
set(ENV{SOURCE_DATE_EPOCH} ${KESRU_SOURCE_DATE_EPOCH})

# The clone's folder stays out of the objects: the debug information and the
# build id of the native kestrune, and any file name the code prints. The
# build folders sit inside the source tree, so one mapping covers both.
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>)

if(WIN32)
    # The linker otherwise stamps each executable with the time it was linked.
    add_link_options(-Wl,--no-insert-timestamp)
endif()
