/*
 * Turns figures, dates and table cells into text. Amounts are built from whole cents without
 * floating point, and wrapping and padding share one measure of width, so columns line up for
 * titles with umlauts too. The report's date comes from a fixed count of seconds where one is set,
 * else from the local clock. Nothing is kept between calls; take_part alone changes its caller's
 * argument.
 */
#include "report_format.h"

#include "text/field_scan.h"
#include "journal/calendar_date.h"
#include "journal/journal_append.h"

#include <cstdlib>

namespace ledger::report {

// The part is a view into the caller's text, not a copy, so that text has to outlive it.
std::string_view take_part(std::string_view& rest) noexcept
{
    rest.remove_prefix(count_white_space(rest));
    std::size_t length = 0;
    while (length < rest.size() && !is_white_space(rest[length]))
        ++length;
    std::string_view part = rest.substr(0, length);
    rest.remove_prefix(length);
    return part;
}

std::string_view trimmed(std::string_view text) noexcept
{
    text.remove_prefix(count_white_space(text));
    while (!text.empty() && is_white_space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string german_amount(std::int64_t cents, bool thousands)
{
    bool negative = cents < 0;
    // In unsigned arithmetic, so that the most negative count has a magnitude too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string units = std::to_string(magnitude / 100);
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < units.size(); ++i) {
        // A point goes in front of a digit when the digits from it to the end are a multiple of
        // three: in 1234 that is at i = 1, giving 1.234. Without i > 0, 123 would begin with a
        // point.
        if (thousands && i > 0 && (units.size() - i) % 3 == 0)
            text += '.';
        text += units[i];
    }
    // Both digits are written singly to keep a leading zero: 5 cents give 0,05.
    unsigned fraction = static_cast<unsigned>(magnitude % 100);
    text += ',';
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

std::size_t text_width(std::string_view text) noexcept
{
    std::size_t width = 0;
    for (char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

namespace {

// The bytes of the first count characters of text.
std::size_t bytes_of(std::string_view text, std::size_t count) noexcept
{
    std::size_t bytes = 0;
    while (bytes < text.size()) {
        // The count is tested only where a character begins, so the last one keeps its
        // continuation bytes: one character of "üb" is two bytes.
        if ((static_cast<unsigned char>(text[bytes]) & 0xC0) != 0x80) {
            if (count == 0)
                break;
            --count;
        }
        ++bytes;
    }
    return bytes;
}

}  // namespace

std::vector<std::string> wrap(std::string_view text, std::size_t width)
{
    std::vector<std::string> lines;
    std::string line;
    // With a width of 0 the cutting loop below would take no bytes and never end.
    if (width == 0)
        width = 1;
    while (!text.empty()) {
        std::size_t blank = text.find(' ');
        std::string_view word = text.substr(0, blank);
        text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
        // Runs of blanks yield empty words; skipping them leaves one blank between words.
        if (word.empty())
            continue;
        if (!line.empty() && text_width(line) + 1 + text_width(word) <= width) {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty())
            lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is emptied before reuse.
        line.clear();
        while (text_width(word) > width) {
            std::size_t cut = bytes_of(word, width);
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        // The rest of a cut word can still take the next one: "abcd f" at width 3 gives "abc" and
        // "d f".
        line = std::string(word);
    }
    if (!line.empty() || lines.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string pad_left_aligned(std::string_view text, std::size_t width)
{
    std::string padded(text);
    std::size_t have = text_width(text);
    // Text already wider than the column is returned whole, not cut.
    if (have < width)
        padded.append(width - have, ' ');
    return padded;
}

std::string pad_right_aligned(std::string_view text, std::size_t width)
{
    std::size_t have = text_width(text);
    std::string padded(have < width ? width - have : 0, ' ');
    padded += text;
    return padded;
}

std::string date_of_epoch(std::int64_t seconds)
{
    // Rounds down for times before 1970 too: -1 second gives day -1, where plain division would
    // give day 0.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    ledger::civil_day date = ledger::civil_day_of(days);
    std::int64_t day = date.day, month = date.month, year = date.year;
    auto two = [](std::int64_t n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(day) + "." + two(month) + "." + std::to_string(year);
}

std::string report_date()
{
    std::int64_t seconds = 0;
    if (ledger::fixed_epoch_seconds(seconds))
        return date_of_epoch(seconds);
    ledger::calendar_date today = ledger::local_date_of(std::time(nullptr));
    auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(today.day) + "." + two(today.month) + "." + std::to_string(today.year);
}

}  // namespace ledger::report
