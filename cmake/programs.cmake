# How the kit's programs are linked, defined once: every program links books_program.
#
# With BOOKS_STATIC_PROGRAMS the programs are linked fully static (the C and C++ runtimes included), so a
# run starts without the dynamic loader and without relocating the C++ runtime: for a small firm's books
# that start is a good part of the whole run. The sanitizer runtimes cannot be linked so, hence the option
# is refused in a sanitizer build. Windows builds are static already (cmake/mingw-w64.cmake).
option(BOOKS_STATIC_PROGRAMS "Link the programs fully static (not with the sanitizers)" OFF)
add_library(books_program INTERFACE)
if(BOOKS_STATIC_PROGRAMS)
    if(CMAKE_CXX_FLAGS MATCHES "sanitize")
        message(FATAL_ERROR "BOOKS_STATIC_PROGRAMS cannot be used with the sanitizers")
    endif()
    target_link_options(books_program INTERFACE -static)
endif()
