#include "line_reader.h"

#include <cstring>

namespace ledger {

namespace {

// Moves text from the reader into line until a line feed has been taken or keep characters are in it.
// Gives true when the line feed was taken (it is in the line, and counted).
bool take_until_line_feed(text_reader& reader, line_buffer& line, std::size_t keep, bool& took_any)
{
    while (line.length < keep && refill(reader)) {
        took_any = true;
        const char* from = reader.buffer.data() + reader.next;
        std::size_t available = reader.limit - reader.next;
        std::size_t room = keep - line.length;
        std::size_t span = available < room ? available : room;
        const void* line_feed = std::memchr(from, '\n', span);
        if (line_feed != nullptr)
            span = static_cast<std::size_t>(static_cast<const char*>(line_feed) - from) + 1;
        std::memcpy(line.text.data() + line.length, from, span);
        line.length += span;
        reader.next += span;
        if (line_feed != nullptr)
            return true;
    }
    return false;
}

// Drops the rest of an overlong line, its line feed included.
void skip_rest_of_line(text_reader& reader)
{
    while (refill(reader)) {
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

std::string_view read_bounded_line_in_place(text_reader& reader, line_buffer& line) noexcept
{
    const char* from = reader.buffer.data() + reader.next;
    std::size_t available = reader.limit - reader.next;
    std::size_t span = available < max_bounded_read ? available : max_bounded_read;
    if (const void* line_feed = std::memchr(from, '\n', span)) {
        span = static_cast<std::size_t>(static_cast<const char*>(line_feed) - from) + 1;
    } else if (span < max_bounded_read) {
        // The line goes on behind the text at hand (or there is none at hand): the general read.
        read_bounded_line(reader, line);
        return line.view();
    }
    reader.next += span;
    return {from, span};
}

}  // namespace ledger
