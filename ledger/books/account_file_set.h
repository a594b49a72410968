// The account files that a run has taken apart, so that no account file is balanced twice in one run.
//
// The set is the table of account file keys (account_key_table.h) with no value: 8 bytes a slot, nothing
// per entry line, so once it holds more than 12 files it never takes more than 16 bytes an account file
// (while it grows, a bit a slot more), and it allocates nothing while a run meets account files it has
// already counted.
//
// The table is the one thing of a run that grows with the chart. When the memory for a larger table is
// not to be had, it writes the out_of_memory message of messages.h to standard error and aborts the
// program: going on without remembering a file would balance it twice.
#pragma once

#include "books/account_key_table.h"

#include <cstddef>
#include <string_view>

namespace ledger {

class account_file_set {
public:
    // Adds the account file of short_name. Gives true when it was not in the set yet.
    bool insert(std::string_view short_name) noexcept { return files_.enter(files_.key_of(short_name), {}).added; }
    bool contains(std::string_view short_name) const noexcept
    {
        return files_.contains(files_.key_of(short_name));
    }
    std::size_t size() const noexcept { return files_.size(); }
    // Empties the set and keeps its table for the next run.
    void clear() noexcept { files_.clear(); }

    // The slots of the table, 8 bytes each: what the set holds in memory.
    std::size_t slot_count() const noexcept { return files_.slot_count(); }

private:
    account_key_table<no_value> files_;
};
static_assert(account_key_table<no_value>::slot_size() == 8, "the bytes a slot of the set that it states");

}  // namespace ledger
