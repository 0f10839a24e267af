# The front end's own compile options, set on each of its targets (PRIVATE,
# so the tool and the tests that link them keep exceptions and RTTI) rather
# than around add_subdirectory calls, so they hold whatever order folders are
# added in.
function(kesru_front_end)
    foreach(target ${ARGN})
        # The front end is written without exceptions: it throws none and
        # catches none, so its functions need no unwinding code (which also
        # keeps kesru.exe small).
        target_compile_options(${target} PRIVATE -fno-exceptions)
        if(WIN32)
            # kesru.exe is linked with link-time optimisation
            # (shell/CMakeLists.txt): the linker alone keeps every function
            # that has unwind data, used or not, and each object keeps its own
            # copies of the templates it inlined. The objects carry ordinary
            # code too, so the tests link them as before. Nor is run-time type
            # information made, which the front end never asks for. (Natively
            # the tests' own classes derived from the model's need it from the
            # object that defines their base's first virtual function.)
            target_compile_options(${target} PRIVATE -fno-rtti -flto -ffat-lto-objects)
            # Every function-local static of the front end is first reached on
            # the window thread, so none needs a thread-safe guard; the guards
            # would bring in the whole POSIX thread library. (The tool works
            # on several threads and keeps them.)
            target_compile_options(${target} PRIVATE -fno-threadsafe-statics)
        endif()
    endforeach()
endfunction()
