// The chart lines that would share an account file: the one home of the rule by which a chart is told to
// clash. Two chart lines clash when they name the same account file (the same short name; on Windows also
// one that differs only in ASCII letter case) and their account numbers differ. A line that repeats the
// number of the line that first named its file is a harmless repeat: it names the same account again.
//
// The table keeps, for every account file of the chart, the first line that named it: its line number in
// the chart, its name as the books store it (15 characters at most) and its number: 40 bytes a slot of the
// table of account file keys (account_key_table.h), which doubles before it is three quarters full, so
// fewer than three slots a file. Nothing is kept per chart line, so a chart that repeats its accounts costs
// no more than one that names each once.
//
// When the memory for a larger table is not to be had, it writes the out_of_memory message of messages.h
// to standard error and aborts the program: going on without it could let a clash through.
#pragma once

#include "books/account_file.h"
#include "books/account_key_table.h"
#include "text/field_scan.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

// A chart line as the clash table remembers it.
struct chart_account {
    std::int32_t line = 0;  // counted from 1; a longer chart counts on in its last line number
    std::int32_t number = 0;
    word name;
};

class chart_clash_table {
public:
    explicit chart_clash_table(file_name_rules rules = native_file_name_rules) noexcept : accounts_(rules) {}

    // Enters a chart line whose name makes an account file name. Gives the line that first named the same
    // file, or nullptr when the account is the first of its file (it is kept then). The pointer holds until
    // the next call. With "Umsatzerloese7 4300" on line 3 and "Umsatzerloese19 4400" on line 5, the second
    // gives line 3's account: the two clash, as their numbers differ.
    const chart_account* enter(const chart_account& account) noexcept
    {
        auto kept = accounts_.enter(accounts_.key_of(short_name_of(account.name.view())), account);
        return kept.added ? nullptr : kept.value;
    }

    // The account files entered, and the slots of the table: what it holds in memory.
    std::size_t size() const noexcept { return accounts_.size(); }
    std::size_t slot_count() const noexcept { return accounts_.slot_count(); }

private:
    account_key_table<chart_account, key_table_growth::doubling> accounts_;
};
static_assert(account_key_table<chart_account, key_table_growth::doubling>::slot_size() == 40, "the bytes a slot of the clash table that it states");

// Gives true when a later line and the line that first named its file clash: their numbers differ.
inline bool accounts_clash(const chart_account& later, const chart_account& earlier) noexcept
{
    return later.number != earlier.number;
}

}  // namespace ledger
