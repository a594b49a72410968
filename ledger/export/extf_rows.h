// The rows of a Buchungsstapel from the bookings of the journal: one row per booking, but a VAT booking's
// net line and tax line (consecutive Nummern, the tax line's field carrying the net amount) become one gross
// row on the net line's accounts, with the tax key; the receiving side splits the tax off again. Tax booked
// by hand on a tax account (tax field "-") stays a row of its own.
#pragma once

#include "journal/journal_line.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ledger::exchange {

struct numbered_booking {
    journal_booking booking;
    std::int64_t line = 0;  // its line in the journal
};

struct extf_row {
    std::size_t booking = 0;  // index of the (net) booking
    std::int64_t cents = 0;   // the gross amount where the row merges a VAT booking
    int tax_key = 0;          // 0: none; 3, 2, 9, 8
    bool reversal = false;    // a Storno: the key carries the Generalumkehr
};

enum class row_fault {
    none,
    tax_line_missing,  // a net line not followed by its tax line
    tax_line_alone,    // a tax line without its net line in front
    rate_without_key,  // 16 % and 5 %: no key of the format is known here
};

struct row_problem {
    row_fault fault = row_fault::none;
    std::size_t booking = 0;
};

// The tax key of the format for an output or input tax rate; 0 where none is known.
int tax_key_of(const tax::tax_field& field) noexcept;

// The BU-Schlüssel as written: "", "3", or with the Generalumkehr in front "20", "23".
std::string_view bu_key_text(const extf_row& row, char (&out)[3]) noexcept;

// Makes the rows of the bookings whose Belegdatum lies in [from, to], in journal order. Stops at the first
// problem.
row_problem make_rows(const std::vector<numbered_booking>& bookings, calendar_date from, calendar_date to,
                      std::vector<extf_row>& rows);

}  // namespace ledger::exchange
