/*
 * Searches the file's last bytes for a safe line start, then seeks back there and lets the
 * ordinary entry reader run to the end, keeping the last unit word it meets.
 */
#include "books/unit_from_end.h"

#include "books/account_file.h"

#include <array>
#include <string_view>

namespace ledger {

end_unit unit_from_end(file_descriptor file, text_reader& reader, line_buffer& line, std::int16_t haben_column,
                       word& unit) noexcept
{
    std::uint64_t length = 0;
    if (!file_length(file, length))
        return end_unit::read_failed;
    // A file of exactly end_window bytes counts as too short as well, so start below is at least
    // 1.
    if (length <= end_window)
        return end_unit::file_too_short;
    static std::array<char, end_window> window;
    const std::uint64_t start = length - end_window;
    if (!seek_to(file, start))
        return end_unit::read_failed;
    std::size_t have = 0;
    while (have < window.size()) {
        std::size_t got = 0;
        read_outcome outcome = read_some(file, window.data() + have, window.size() - have, got);
        if (outcome == read_outcome::end)
            break;
        if (outcome != read_outcome::data)
            return end_unit::read_failed;
        have += got;
    }
    // Behind a line feed a line begins, for a read of the whole file as for this one.
    const std::string_view bytes(window.data(), have);
    // The window may begin inside a line, so what precedes the first feed is skipped: with feed at
    // 10, reading begins at start + 11.
    const std::size_t feed = bytes.find('\n');
    if (feed == std::string_view::npos || bytes.find(credit_title, feed) != std::string_view::npos)
        return end_unit::not_certain;
    if (!seek_to(file, start + feed + 1))
        return end_unit::read_failed;
    start_reading(reader, file);
    entry_line entry;
    bool found = false;
    while (read_entry_amount(reader, line, haben_column, entry) != entry_side::none) {
        unit = entry.unit;
        found = true;
    }
    // The loop ends on a failed read as well as at the end, so this must come before found is
    // trusted.
    if (reader.failed)
        return end_unit::read_failed;
    return found ? end_unit::found : end_unit::not_certain;
}

}  // namespace ledger
