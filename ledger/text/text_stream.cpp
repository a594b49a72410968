#include "text/text_stream.h"

#include <cerrno>
#include <cstring>

namespace ledger {

namespace {

// Cuts the raw bytes buffer[0, size) at the first Ctrl-Z. A carriage return at the very end is held back,
// since only the next byte tells whether it stays; so a CR LF pair never straddles two refills.
std::size_t cut_raw_bytes(text_reader& reader, std::size_t size)
{
    char* bytes = reader.buffer.data();
    if (void* mark = std::memchr(bytes, end_of_input_mark, size)) {
        std::size_t before_mark = static_cast<std::size_t>(static_cast<char*>(mark) - bytes);
        reader.mark_found = true;
        reader.text_behind_mark = before_mark + 1 < size;
        size = before_mark;
        reader.input_complete = true;
    }
    if (size > 0 && bytes[size - 1] == '\r' && !reader.input_complete) {
        reader.held_carriage_return = true;
        --size;
    }
    return size;
}

// Makes every CR LF pair of bytes[0, size) LF in place; gives the new size. From one carriage return to
// the next, the text between them moves down in one piece.
std::size_t convert_line_ends(char* bytes, std::size_t size)
{
    char* cr = static_cast<char*>(std::memchr(bytes, '\r', size));
    if (cr == nullptr)
        return size;
    char* out = cr;
    char* in = cr;
    char* end = bytes + size;
    while (in < end) {
        // *in is a carriage return.
        if (in + 1 < end && in[1] == '\n')
            ++in;
        char* next = static_cast<char*>(std::memchr(in + 1, '\r', static_cast<std::size_t>(end - (in + 1))));
        char* stop = next != nullptr ? next : end;
        std::memmove(out, in, static_cast<std::size_t>(stop - in));
        out += stop - in;
        in = stop;
    }
    return static_cast<std::size_t>(out - bytes);
}

// The text at hand has changed: the bytes behind it up to the end of its last block are made zeros, so
// that the line readers may look at whole blocks, and no line feed found before is known any more.
void seal_text(text_reader& reader)
{
    std::memset(reader.buffer.data() + reader.limit, 0, end_of_sealed_text(reader) - reader.limit);
    reader.line_feed_block = no_line_feed_block;
}

void end_input(text_reader& reader, bool failed)
{
    reader.at_end = true;
    reader.failed = failed;
    reader.next = reader.limit = 0;
    reader.unconverted = false;
    seal_text(reader);
}

}  // namespace

void start_reading(text_reader& reader, file_descriptor file) noexcept
{
    reader.file = file;
    reader.next = reader.limit = 0;
    reader.held_carriage_return = false;
    reader.at_end = reader.failed = reader.input_complete = reader.unconverted = false;
    reader.mark_found = reader.text_behind_mark = false;
    reader.length = unknown_length;
    reader.taken = 0;
    seal_text(reader);
}

bool has_text_behind_mark(text_reader& reader) noexcept
{
    if (!reader.mark_found || reader.text_behind_mark)
        return reader.text_behind_mark;
    if (reader.file == no_file)
        return false;
    char behind = 0;
    std::size_t got = 0;
    reader.text_behind_mark = read_some(reader.file, &behind, 1, got) == read_outcome::data;
    return reader.text_behind_mark;
}

bool refill(text_reader& reader) noexcept
{
    if (!refill_unconverted(reader))
        return false;
    if (reader.unconverted) {
        reader.limit = reader.next + convert_line_ends(reader.buffer.data() + reader.next, reader.limit - reader.next);
        reader.unconverted = false;
        seal_text(reader);
    }
    return true;
}

bool refill_unconverted(text_reader& reader) noexcept
{
    if (reader.next < reader.limit)
        return true;
    while (!reader.at_end) {
        if (reader.input_complete) {
            end_input(reader, false);
            break;
        }
        std::size_t start = 0;
        if (reader.held_carriage_return) {
            reader.buffer[0] = '\r';
            reader.held_carriage_return = false;
            start = 1;
        }
        std::size_t got = 0;
        read_outcome outcome = read_some(reader.file, reader.buffer.data() + start, read_chunk_size, got);
        if (outcome == read_outcome::end && start == 1) {
            reader.next = 0;  // a carriage return as the file's last byte is an ordinary character
            reader.limit = 1;
            reader.input_complete = true;
            reader.unconverted = false;
            seal_text(reader);
            return true;
        }
        if (outcome != read_outcome::data) {
            end_input(reader, outcome != read_outcome::end);
            break;
        }
        reader.taken += got;
        reader.input_complete = ends_at_length(got, read_chunk_size, reader.taken, reader.length);
        reader.next = 0;
        reader.limit = cut_raw_bytes(reader, start + got);
        reader.unconverted = true;
        seal_text(reader);
        if (reader.limit > 0)
            return true;
    }
    return false;
}

open_result open_text_file(text_reader& reader, const char* name) noexcept
{
    file_opening opening;
    opening.name = name;
    opening.file = open_for_reading(name, opening.length);
    opening.open_error = errno;
    return start_reading_opened(reader, opening);
}

open_result start_reading_opened(text_reader& reader, const file_opening& opening) noexcept
{
    if (opening.file == no_file) {
        errno = opening.open_error;
#ifdef _WIN32
        bool missing = errno == ENOENT || errno == ENOTDIR || errno == EACCES;  // a folder gives EACCES
#else
        bool missing = errno == ENOENT || errno == ENOTDIR;
#endif
        if (errno == EISDIR)
            return open_result::is_folder;
        // Opening some devices and sockets fails by itself, as no file to be read.
        if (errno == not_regular_error || errno == ENODEV)
            return open_result::not_regular;
        return missing ? open_result::missing : open_result::unreadable;
    }
    start_reading(reader, opening.file);
    reader.length = opening.length;
    // Taking the first bytes now tells a folder from a file without asking the system a second time.
    read_outcome outcome = opening.first;
    std::size_t got = opening.got;
    if (!opening.read_done)
        outcome = read_some(opening.file, reader.buffer.data(), read_chunk_size, got);
    else if (opening.buffer != reader.buffer.data() && outcome == read_outcome::data)
        std::memcpy(reader.buffer.data(), opening.buffer, got);
    if (outcome == read_outcome::is_folder) {
        close_file(opening.file);
        reader.file = no_file;
        return open_result::is_folder;
    }
    if (outcome == read_outcome::data) {
        // Where the end of the file was found behind these bytes, a carriage return at their end is an
        // ordinary character, as it is when the next read finds the end.
        reader.taken = got;
        reader.input_complete = opening.read_done ? opening.end_found
                                                  : ends_at_length(got, read_chunk_size, got, reader.length);
        reader.limit = cut_raw_bytes(reader, got);
        reader.unconverted = true;
        seal_text(reader);
    } else {
        if (outcome == read_outcome::error && opening.read_done)
            errno = opening.read_error;
        end_input(reader, outcome == read_outcome::error);
    }
    return open_result::opened;
}

void close_text_file(text_reader& reader) noexcept
{
    if (reader.file != no_file && reader.file != standard_input)
        close_file(reader.file);
    reader.file = no_file;
    end_input(reader, false);
}

file_descriptor release_text_file(text_reader& reader) noexcept
{
    file_descriptor file = reader.file;
    reader.file = no_file;
    end_input(reader, false);
    return file;
}

void start_writing(text_writer& writer, file_descriptor file) noexcept
{
    writer.file = file;
    writer.used = 0;
    writer.failed = false;
}

void flush_text(text_writer& writer) noexcept
{
    if (writer.used > 0 && !writer.failed && !write_all(writer.file, writer.buffer.data(), writer.used))
        writer.failed = true;
    writer.used = 0;
}

namespace {

void put_bytes(text_writer& writer, const char* bytes, std::size_t size)
{
    while (size > 0) {
        if (writer.used == writer.buffer.size())
            flush_text(writer);
        std::size_t room = writer.buffer.size() - writer.used;
        std::size_t take = size < room ? size : room;
        std::memcpy(writer.buffer.data() + writer.used, bytes, take);
        writer.used += take;
        bytes += take;
        size -= take;
    }
}

}  // namespace

void write_text(text_writer& writer, std::string_view text) noexcept
{
    // The books write short pieces (a field, a literal, a line end): one pass over the characters costs
    // less than searching each piece for its line feeds.
    char* out = writer.buffer.data() + writer.used;
    char* room_end = writer.buffer.data() + writer.buffer.size() - 1;  // room for a CR LF pair
    if (out < room_end && text.size() < static_cast<std::size_t>(room_end - out) / 2) {
        // Room for the text even if every character were a line feed: no check for room, no branch.
        for (char c : text) {
            *out = '\r';
            out += c == '\n' ? 1 : 0;
            *out++ = c;
        }
        writer.used = static_cast<std::size_t>(out - writer.buffer.data());
        return;
    }
    for (char c : text) {
        if (out >= room_end) {
            writer.used = static_cast<std::size_t>(out - writer.buffer.data());
            flush_text(writer);
            out = writer.buffer.data() + writer.used;
        }
        if (c == '\n')
            *out++ = '\r';
        *out++ = c;
    }
    writer.used = static_cast<std::size_t>(out - writer.buffer.data());
}

void write_blanks(text_writer& writer, std::size_t count) noexcept
{
    static constexpr char blanks[] = "                                ";
    constexpr std::size_t run = sizeof blanks - 1;
    for (; count > run; count -= run)
        put_bytes(writer, blanks, run);
    put_bytes(writer, blanks, count);
}

bool close_text_file(text_writer& writer) noexcept
{
    flush_text(writer);
    if (writer.file != no_file && !close_file(writer.file))
        writer.failed = true;
    writer.file = no_file;
    return !writer.failed;
}

}  // namespace ledger
