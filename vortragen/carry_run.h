// The run of vortragen as its steps share it: the options, the chart as it is kept, what the old books
// say of each account, and the new folder. The old books are read and checked in old_books.cpp, the new
// books made in new_books.cpp; carry_forward.cpp runs the steps in their order.
#pragma once

#include "books/account_balance.h"
#include "books/account_file.h"
#include "books/account_file_set.h"
#include "books/books_unit.h"
#include "text/exact_sum.h"
#include "text/field_scan.h"
#include "journal/calendar_date.h"
#include "journal/journal_line.h"
#include "text/line_reader.h"
#include "system/new_folder.h"
#include "books/read_ahead.h"
#include "system/system_file.h"
#include "text/text_stream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vortragen {

constexpr std::size_t none = static_cast<std::size_t>(-1);

struct options {
    std::string_view target;
    bool target_given = false;
    std::string_view carry_forward_name;  // --vortrag; empty: the chart's first account 9000 to 9099
    std::string_view profit_name;         // --gewinn; empty: none
    std::string_view date_text;           // --datum: the first day of the new books
    bool date_given = false;
};

// One chart line, and what the old books say of its account.
struct chart_account {
    ledger::word name;                      // as the chart gives it (at most 15 characters)
    std::int32_t chart_number = 0;  // the new account file's head takes it, as konten writes it
    ledger::account_file_name file_name;
    bool first_of_file = false;     // the first chart line of its account file: it makes the new file
    ledger::account_balance old;    // the old account file, balanced (first_of_file only)
    std::int64_t cents = 0;         // the balance carried, in cents: a balance-sheet account's, else 0
    std::int32_t nummer = 0;        // the Nummer of its opening entry; 0: it gets none
    bool is_private = false;        // a private account: its balance goes to the profit account
};

// Everything a run holds. The chart is kept, one record a line, since the new books are written only
// after the old ones have all been balanced and checked.
struct carry_run {
    ledger::text_reader chart;
    ledger::read_ahead old_files;           // the old account files, opened ahead in batches
    std::size_t named_until = 0;            // the chart lines whose files have been named ahead
    ledger::text_writer output;
    ledger::text_writer errors;
    ledger::text_writer new_file;
    ledger::line_buffer line;
    ledger::account_file_set files_taken_apart;
    ledger::unit_tally units;  // the unit words of the old books' entry lines: the books' unit
    std::vector<chart_account> accounts;
    ledger::exact_sum balance_sheet_total;
    ledger::exact_sum income_total;
    std::int64_t profit_cents = 0;
    bool account_file_opened = false;
    bool no_account_file_opened = false;  // the chart names account files, but none of them opened
    std::size_t carry_forward = none;  // the carry-forward account, an index into accounts
    std::size_t profit_account = none;
    std::int32_t profit_nummer = 0;    // the Nummer of the profit's entry; 0: there is none
    ledger::new_folder new_books;      // ZIEL, and the folder beside it in which the books are built
    ledger::folder_path file;          // an account file in that folder
    ledger::folder_lock lock;          // shared with other readers: no booking runs while the books are read
    // The new journal: written where the old books have one, or where --datum asks for one.
    ledger::text_reader old_journal;
    bool writes_journal = false;
    ledger::chain_hash anchor;          // the old journal's last hash, zeros without one
    ledger::calendar_date opening_date;  // the Belegdatum of the opening bookings
    ledger::utc_time entered;
};

// The one run of the process, with static lifetime: its readers and writers hold large buffers.
extern carry_run run;

inline double in_units(std::int64_t cents) noexcept { return static_cast<double>(cents) / 100.0; }

// The old books' steps, each giving exit_done when the run may go on, else the run's exit status.

// The old journal: its last hash, the first day of the new books, and whether they get a journal.
int read_old_journal(const options& chosen);
// The chart, read whole into run.accounts.
int read_chart();
// Every chart line's account file balanced as the closing would, the totals compared, the profit taken.
int close_old_books();
// The carry-forward account and the profit account of the options.
int choose_accounts(const options& chosen);
// The private accounts, whose balances go to the profit account.
int close_private_accounts();
// The Nummern of the opening entries.
int number_entries();

// The new books' step: the new folder made whole beside ZIEL and renamed to it, the opening entries
// written on standard output before the rename.
int build_new_books(std::string_view target);

}  // namespace vortragen
