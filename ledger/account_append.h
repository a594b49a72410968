// Where new lines go in an account file, and how the file is put back when they must come out again.
//
// A reader takes an account file's text up to its first Ctrl-Z. New lines go behind that text, and behind
// a line end: where the last line has none, CR LF comes first. Where the file's only Ctrl-Z is its last
// byte, the new lines go in front of it and the Ctrl-Z is written again behind them, so that it stays
// last. A file with anything behind its first Ctrl-Z takes no new line: what stands there is the user's,
// and no reader would see a line put in front of it or behind it in the same way.
#pragma once

#include "system_file.h"
#include "text_stream.h"

#include <cstdint>

namespace ledger {

struct append_point {
    std::uint64_t old_length = 0;  // the file's length before the append
    std::uint64_t offset = 0;      // where the new bytes begin: the old length, or the place of the Ctrl-Z
    bool add_line_end = false;     // the text's last line has no line end
    bool keep_mark = false;        // a Ctrl-Z is the last byte and is written again behind the new lines
};

enum class append_outcome { ready, text_behind_mark, read_failed };

// Reads the open file from its start and finds where new lines go. point is filled only when ready.
append_outcome find_append_point(file_descriptor file, append_point& point) noexcept;

// Moves to the point and starts writer on file there, with the line end that the last line lacks.
// Gives false when the file cannot be moved to the point.
bool start_appending(text_writer& writer, file_descriptor file, const append_point& point) noexcept;

// Writes the Ctrl-Z again where it was kept, hands everything to the file and writes it through to the
// disk. Gives false when any of it failed (last_system_error tells why); the file may then hold a part.
bool finish_appending(text_writer& writer, const append_point& point) noexcept;

// Puts the file back as it was before the append: its old length, and the Ctrl-Z that the new lines were
// written over, written through to the disk. Gives false when that failed.
bool cut_back(file_descriptor file, const append_point& point) noexcept;

}  // namespace ledger
