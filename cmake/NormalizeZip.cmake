# Run by CPack once it has made the Windows archive. CPack stores the files
# in the order the file system lists them, with the packer's user and group
# and a local time; strip-nondeterminism (Debian's tool for this) rewrites
# the archive with its members in name order, owned by no one, dated by the
# build's time in UTC, without compressing anything again.
foreach(package ${CPACK_PACKAGE_FILES})
    execute_process(
        COMMAND strip-nondeterminism --type zip --timestamp $ENV{SOURCE_DATE_EPOCH} ${package}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "strip-nondeterminism could not rewrite ${package} (scripts/install-deps installs it)")
    endif()
endforeach()
