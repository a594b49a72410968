// The one place where the books meet the operating system: files are opened by their name alone, in the
// current folder, always in binary mode, so that the text conventions (CR LF, Ctrl-Z) are applied by the
// ledger layer itself and a Linux and a Windows build read and write the same bytes. The test build routes
// every call that opens, reads, writes, closes or removes a file through the seam of system_seam.h.
#pragma once

#include <cstddef>

namespace ledger {

using file_descriptor = int;
inline constexpr file_descriptor no_file = -1;

// Opens an existing file for reading. Gives no_file when it does not open.
file_descriptor open_for_reading(const char* name) noexcept;

// Creates a file for writing, or empties the file of that name. Gives no_file when it cannot.
file_descriptor create_or_empty(const char* name) noexcept;

enum class create_outcome { created, name_taken, failed };

// Creates a new file for writing, exclusively: the create fails with name_taken when anything of that name
// exists (a file, a folder, a symbolic link, also one that points nowhere), and it never follows a link.
// Stores the descriptor into file only when the outcome is created.
create_outcome create_new(const char* name, file_descriptor& file) noexcept;

enum class read_outcome { data, end, is_folder, error };

// Reads at most capacity bytes. Stores the count into got (0 unless the outcome is data).
read_outcome read_some(file_descriptor file, char* into, std::size_t capacity, std::size_t& got) noexcept;

// Writes all size bytes, or gives false.
bool write_all(file_descriptor file, const char* bytes, std::size_t size) noexcept;

// Closes the file. Gives false when the close reports an error (a delayed write that failed); an
// interrupted close has closed the file and is no error.
bool close_file(file_descriptor file) noexcept;

// Removes the file of that name (again when the removal is interrupted). Gives false when it stays.
bool remove_file(const char* name) noexcept;

// Gives true when the file is a terminal (a user typing).
bool is_terminal(file_descriptor file) noexcept;

inline constexpr file_descriptor standard_input = 0;
inline constexpr file_descriptor standard_output = 1;
inline constexpr file_descriptor standard_error = 2;

// Readies the three standard streams before a program opens any file: a standard stream that the caller
// left closed gets a descriptor that reads nothing and takes no write (so that no file of the books can
// take its number and receive the messages), and all three are put into binary mode where the platform
// distinguishes text mode.
void prepare_standard_streams() noexcept;

}  // namespace ledger
