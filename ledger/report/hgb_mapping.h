// The table that sorts account numbers into the items of the year-end report: the items of the balance
// sheet (Aktiva, Passiva) and of the income statement (GuV) in the order they are printed, and ranges of
// account numbers, each belonging to one item. The kit ships the table for SKR04 as charts/skr04-hgb; the
// file's own head says its line format.
//
// An item is known by its side and its outline key ("Aktiva:B.IV", "GuV:5.a"); the key's last part gives
// the printed label (B.IV prints "IV.", 5.a prints "a)", a key beginning with _ prints none), and a key
// with a point belongs to the item in front of the point. A number belongs to at most one range, and a
// range lies wholly in the balance sheet's numbers (an item of Aktiva or Passiva) or wholly in the income
// statement's (an item of GuV), by the closing's own rule of account kinds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledger::report {

inline constexpr std::size_t no_item = static_cast<std::size_t>(-1);

enum class report_side { aktiva, passiva, guv };

enum class item_kind {
    accounts,  // holds the accounts of its ranges, and the items below it
    result,    // the year's profit or loss: every account of the income statement
    subtotal,  // the income statement's sum of the items above it
};

struct report_item {
    report_side side = report_side::aktiva;
    item_kind kind = item_kind::accounts;
    std::string key;    // "B.IV", unique on its side
    std::string label;  // "IV.", "a)", or empty
    std::string title;  // "Kassenbestand, ...", for a result "Jahresüberschuss/Jahresfehlbetrag"
    std::size_t depth = 1;           // 1 for "B", 2 for "B.IV"
    std::size_t parent = no_item;    // the item the key belongs to
    std::size_t counter = no_item;   // the other side's item that takes a balance on the wrong side
};

struct number_range {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::size_t item = no_item;
};

struct hgb_mapping {
    std::vector<report_item> items;    // in the order of the report
    std::vector<number_range> ranges;  // ordered by their first number, none overlapping
};

// What made a table unusable: the line (counted from 1; 0 for the file itself) and why.
struct mapping_problem {
    std::size_t line = 0;
    std::string_view reason;
};

enum class mapping_outcome { read, unreadable, bad_line };

// Reads the table of the file at path into out. unreadable: the file did not open or a read failed;
// bad_line: problem says which line and why.
mapping_outcome read_mapping(const char* path, hgb_mapping& out, mapping_problem& problem) noexcept;

// Reads a table from its text (for the tests, and for read_mapping).
mapping_outcome read_mapping_text(std::string_view text, hgb_mapping& out, mapping_problem& problem) noexcept;

// The item that number belongs to, or no_item where no range holds it.
std::size_t item_of_number(const hgb_mapping& mapping, std::int32_t number) noexcept;

// The printed name of a side: "Aktiva", "Passiva", "GuV".
std::string_view side_name(report_side side) noexcept;

}  // namespace ledger::report
