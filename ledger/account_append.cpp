/*
 * Appends to an open file in steps that share one append_point. find_append_point reads the file
 * through to fill it, start_appending moves there and starts the writer, the caller writes its
 * lines, and finish_appending ends the text and syncs. cut_back undoes the append from the same
 * point, which must therefore date from before the first new byte.
 */
#include "account_append.h"

#include <array>
#include <cstring>
#include <string_view>

namespace ledger {

append_outcome find_append_point(file_descriptor file, append_point& point) noexcept
{
    if (!seek_to(file, 0))
        return append_outcome::read_failed;
    std::array<char, 16 * 1024> bytes;
    std::uint64_t length = 0;
    std::uint64_t mark_at = 0;
    bool mark_seen = false;
    char last_text_byte = '\n';  // an empty text needs no line end
    for (;;) {
        std::size_t got = 0;
        read_outcome outcome = read_some(file, bytes.data(), bytes.size(), got);
        if (outcome == read_outcome::end)
            break;
        if (outcome != read_outcome::data)
            return append_outcome::read_failed;
        if (!mark_seen) {
            const void* mark = std::memchr(bytes.data(), end_of_input_mark, got);
            std::size_t text = mark != nullptr ? static_cast<std::size_t>(static_cast<const char*>(mark) - bytes.data())
                                               : got;
            // A block that begins with the mark adds no text, so the last byte of the block before
            // still decides about the line end.
            if (text > 0)
                last_text_byte = bytes[text - 1];
            if (mark != nullptr) {
                mark_seen = true;
                // length does not count this block yet: after 16384 bytes, a mark at index 5
                // stands at 16389.
                mark_at = length + text;
            }
        }
        length += got;
    }
    if (mark_seen && mark_at + 1 != length)
        return append_outcome::text_behind_mark;
    point.old_length = length;
    point.offset = mark_seen ? mark_at : length;
    point.add_line_end = last_text_byte != '\n';
    point.keep_mark = mark_seen;
    return append_outcome::ready;
}

bool start_appending(text_writer& writer, file_descriptor file, const append_point& point) noexcept
{
    if (!seek_to(file, point.offset))
        return false;
    start_writing(writer, file);
    if (point.add_line_end)
        write_text(writer, "\n");
    return true;
}

bool finish_appending(text_writer& writer, const append_point& point) noexcept
{
    if (point.keep_mark)
        write_text(writer, std::string_view(&end_of_input_mark, 1));
    flush_text(writer);
    return !writer.failed && sync_to_disk(writer.file);
}

bool cut_back(file_descriptor file, const append_point& point) noexcept
{
    if (!cut_to_length(file, point.old_length))
        return false;
    // The cut restores only the length; the first new byte went over the mark, so the mark is
    // written back.
    if (point.keep_mark && (!seek_to(file, point.offset) || !write_all(file, &end_of_input_mark, 1)))
        return false;
    return sync_to_disk(file);
}

}  // namespace ledger
