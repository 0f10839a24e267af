# Includes name a header by its folder from the top of the tree
# ("core/Link.h"), but the top of the tree is no include directory: each
# folder's headers are reached through a staging directory in the build tree
# that holds one symbolic link, named as the folder, to the folder. Only the
# folder's own targets put that directory on their include path (PUBLIC, so
# what links them sees it too), so a target sees the headers of what it
# links and no others, and an include that reaches across fails to compile.

# The staging directory that shows the source folder <folder> (relative to
# the top of the tree) under its own name, made if need be.
function(kesru_header_root folder out_var)
    set(root ${CMAKE_BINARY_DIR}/headers/${folder})
    set(link ${root}/${folder})
    if(NOT IS_SYMLINK ${link})
        get_filename_component(parent ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
    endif()
    set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# kesru_headers(<target>... [FOLDER <folder>]): gives the targets the headers
# of the current source folder (or of <folder>): to everything that links a
# library, to an executable alone.
function(kesru_headers)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" FOLDER "")
    if(arg_FOLDER)
        set(folder ${arg_FOLDER})
    else()
        file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    kesru_header_root(${folder} root)
    foreach(target ${arg_UNPARSED_ARGUMENTS})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_include_directories(${target} PRIVATE ${root})
        elseif(type STREQUAL "INTERFACE_LIBRARY")
            target_include_directories(${target} INTERFACE ${root})
        else()
            target_include_directories(${target} PUBLIC ${root})
        endif()
    endforeach()
endfunction()
