/*
 * Reads a table that assigns ranges of account numbers to report items, and finds the item of a
 * number. The text is taken line by line; read_line hands each to read_item or read_range, which
 * give an empty reason on success and a message otherwise, and the first message ends the reading.
 * Items refer to each other by index, so they are only appended. The ranges stay sorted and free
 * of overlap, which the search in item_of_number relies on.
 */
#include "hgb_mapping.h"

#include "books/closing_rules.h"
#include "report_format.h"
#include "text/field_scan.h"
#include "text/line_reader.h"
#include "kit/messages.h"
#include "text/text_stream.h"

#include <algorithm>

namespace ledger::report {

namespace {

namespace text = ledger::messages;

bool read_side(std::string_view name, report_side& side) noexcept
{
    for (report_side each : {report_side::aktiva, report_side::passiva, report_side::guv}) {
        if (name == side_name(each)) {
            side = each;
            return true;
        }
    }
    return false;
}

// A number written with digits alone, as a chart writes it ("0100").
bool read_number(std::string_view part, std::int32_t& number) noexcept
{
    // Nine digits are at most 999999999, which fits std::int32_t; the digit test also keeps out
    // signs.
    if (part.empty() || part.size() > 9 || !std::all_of(part.begin(), part.end(), is_digit))
        return false;
    return scan_integer(part, number) == part.size();
}

// The side is part of the match, so the same key may stand once on each side.
std::size_t find_item(const hgb_mapping& mapping, report_side side, std::string_view key) noexcept
{
    for (std::size_t i = 0; i < mapping.items.size(); ++i) {
        if (mapping.items[i].side == side && mapping.items[i].key == key)
            return i;
    }
    return no_item;
}

// "Passiva:C.2" names an item of the table.
std::size_t find_item_named(const hgb_mapping& mapping, std::string_view name) noexcept
{
    std::size_t colon = name.find(':');
    report_side side;
    // side is set only when read_side gives true; the || returns before an unset one is used.
    if (colon == std::string_view::npos || !read_side(name.substr(0, colon), side))
        return no_item;
    return find_item(mapping, side, name.substr(colon + 1));
}

// Makes the label from the last part of a key: "2" gives "2.", a single small letter such as "a"
// gives "a)", and a part that begins with an underscore gives no label.
std::string label_of(std::string_view last_part)
{
    if (!last_part.empty() && last_part[0] == '_')
        return {};
    if (last_part.size() == 1 && last_part[0] >= 'a' && last_part[0] <= 'z')
        return std::string(last_part) + ")";
    return std::string(last_part) + ".";
}

// Tells whether a range stays clear of the bounds, so that the kind of its first number holds for
// all of it. 4000 to 7999 passes; 3900 to 4000 does not, since 3900 < 4000 and 4000 <= 4000.
bool in_one_kind(std::int32_t from, std::int32_t to) noexcept
{
    for (std::int32_t bound : {4000, 8000, 9000, 9100}) {
        if (from < bound && bound <= to)
            return false;
    }
    return true;
}

// counters and counter_lines run parallel to mapping.items: read_item appends the counter,
// read_mapping_text the line number, and resolve_counters reads all three with one index.
struct reading {
    hgb_mapping& mapping;
    std::vector<std::string> counters;  // each item's Gegenposten as written, resolved at the end
    std::vector<std::size_t> counter_lines;
};

// Takes the side, the key, for "posten" the Gegenposten, and the title, in this order. Nothing is
// added to the mapping until every check has passed.
std::string_view read_item(reading& into, std::string_view kind, std::string_view rest)
{
    report_item item;
    if (!read_side(take_part(rest), item.side))
        return text::mapping_bad_side;
    item.kind = kind == "posten" ? item_kind::accounts : kind == "ergebnis" ? item_kind::result : item_kind::subtotal;
    std::string_view key = take_part(rest);
    if (key.empty() || key.size() > 15)
        return text::mapping_bad_key;
    if (find_item(into.mapping, item.side, key) != no_item)
        return text::mapping_item_twice;
    // "-" stands for no Gegenposten. The other kinds have no such part, so what follows their key
    // is already the title.
    std::string_view counter = "-";
    if (item.kind == item_kind::accounts)
        counter = take_part(rest);
    item.title = std::string(trimmed(rest));
    if (item.title.empty())
        return text::mapping_no_title;
    // The key up to its last point names the parent: "C.2.a" belongs under "C.2", which must be a
    // "posten" item of the same side on an earlier line.
    std::size_t point = key.rfind('.');
    if (point != std::string_view::npos) {
        item.parent = find_item(into.mapping, item.side, key.substr(0, point));
        if (item.parent == no_item || into.mapping.items[item.parent].kind != item_kind::accounts)
            return text::mapping_no_parent;
        item.depth = into.mapping.items[item.parent].depth + 1;
    }
    item.key = std::string(key);
    item.label = label_of(point == std::string_view::npos ? key : key.substr(point + 1));
    into.mapping.items.push_back(std::move(item));
    into.counters.emplace_back(counter);
    return {};
}

// Aktiva and Passiva both take balance sheet accounts and GuV takes income accounts; a number of
// another kind fits no side.
bool side_takes(report_side side, std::int32_t number) noexcept
{
    account_kind kind = kind_of(number);
    return side == report_side::guv ? kind == account_kind::income : kind == account_kind::balance_sheet;
}

std::string_view read_range(reading& into, std::string_view rest)
{
    number_range range;
    // The || works from left to right, so the first part becomes from and the second to.
    if (!read_number(take_part(rest), range.from) || !read_number(take_part(rest), range.to) || range.from > range.to)
        return text::mapping_bad_range;
    // The item must already be in the table, so its line comes before its "konten" lines.
    range.item = find_item_named(into.mapping, take_part(rest));
    if (range.item == no_item || into.mapping.items[range.item].kind != item_kind::accounts)
        return text::mapping_unknown_item;
    if (!trimmed(rest).empty())
        return text::mapping_text_behind;
    report_side side = into.mapping.items[range.item].side;
    if (!in_one_kind(range.from, range.to) || !side_takes(side, range.from))
        return text::mapping_wrong_kind;
    std::vector<number_range>& ranges = into.mapping.ranges;
    auto place = std::lower_bound(ranges.begin(), ranges.end(), range.from,
                                  [](const number_range& r, std::int32_t from) { return r.from < from; });
    // With sorted ranges free of overlap, only the two neighbours can collide. Given 100 to 199
    // and 300 to 399, a new 150 to 250 has 300 to 399 as its place, which begins behind it, but
    // the range before ends at 199 >= 150 and is hit.
    if ((place != ranges.end() && place->from <= range.to) || (place != ranges.begin() && std::prev(place)->to >= range.from))
        return text::mapping_overlap;
    ranges.insert(place, range);
    return {};
}

std::string_view read_line(reading& into, std::string_view line)
{
    std::string_view rest = line;
    std::string_view kind = take_part(rest);
    if (kind.empty() || kind[0] == '#')
        return {};
    if (kind == "posten" || kind == "ergebnis" || kind == "summe")
        return read_item(into, kind, rest);
    if (kind == "konten")
        return read_range(into, rest);
    return text::mapping_unknown_line;
}

// Every Gegenposten names an item of the other side of the balance sheet that holds accounts.
bool resolve_counters(reading& into, mapping_problem& problem)
{
    // This waits until all lines are read, because a Gegenposten may name an item further down.
    for (std::size_t i = 0; i < into.mapping.items.size(); ++i) {
        report_item& item = into.mapping.items[i];
        if (into.counters[i] == "-")
            continue;
        item.counter = find_item_named(into.mapping, into.counters[i]);
        if (item.side == report_side::guv || item.counter == no_item ||
            into.mapping.items[item.counter].kind != item_kind::accounts ||
            into.mapping.items[item.counter].side == item.side || into.mapping.items[item.counter].side == report_side::guv) {
            // The problem points to the line of the item itself, not to the last line read.
            problem = {into.counter_lines[i], text::mapping_bad_counter};
            return false;
        }
    }
    return true;
}

}  // namespace

// read_side compares with these spellings, so a change here also changes what a table has to
// write.
std::string_view side_name(report_side side) noexcept
{
    switch (side) {
    case report_side::aktiva:
        return "Aktiva";
    case report_side::passiva:
        return "Passiva";
    case report_side::guv:
        return "GuV";
    }
    return {};
}

// Clears out first; after a bad line it still holds what was read before that line, so it is of
// use only when the outcome is read.
mapping_outcome read_mapping_text(std::string_view text, hgb_mapping& out, mapping_problem& problem) noexcept
{
    out = {};
    reading into{out, {}, {}};
    std::size_t number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line feed is taken too: the whole remaining text is then removed,
        // which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        std::size_t items_before = out.items.size();
        std::string_view reason = read_line(into, line);
        if (!reason.empty()) {
            problem = {number, reason};
            return mapping_outcome::bad_line;
        }
        // Only an item line makes items grow, and by one, which keeps counter_lines in step with
        // it.
        if (out.items.size() > items_before)
            into.counter_lines.push_back(number);
    }
    return resolve_counters(into, problem) ? mapping_outcome::read : mapping_outcome::bad_line;
}

