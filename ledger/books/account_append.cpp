/*
 * Finds where a line goes in an account file and lays out the bytes for it in memory; the file
 * itself is only read here. find_append_point fills the point, and plan_append turns it and a line
 * into the bytes to write from point.offset on. With the text "abc" and a final mark, offset is 3
 * and old_length 4; the line "x" then gives 6 bytes, and the file ends at 9.
 */
#include "books/account_append.h"

#include "text/text_stream.h"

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
            if (text > 0)
                last_text_byte = bytes[text - 1];
            if (mark != nullptr) {
                mark_seen = true;
                mark_at = length + text;
            }
        }
        length += got;
    }
    // A mark at 99 is the last byte only if the length is 100, which is why the loop counts on
    // after the mark.
    if (mark_seen && mark_at + 1 != length)
        return append_outcome::text_behind_mark;
    point.old_length = length;
    point.offset = mark_seen ? mark_at : length;
    point.add_line_end = last_text_byte != '\n';
    point.keep_mark = mark_seen;
    return append_outcome::ready;
}

bool plan_append(const append_point& point, std::string_view line, appended_bytes& into) noexcept
{
    // add copies without a bounds check, so this test must come first: the longest plan, 2 + 256 +
    // 2 + 1 bytes, just fills the array.
    if (line.size() > max_appended_line)
        return false;
    into.length = 0;
    auto add = [&](std::string_view bytes) {
        std::memcpy(into.bytes.data() + into.length, bytes.data(), bytes.size());
        into.length += bytes.size();
    };
    static constexpr std::string_view line_end = "\r\n";
    static constexpr std::string_view mark(&end_of_input_mark, 1);
    if (point.add_line_end)
        add(line_end);
    add(line);
    add(line_end);
    if (point.keep_mark)
        add(mark);
    // The view refers to the constant mark, not to into.bytes, so it stays valid when into is
    // copied.
    into.written_over = point.keep_mark ? mark : std::string_view{};
    return true;
}

}  // namespace ledger
