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

# With BOOKS_STATIC_PROGRAMS the C library is linked in too: a run then maps no shared library at all and
# relocates nothing, which takes about half a millisecond of processor time off every start (a booking
# takes about 1.0 instead of 1.6 ms of it). The price is the one named above: the programs miss the
# system's updates of the C library until they are built again. The release build, which is built for
# speed, takes it; the Debian package, built from the dev build, does not.
option(BOOKS_STATIC_PROGRAMS "Link the programs wholly static, the C library included (not with the sanitizers)" OFF)
if(BOOKS_STATIC_PROGRAMS)
    if(CMAKE_CXX_FLAGS MATCHES "sanitize")
        message(FATAL_ERROR "BOOKS_STATIC_PROGRAMS cannot be used with the sanitizers")
    endif()
    target_link_options(books_program INTERFACE -static)
endif()
