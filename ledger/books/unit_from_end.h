// The unit word of an account file's last entry line, taken from the file's end: a booking without a unit
// of its own takes it, and a file of thousands of lines then needs no read of all of them for it.
#pragma once

#include "books/account_read.h"
#include "system/system_file.h"
#include "text/field_scan.h"
#include "text/line_reader.h"
#include "text/text_stream.h"

#include <cstddef>
#include <cstdint>

namespace ledger {

// How many bytes of the file's end are looked at.
inline constexpr std::size_t end_window = 4096;

enum class end_unit {
    file_too_short,  // the file is no longer than the window: nothing was read, the reader is as it was
    found,           // unit holds the last entry line's unit word
    not_certain,     // the window does not tell it: the caller reads all the lines (the reader was used)
    read_failed,     // errno says why
};

// Reads the last end_window bytes of the open account file and, from the first line that begins in them,
// its lines as a read of the whole file reads them (the same reader, from a line's start). The last entry
// line among them is the file's last: found. Not certain where no entry line begins there, or where the
// column head could stand among those lines (a "Haben" in them), since the head's lines are no entry
// lines. A Ctrl-Z in front of the window ends the text there, for a read of the whole file; the file then
// has text behind its first Ctrl-Z and takes no booking, whatever this gives.
end_unit unit_from_end(file_descriptor file, text_reader& reader, line_buffer& line, std::int16_t haben_column,
                       word& unit) noexcept;

}  // namespace ledger
