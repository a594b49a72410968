# The warning flags of every target of the project, defined once.
add_library(books_warnings INTERFACE)
target_compile_options(books_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
