# The Debian package of the kit: every program and manual page that cmake --install puts in place, with
# the copyright file and the changelog that Debian asks for.
#   cmake --preset release && cmake --build --preset release && (cd build/release && cpack -G DEB)
# The package's version and maintainer come from the latest entry of cmake/debian/changelog, whose version
# must be that of project(); its copyright file is made from LICENSE.
set(CPACK_PACKAGE_NAME "buchhaltung")

file(READ ${CMAKE_CURRENT_LIST_DIR}/debian/changelog changelog)
if(NOT changelog MATCHES "^${CPACK_PACKAGE_NAME} \\(([^)]+)\\) [^\n]*\n.*\n -- ([^\n]+ <[^\n>]+>)  ")
    message(FATAL_ERROR "cmake/debian/changelog: no entry of ${CPACK_PACKAGE_NAME} with a maintainer line first")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "cmake/debian/changelog: the latest entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
set(CPACK_PACKAGE_CONTACT "${CMAKE_MATCH_2}")

file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE: not the MIT License with one copyright line")
endif()
set(license_holder "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" license_terms "${CMAKE_MATCH_2}")  # in a field, an empty line is a lone point
string(REPLACE "\n" "\n " license_terms " ${license_terms}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${PROJECT_BINARY_DIR}/package/copyright @ONLY)

set(CPACK_PACKAGE_VENDOR "Books")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A small double-entry bookkeeping kit that keeps the books as plain text
files, one file per account: it sets the books up from a chart of accounts,
enters each booking into both of its accounts at once, checks the books
before the closing (the trial balance and every line at fault), closes them
into the balance sheet (Bilanz) and the income statement (GuV), and opens
the next year's books from this year's closing. The programs and their
manual pages speak German. The standard chart of accounts SKR04 comes with
it, ready to set books up from, and an example year as documentation.")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/finish_package.cmake)
set(CPACK_BOOKS_COPYRIGHT ${PROJECT_BINARY_DIR}/package/copyright)
set(CPACK_BOOKS_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
# The package's dependencies from the libraries the programs link.
find_program(BOOKS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BOOKS_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()
include(CPack)

# A build whose programs are wholly static (BOOKS_STATIC_PROGRAMS, the release build's speed) is no build
# to package: Debian wants the C library shared. Its package is not tested; the dev build's is.
if(BOOKS_BUILD_TESTS AND NOT BOOKS_STATIC_PROGRAMS)
    # The package built from this build folder holds what cmake --install gives, and lintian finds no
    # error and no warning in it (skipped where dpkg-deb or lintian is missing).
    add_test(NAME package
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package_test.sh ${CMAKE_CPACK_COMMAND} ${CMAKE_COMMAND}
                     ${PROJECT_BINARY_DIR})
    set_tests_properties(package PROPERTIES SKIP_RETURN_CODE 77)
endif()
