// Where new lines go in an account file, and the bytes that put one there (the booking record of
// journal/booking_record.h writes them, and puts the file back when they must come out again).
//
// A reader takes an account file's text up to its first Ctrl-Z. New lines go behind that text, and behind
// a line end: where the last line has none, CR LF comes first. Where the file's only Ctrl-Z is its last
// byte, the new lines go in front of it and the Ctrl-Z is written again behind them, so that it stays
// last. A file with anything behind its first Ctrl-Z takes no new line: what stands there is the user's,
// and no reader would see a line put in front of it or behind it in the same way.
#pragma once

#include "system/system_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// The most bytes that one appended line takes: a line end in front, a line of at most max_appended_line
// characters and its line end, and the Ctrl-Z written again.
inline constexpr std::size_t max_appended_line = 256;
inline constexpr std::size_t max_appended_bytes = 2 + max_appended_line + 2 + 1;

// The bytes that appending one line writes from point.offset on, to the file's new end, and the bytes
// they write over there (the final Ctrl-Z, or none).
struct appended_bytes {
    std::array<char, max_appended_bytes> bytes{};
    std::size_t length = 0;
    std::string_view written_over;

    std::string_view view() const noexcept { return {bytes.data(), length}; }
};

// Plans the append of line (one line, given without its line end) at point: the CR LF that the last line
// lacks, the line and its CR LF, and the Ctrl-Z again where it was kept. Gives false for a line longer
// than max_appended_line.
bool plan_append(const append_point& point, std::string_view line, appended_bytes& into) noexcept;

}  // namespace ledger
