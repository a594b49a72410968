// The account files of the current folder taken together: every file whose name ends in ".hb", whatever
// account it is of, read as the closing reads an account file.
#pragma once

#include "text/line_reader.h"
#include "system/system_file.h"
#include "text/text_stream.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace ledger {

enum class folder_outcome { done, cannot_list, cannot_read };

// What stopped a look through the folder: the file that could not be read (empty when the folder itself
// could not be listed) and why.
struct folder_problem {
    std::array<char, 261> file_name{};
    std::size_t length = 0;
    system_error why = system_error::none;

    std::string_view name() const noexcept { return {file_name.data(), length}; }
};

// Stores into highest the highest Nummer of the entry lines that have one, behind the column head of
// every account file of the current folder (0 when there is none; a file without column head has no entry
// line; a folder, a FIFO or a device of such a name, and a link that points nowhere, are passed over). Reads with reader and line. On any other outcome than
// done, problem tells what stopped it.
folder_outcome find_highest_nummer(text_reader& reader, line_buffer& line, std::int32_t& highest,
                                   folder_problem& problem) noexcept;

}  // namespace ledger