mapping_outcome read_mapping(const char* path, hgb_mapping& out, mapping_problem& problem) noexcept
{
    // The static reader and line are shared by all calls, so two calls must not overlap.
    static text_reader reader;
    static line_buffer line;
    problem = {};
    if (open_text_file(reader, path) != open_result::opened)
        return mapping_outcome::unreadable;
    std::string whole;
    while (read_whole_line(reader, line)) {
        whole.append(line.view());
        // read_whole_line drops the line feed; putting it back keeps the line numbers of the file.
        whole.push_back('\n');
    }
    // A read error ends the loop just as the end of the file does; failed tells them apart and is
    // taken before the reader is closed.
    bool failed = reader.failed;
    close_text_file(reader);
    if (failed)
        return mapping_outcome::unreadable;
    return read_mapping_text(whole, out, problem);
}

std::size_t item_of_number(const hgb_mapping& mapping, std::int32_t number) noexcept
{
    // Finds the first range that begins above number; only the one before it can hold number. With
    // 100 to 199 and 300 to 399, 250 leads back to 100 to 199 and, being above 199, gives no_item.
    auto after = std::upper_bound(mapping.ranges.begin(), mapping.ranges.end(), number,
                                  [](std::int32_t n, const number_range& r) { return n < r.from; });
    if (after == mapping.ranges.begin())
        return no_item;
    const number_range& range = *std::prev(after);
    return number <= range.to ? range.item : no_item;
}

}  // namespace ledger::report
