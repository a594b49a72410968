# How the kit's programs are linked, defined once: every program links books_program.
#
# With BOOKS_STATIC_RUNTIME the programs carry the C++ runtime and libgcc inside them, so a run neither
# loads nor relocates libstdc++: for a small firm's books that start is a good part of the whole run. The C
# library stays shared, as Debian wants of a packaged program (a fully static binary is an error to
# lintian, and would miss the system's security updates of the C library). The sanitizer runtimes need
# the shared runtime, hence the option is refused in a sanitizer build. Windows builds are static already
# (cmake/mingw-w64.cmake).
option(BOOKS_STATIC_RUNTIME "Link the C++ runtime into the programs (not with the sanitizers)" OFF)
add_library(books_program INTERFACE)
if(BOOKS_STATIC_RUNTIME)
    if(CMAKE_CXX_FLAGS MATCHES "sanitize")
        message(FATAL_ERROR "BOOKS_STATIC_RUNTIME cannot be used with the sanitizers")
    endif()
    target_link_options(books_program INTERFACE -static-libstdc++ -static-libgcc)
endif()
