// The account files that a run has taken apart, so that no account file is balanced twice in one run.
//
// A short name has at most 8 characters, so its bytes make one 64-bit key; on Windows, where names that
// differ only in letter case name one file, the ASCII letters are folded to upper case first. The set is
// an open-addressing hash table of those keys (0, which no short name gives, marks a free slot): 8 bytes
// a slot, nothing per entry line, and no allocation once it has grown to the run's number of files.
#pragma once

#include "account_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ledger {

// The key of a short name (1 to 8 characters) under the given file name rules.
std::uint64_t account_file_key(std::string_view short_name, file_name_rules rules = native_file_name_rules) noexcept;

// The slot of a table of capacity slots (a power of two) at which a key is looked for first.
std::size_t account_file_slot(std::uint64_t key, std::size_t capacity) noexcept;

class account_file_set {
public:
    // Adds the account file of short_name. Gives true when it was not in the set yet.
    bool insert(std::string_view short_name) noexcept;
    bool contains(std::string_view short_name) const noexcept;
    std::size_t size() const noexcept { return count_; }
    void clear() noexcept;

private:
    bool insert_key(std::uint64_t key) noexcept;
    void grow() noexcept;

    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;
};

}  // namespace ledger
