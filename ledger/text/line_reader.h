// The two kinds of line reading of the books.
//
// A whole line (a chart line) is the text up to the next line feed, without it; it holds at most 255
// characters, and the rest of a longer line, up to its line feed, is dropped. A bounded line (an account
// file line) is the text up to and including the next line feed, but no more than 254 characters: a
// longer line comes as several reads, each a line of its own. A read that is cut short by a read error
// yields no line: the characters taken before the error are dropped.
#pragma once

#include "text/text_stream.h"
#include "system/fast_paths.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ledger {

inline constexpr std::size_t max_whole_line = 255;
inline constexpr std::size_t max_bounded_read = 254;

// The one line buffer of a program: 256 bytes, room for a line of at most 255 characters and a zero byte
// behind it. read_whole_line and read_bounded_line end what they store with that zero byte; a line read in
// place (read_bounded_line_in_place) may leave the buffer as it was.
struct line_buffer {
    std::array<char, max_whole_line + 1> text{};
    std::size_t length = 0;

    std::string_view view() const noexcept { return {text.data(), length}; }
};

// Reads a whole line into line, without its line feed. Gives false when the input is at its end before
// a single character was taken; an empty line ("\n") gives true with length 0.
bool read_whole_line(text_reader& reader, line_buffer& line) noexcept;

// Looks at the whole line that begins at offset in the reader's buffer, without taking it: gives false when
// its line feed is not at hand there. Else stores the line as read_whole_line would give it (without its
// line feed, at most max_whole_line characters) and moves offset behind its line feed.
bool peek_whole_line(const text_reader& reader, std::size_t& offset, std::string_view& line) noexcept;

// Reads a bounded line into line, with its line feed when one was taken. Gives the number of characters
// read, 0 when there is no line. "254 characters and a line feed" gives 254, and the next read gives 1.
std::size_t read_bounded_line(text_reader& reader, line_buffer& line) noexcept;

// Reads a bounded line as read_bounded_line does, the same characters, but leaves it where it lies when the
// reader's buffer holds it whole: the view points into the reader's buffer, or into line when the line had
// to be gathered across a refill (then line holds it as read_bounded_line leaves it). Empty when there is
// no line. The view holds until the next read from reader or into line.
inline std::string_view read_bounded_line_in_place(text_reader& reader, line_buffer& line) noexcept;

// How the line readers find the end of a line, here so that the read in place can be taken inline in the
// loop that reads an account file.
namespace line_reading {

// The line feeds among the line_feed_block_size bytes from block on, bit i for block[i].
inline std::uint64_t line_feeds_in_block(const char* block) noexcept
{
#if defined(__SSE2__)
    const __m128i line_feed = _mm_set1_epi8('\n');
    std::uint64_t bits = 0;
    for (int part = 0; part < 4; ++part) {
        __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, line_feed)));
        bits |= static_cast<std::uint64_t>(found) << (16 * part);
    }
    return bits;
#else
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < line_feed_block_size; ++i)
        bits |= static_cast<std::uint64_t>(block[i] == '\n') << i;
    return bits;
#endif
}

// The offset in reader.buffer of the first line feed in [from, from + window), or no_line_feed_block.
// A whole block is looked at once and kept: the next line of a block finds its end without looking again.
inline std::size_t find_line_feed(text_reader& reader, std::size_t from, std::size_t window) noexcept
{
    const std::size_t end = from + window;
    std::size_t block = from - from % line_feed_block_size;
    std::uint64_t bits = block == reader.line_feed_block ? reader.line_feed_bits
                                                         : line_feeds_in_block(reader.buffer.data() + block);
    bits &= ~std::uint64_t{0} << (from - block);
    while (bits == 0 && block + line_feed_block_size < end) {
        block += line_feed_block_size;
        bits = line_feeds_in_block(reader.buffer.data() + block);
    }
    reader.line_feed_block = block;
    reader.line_feed_bits = bits;
    if (bits == 0)
        return no_line_feed_block;
    std::size_t found = block + static_cast<std::size_t>(std::countr_zero(bits));
    return found < end ? found : no_line_feed_block;
}

// Where the text at hand is unconverted, a CR LF pair counts as the one line feed it stands for: the search
// for the line feed looks a byte further than the room, and the pair is taken as LF.
struct line_end {
    std::size_t bytes = 0;       // bytes of the buffer that the piece takes
    std::size_t characters = 0;  // characters it gives (one fewer when it ends in a CR LF pair)
    bool line_feed = false;      // the piece ends with the line feed
};

inline line_end find_line_end(text_reader& reader, std::size_t room) noexcept
{
    const char* from = reader.buffer.data() + reader.next;
    std::size_t available = reader.limit - reader.next;
    std::size_t extra = reader.unconverted ? 1 : 0;
    std::size_t window = available < room + extra ? available : room + extra;
    if (std::size_t found = find_line_feed(reader, reader.next, window); found != no_line_feed_block) {
        std::size_t bytes = found - reader.next + 1;
        std::size_t pair = reader.unconverted && bytes >= 2 && from[bytes - 2] == '\r' ? 1 : 0;
        if (bytes - pair <= room)
            return {bytes, bytes - pair, true};
    }
    // No line feed within the room (a carriage return in it is an ordinary one: a pair would have been found).
    std::size_t bytes = available < room ? available : room;
    return {bytes, bytes, false};
}

}  // namespace line_reading

inline std::string_view read_bounded_line_in_place(text_reader& reader, line_buffer& line) noexcept
{
    if constexpr (!fast_paths) {
        read_bounded_line(reader, line);
        return line.view();
    }
    std::size_t available = reader.limit - reader.next;
    line_reading::line_end end = line_reading::find_line_end(reader, max_bounded_read);
    if (!end.line_feed && end.bytes == available && !(available > max_bounded_read)) {
        // The line may go on behind the text at hand (or there is none at hand): the general read.
        read_bounded_line(reader, line);
        return line.view();
    }
    char* from = reader.buffer.data() + reader.next;
    if (end.line_feed)
        from[end.characters - 1] = '\n';  // a CR LF pair becomes its line feed where it lies
    reader.next += end.bytes;
    return {from, end.characters};
}

}  // namespace ledger
