#include "text/line_reader.h"

#include <cstring>

namespace ledger {

namespace {

using line_reading::find_line_end;
using line_reading::line_end;

// Moves text from the reader into line until a line feed has been taken or keep characters are in it.
// Gives true when the line feed was taken (it is in the line, and counted).
bool take_until_line_feed(text_reader& reader, line_buffer& line, std::size_t keep, bool& took_any)
{
    while (line.length < keep && refill_unconverted(reader)) {
        took_any = true;
        line_end end = find_line_end(reader, keep - line.length);
        std::memcpy(line.text.data() + line.length, reader.buffer.data() + reader.next, end.characters);
        line.length += end.characters;
        reader.next += end.bytes;
        if (end.line_feed) {
            line.text[line.length - 1] = '\n';
            return true;
        }
    }
    return false;
}

// Drops the rest of an overlong line, its line feed included.
void skip_rest_of_line(text_reader& reader)
{
    while (refill_unconverted(reader)) {
        const char* from = reader.buffer.data() + reader.next;
        std::size_t available = reader.limit - reader.next;
        const void* line_feed = std::memchr(from, '\n', available);
        if (line_feed != nullptr) {
            reader.next += static_cast<std::size_t>(static_cast<const char*>(line_feed) - from) + 1;
            return;
        }
        reader.next = reader.limit;
    }
}

}  // namespace

bool read_whole_line(text_reader& reader, line_buffer& line) noexcept
{
    line.length = 0;
    bool took_any = false;
    if (take_until_line_feed(reader, line, max_whole_line, took_any))
        --line.length;
    else if (line.length == max_whole_line)
        skip_rest_of_line(reader);
    if (reader.failed) {
        line.length = 0;
        took_any = false;
    }
    line.text[line.length] = '\0';
    return took_any;
}

bool peek_whole_line(const text_reader& reader, std::size_t& offset, std::string_view& line) noexcept
{
    if (offset >= reader.limit)
        return false;
    const char* from = reader.buffer.data() + offset;
    const void* line_feed = std::memchr(from, '\n', reader.limit - offset);
    if (line_feed == nullptr)
        return false;  // the line goes on behind the text at hand
    std::size_t length = static_cast<std::size_t>(static_cast<const char*>(line_feed) - from);
    offset += length + 1;
    if (reader.unconverted && length > 0 && from[length - 1] == '\r')
        --length;  // a CR LF pair is the one line feed
    line = {from, length < max_whole_line ? length : max_whole_line};
    return true;
}

std::size_t read_bounded_line(text_reader& reader, line_buffer& line) noexcept
{
    line.length = 0;
    bool took_any = false;
    take_until_line_feed(reader, line, max_bounded_read, took_any);
    if (reader.failed)
        line.length = 0;
    line.text[line.length] = '\0';
    return line.length;
}

}  // namespace ledger
