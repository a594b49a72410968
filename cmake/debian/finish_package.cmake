# Run by CPack in the package's staging folder, after the install and before the package is made, so that
# the package is what Debian asks for while cmake --install keeps giving plain files: every manual page
# compressed with gzip -9n, and the copyright file and the changelog (compressed too) in the package's
# documentation folder. It knows no program by name: whatever the project installs is packaged.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

function(compress file)
    execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip -9n ${file} failed (${status})")
    endif()
endfunction()

file(GLOB_RECURSE pages LIST_DIRECTORIES false "${root}/share/man/*")
foreach(page ${pages})
    if(NOT page MATCHES "\\.gz$")
        compress("${page}")
    endif()
endforeach()

set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${root}/share/doc" "${doc}")
file(CHMOD "${root}/share/doc" "${doc}"
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE "${CPACK_BOOKS_COPYRIGHT}" "${doc}/copyright" RESULT copied)
file(COPY_FILE "${CPACK_BOOKS_CHANGELOG}" "${doc}/changelog" RESULT copied_too)
if(NOT copied EQUAL 0 OR NOT copied_too EQUAL 0)
    message(FATAL_ERROR "cannot copy the copyright file or the changelog into ${doc}")
endif()
file(CHMOD "${doc}/copyright" "${doc}/changelog" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
compress("${doc}/changelog")
