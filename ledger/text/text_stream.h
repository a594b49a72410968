// The text conventions of every file and standard stream of the books, in one place.
//
// Reading: a carriage return directly followed by a line feed is dropped, so that the line feed alone is
// read; a carriage return that is not followed by a line feed stays an ordinary character. The first
// Ctrl-Z (code 26) ends the input: neither it nor anything behind it is read. The end is sticky: once a
// reader has met the end of its file, a Ctrl-Z or a read error, every further read finds the end.
//
// Writing: every line feed is written as carriage return and line feed; no other byte is changed and
// nothing is added at the end of a file. A failed write is remembered (failed), never lost.
#pragma once

#include "system/system_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

inline constexpr char end_of_input_mark = 26;  // Ctrl-Z
inline constexpr std::size_t read_chunk_size = 64 * 1024;
inline constexpr std::size_t write_chunk_size = 16 * 1024;

// The line readers find line feeds a block of this many bytes at a time.
inline constexpr std::size_t line_feed_block_size = 64;
inline constexpr std::size_t no_line_feed_block = ~std::size_t{0};

struct text_reader {
    file_descriptor file = no_file;
    // The text, with room for a carriage return held back in front of a chunk, and behind the text at hand
    // up to the end of its last block of line_feed_block_size bytes: that room holds zeros.
    std::array<char, read_chunk_size + line_feed_block_size> buffer;
    std::size_t next = 0;   // first byte of buffer not yet taken
    std::size_t limit = 0;  // end of the converted text in buffer
    bool held_carriage_return = false;  // the last byte read was a CR; the next byte decides
    // buffer[next, limit) is cut at the first Ctrl-Z but its CR LF pairs are not made LF yet: the line
    // readers take such a pair as the one line feed it stands for (a pair never straddles two refills).
    bool unconverted = false;
    bool at_end = false;  // sticky: end of file, Ctrl-Z, or read error
    bool failed = false;  // a read error ended the input
    // The line feeds of the block of buffer that begins at line_feed_block (no_line_feed_block: none is
    // known), bit i for buffer[line_feed_block + i]; what the line readers found last.
    std::size_t line_feed_block = no_line_feed_block;
    std::uint64_t line_feed_bits = 0;
    // The buffer holds the last of the input (a Ctrl-Z ended it, or the end of the file was found already):
    // nothing more is read from the file.
    bool input_complete = false;
    bool mark_found = false;        // a Ctrl-Z ended the text
    bool text_behind_mark = false;  // bytes follow that Ctrl-Z in what was read of the file
    // The file's length at its regular-file check (unknown_length where none told it) and the bytes read
    // of it so far: a read that stops short at that length ends the input without a read of 0 bytes.
    std::uint64_t length = unknown_length;
    std::uint64_t taken = 0;
};

// The end of the last block of line_feed_block_size bytes that the text at hand reaches into: up to there
// the bytes behind the text are zeros, so that a reader may load whole blocks.
constexpr std::size_t end_of_sealed_text(const text_reader& reader) noexcept
{
    return (reader.limit + line_feed_block_size - 1) / line_feed_block_size * line_feed_block_size;
}

// Starts reading the open file. The reader owns the file from here on.
void start_reading(text_reader& reader, file_descriptor file) noexcept;

enum class open_result { opened, missing, is_folder, not_regular, unreadable };

// Opens the file of that name for reading and takes its first bytes. A folder does not open as a file,
// nor does anything else that is no regular file (not_regular: a FIFO, a device, a socket).
// missing: no file of that name (also a link that points nowhere); unreadable: there may be one, but the
// system would not open it (errno says why).
open_result open_text_file(text_reader& reader, const char* name) noexcept;

// Starts reading a file that open_files_at_once opened (or did not open), as open_text_file does after
// its open: the same outcome, the same text, the same errno where the file did not open.
open_result start_reading_opened(text_reader& reader, const file_opening& opening) noexcept;

// Whether anything stands behind the Ctrl-Z that ended the reader's text (nothing when no Ctrl-Z ended it):
// what was read already tells, else one more read of the file. A read error counts as nothing behind.
bool has_text_behind_mark(text_reader& reader) noexcept;

// Closes the reader's file (not standard input) and makes the reader empty.
void close_text_file(text_reader& reader) noexcept;

// Makes the reader empty and gives its file, open, to the caller (no_file when it had none).
file_descriptor release_text_file(text_reader& reader) noexcept;

// Makes text available in reader.buffer[reader.next, reader.limit) when none is left there, its CR LF
// pairs made LF. Gives false at the end of the input (then reader.at_end holds).
bool refill(text_reader& reader) noexcept;

// The same, for the line readers: the text may be left unconverted (reader.unconverted tells), which
// saves moving every line by a byte.
bool refill_unconverted(text_reader& reader) noexcept;

struct text_writer {
    file_descriptor file = no_file;
    std::array<char, write_chunk_size> buffer;
    std::size_t used = 0;
    bool failed = false;  // a write or the close failed: the file does not hold what was written to it
};

// Starts writing to the open file. The writer owns the file from here on.
void start_writing(text_writer& writer, file_descriptor file) noexcept;

// Writes text, every line feed as carriage return and line feed.
void write_text(text_writer& writer, std::string_view text) noexcept;

// Writes count blanks.
void write_blanks(text_writer& writer, std::size_t count) noexcept;

// Hands the buffered bytes to the file.
void flush_text(text_writer& writer) noexcept;

// Writes out what is buffered and closes the file. Gives false when any write or the close failed.
bool close_text_file(text_writer& writer) noexcept;

}  // namespace ledger
