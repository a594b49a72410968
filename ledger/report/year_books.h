// The books of one year as the report needs them: every chart line with the account's number as the
// chart writes it and its title, and every account file closed as the closing closes it (through
// balance_account), its balance and its sums of debits and credits in whole cents.
#pragma once

#include "books/account_file.h"
#include "text/field_scan.h"
#include "text/text_stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ledger::report {

// One line of the chart of accounts.
struct chart_account {
    std::string name;         // the first word, whole ("Forderungen")
    std::string number_text;  // the second word as the chart writes it ("0100"); empty when there is none
    std::string title;        // the text behind the number, else the name
    account_file_name file_name;
    bool names_file = false;  // the name gives an account file name
};

// One chart line's account in one year's folder.
struct account_figures {
    bool closed = false;       // its file was taken apart at this chart line (not missing, not named before)
    std::int32_t number = 0;   // from the account head line, as the closing takes it
    word unit;                 // the unit word of the last entry line
    std::int64_t cents = 0;    // the balance: credits minus debits
    std::int64_t debit_cents = 0;
    std::int64_t credit_cents = 0;
};

struct year_books {
    std::vector<account_figures> accounts;  // one per chart line
};

// Reads the chart of accounts from reader to its end. Gives false on a read error.
bool read_chart(text_reader& reader, std::vector<chart_account>& chart);

enum class year_outcome {
    closed,     // every file that opened was read through
    disagrees,  // closed, but an account file is missing or a balance is beyond the report
    unreadable, // a file could not be read or has no column head: the figures are not the books'
};

// Closes the books of the current folder for every chart line, telling on errors what the closing tells
// (a missing file, a file named again) and what stops the report. Where heading is not empty, it goes to
// errors once, before the first message (it says which year's books they are of).
year_outcome close_year(const std::vector<chart_account>& chart, year_books& books, text_writer& errors,
                        std::string_view heading = {});

// The number as the report shows it: as the chart writes it where that is the head line's number
// (with its leading zeros), else the head line's number.
std::string shown_number(const chart_account& line, const account_figures& figures);

}  // namespace ledger::report
