// Balancing one account file: its head, the sum of its entry lines' sides times amounts, and the zero
// rule. Every program that closes the books balances an account file through here.
#pragma once

#include "books/account_read.h"
#include "books/books_unit.h"
#include "text/field_scan.h"
#include "text/line_reader.h"
#include "books/read_ahead.h"
#include "text/text_stream.h"

#include <cstdint>
#include <string_view>

namespace ledger {

// What the head line and the entry lines of one account file give.
struct account_balance {
    word name;                 // from the account head line
    std::int32_t number = 0;   // from the account head line
    double balance = 0.0;      // credits minus debits, summed exactly (exact_sum.h), after the zero rule
    word unit;                 // the unit word of the last entry line (empty when there is none)
    double debits = 0.0;       // the amounts of the debit entry lines, added in their order
    double credits = 0.0;      // the amounts of the credit entry lines, added in their order
    bool read_failed = false;  // a read error ended the file early: the balance is that of the lines before it
    std::int16_t haben_column = no_column_head;  // where "Haben" begins in the column head, when one was read
};

// missing: no file of that name to be read (none, a folder, no regular file); unopened: a file is there but
// would not open; either way nothing was read and out is as it was.
enum class balance_outcome { balanced, missing, unopened, without_column_head };

// Opens the account file file_name through files (where it may have been named ahead), reads its head and
// its entry lines into out and closes it again. without_column_head: the head was read (out holds the head
// line's name and number) but no column head follows it. Where a read error ended the file, the outcome is
// balanced with read_failed set, before the column head too (haben_column then stays no_column_head);
// unopened also sets read_failed, for the programs that tell it as a read error. Lines are read into line,
// which holds the file's last line afterwards. Where units is given, the unit word of every entry line read
// is counted into it.
balance_outcome balance_account(read_ahead& files, line_buffer& line, const account_file_name& file_name,
                                account_balance& out, unit_tally* units = nullptr) noexcept;

// Writes "Konto %s fehlt. Kann keinen Saldo bilden\n" for a chart line's account whose file did not open,
// filled with the chart's name whole and ".hb" (Forderungen.hb, while Forderun.hb was looked for), and
// hands it on at once.
void write_missing_account(text_writer& errors, std::string_view chart_name) noexcept;

}  // namespace ledger
