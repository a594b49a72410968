#include "line_reader.h"

#include <cstring>

namespace ledger {

namespace {

// Where the text at hand is unconverted, a CR LF pair counts as the one line feed it stands for: the search
// for the line feed looks a byte further than the room, and the pair is taken as LF.
struct line_end {
    std::size_t bytes = 0;       // bytes of the buffer that the piece takes
    std::size_t characters = 0;  // characters it gives (one fewer when it ends in a CR LF pair)
    bool line_feed = false;      // the piece ends with the line feed
};

line_end find_line_end(const text_reader& reader, std::size_t room)
{
    const char* from = reader.buffer.data() + reader.next;
    std::size_t available = reader.limit - reader.next;
    std::size_t extra = reader.unconverted ? 1 : 0;
    std::size_t window = available < room + extra ? available : room + extra;
    if (const void* found = std::memchr(from, '\n', window)) {
        std::size_t bytes = static_cast<std::size_t>(static_cast<const char*>(found) - from) + 1;
        std::size_t pair = reader.unconverted && bytes >= 2 && from[bytes - 2] == '\r' ? 1 : 0;
        if (bytes - pair <= room)
            return {bytes, bytes - pair, true};
    }
    // No line feed within the room (a carriage return in it is an ordinary one: a pair would have been found).
    std::size_t bytes = available < room ? available : room;
    return {bytes, bytes, false};
}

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
    std::size_t available = reader.limit - reader.next;
    line_end end = find_line_end(reader, max_bounded_read);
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
