// The two kinds of line reading of the books.
//
// A whole line (a chart line) is the text up to the next line feed, without it; it holds at most 255
// characters, and the rest of a longer line, up to its line feed, is dropped. A bounded line (an account
// file line) is the text up to and including the next line feed, but no more than 254 characters: a
// longer line comes as several reads, each a line of its own. A read that is cut short by a read error
// yields no line: the characters taken before the error are dropped.
#pragma once

#include "text_stream.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace ledger {

inline constexpr std::size_t max_whole_line = 255;
inline constexpr std::size_t max_bounded_read = 254;

// The one line buffer of a program: 256 bytes, a line and its terminating zero.
struct line_buffer {
    std::array<char, max_whole_line + 1> text{};
    std::size_t length = 0;

    std::string_view view() const noexcept { return {text.data(), length}; }
};

// Reads a whole line into line, without its line feed. Gives false when the input is at its end before
// a single character was taken; an empty line ("\n") gives true with length 0.
bool read_whole_line(text_reader& reader, line_buffer& line) noexcept;

// Reads a bounded line into line, with its line feed when one was taken. Gives the number of characters
// read, 0 when there is no line. "254 characters and a line feed" gives 254, and the next read gives 1.
std::size_t read_bounded_line(text_reader& reader, line_buffer& line) noexcept;

// Reads a bounded line as read_bounded_line does, the same characters, but leaves it where it lies when the
// reader's buffer holds it whole: the view points into the reader's buffer, or into line when the line had
// to be gathered across a refill (then line holds it as read_bounded_line leaves it). Empty when there is
// no line. The view holds until the next read from reader or into line.
std::string_view read_bounded_line_in_place(text_reader& reader, line_buffer& line) noexcept;

}  // namespace ledger
