// The account files that a run has taken apart, so that no account file is balanced twice in one run.
//
// A short name has at most 8 characters, so its bytes make one 64-bit key; on Windows, where names that
// differ only in letter case name one file, the ASCII letters are folded to upper case first. The set is
// an open-addressing hash table of those keys with linear probing (0 marks a free slot; the one name that
// gives the key 0, a short name of NUL bytes, is kept in a flag of its own): 8 bytes a slot, nothing per
// entry line. The table grows by half, in place, when it is three quarters full, so once it holds more
// than 12 keys it never has more than two slots a key (16 bytes an account file; while it grows, a bit
// a slot more), and it allocates nothing while a run meets account files it has already counted.
//
// The table is the one thing of a run that grows with the chart. When the memory for a larger table is
// not to be had, it writes the out_of_memory message of messages.h to standard error and aborts the
// program: going on without remembering a file would balance it twice.
#pragma once

#include "books/account_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

// The key of a short name (1 to 8 characters; further ones are not read) under the given file name rules.
std::uint64_t account_file_key(std::string_view short_name, file_name_rules rules = native_file_name_rules) noexcept;

// The one hashing scheme of the tables of account file keys (this set, the chart's clash table, pruefen's
// table of files): the slot of a table of capacity slots (below 2^32, any number) at which a key is looked
// for first, and the next slot to look at, linearly, wrapping round at the end.
// The home slot of a key: the key's bytes mixed so that names which differ in any one character land far
// apart, then its upper 32 bits scaled to the capacity.
inline std::size_t account_file_slot(std::uint64_t key, std::size_t capacity) noexcept
{
    key = (key ^ (key >> 30)) * 0xBF58476D1CE4E5B9u;
    key = (key ^ (key >> 27)) * 0x94D049BB133111EBu;
    key ^= key >> 31;
    return static_cast<std::size_t>(((key >> 32) * static_cast<std::uint64_t>(capacity)) >> 32);
}

inline std::size_t next_account_file_slot(std::size_t at, std::size_t capacity) noexcept
{
    return at + 1 == capacity ? 0 : at + 1;
}

class account_file_set {
public:
    account_file_set() noexcept = default;
    ~account_file_set();
    account_file_set(const account_file_set&) = delete;
    account_file_set& operator=(const account_file_set&) = delete;

    // Adds the account file of short_name. Gives true when it was not in the set yet.
    bool insert(std::string_view short_name) noexcept;
    bool contains(std::string_view short_name) const noexcept;
    std::size_t size() const noexcept { return count_; }
    // Empties the set and keeps its table for the next run.
    void clear() noexcept;

    // The slots of the table, 8 bytes each: what the set holds in memory.
    std::size_t slot_count() const noexcept { return capacity_; }

private:
    bool contains_key(std::uint64_t key) const noexcept;
    void insert_key(std::uint64_t key) noexcept;
    void grow() noexcept;

    std::uint64_t* slots_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
    bool holds_zero_key_ = false;
};

}  // namespace ledger
