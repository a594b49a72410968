# The warning flags of every target of the project, defined once.
add_library(books_warnings INTERFACE)
target_compile_options(books_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
# g++ 12 at -O3 warns of overlapping copies inside std::string's own inlined code (a known false positive
# of -Wrestrict), which breaks the optimised build of the tests and fuzz targets.
target_compile_options(books_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
