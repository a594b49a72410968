# The Debian package of the kit: both programs and their manual pages, as cmake --install puts them.
#   cmake --preset release && cmake --build --preset release && (cd build/release && cpack -G DEB)
set(CPACK_PACKAGE_NAME "buchhaltung")
set(CPACK_PACKAGE_VENDOR "Books")
set(CPACK_PACKAGE_CONTACT "Books-Projekt <books@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}: konten and abschluss")
set(CPACK_PACKAGE_DESCRIPTION
    "A small double-entry bookkeeping kit that keeps the books as plain text
files, one file per account. konten sets the books up from a chart of
accounts; abschluss closes them into the balance sheet (Bilanz) and the
income statement (GuV) and prints the profit. pruefen checks them before
the closing: the trial balance (Summen- und Saldenliste) and every line at
fault. The programs and their manual pages speak German.")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The version comes from project(); the package's dependencies from the libraries the programs link.
find_program(BOOKS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BOOKS_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()
include(CPack)
