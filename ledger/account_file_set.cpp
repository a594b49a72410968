#include "account_file_set.h"

#include <cstring>
#include <new>

namespace ledger {

std::size_t account_file_slot(std::uint64_t key, std::size_t capacity) noexcept
{
    // The bytes of a short name differ most at its end, in the high bits of the key: a mix of all 64 bits
    // spreads names such as Fi000123 and Fi000124 over the table.
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDu;
    key ^= key >> 33;
    return static_cast<std::size_t>(key) & (capacity - 1);
}

std::uint64_t account_file_key(std::string_view short_name, file_name_rules rules) noexcept
{
    unsigned char bytes[8] = {};
    std::size_t length = short_name.size() < 8 ? short_name.size() : 8;
    std::memcpy(bytes, short_name.data(), length);
    if (rules == file_name_rules::windows)
        for (unsigned char& c : bytes)
            if (c >= 'a' && c <= 'z')
                c = static_cast<unsigned char>(c - 'a' + 'A');
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i)
        key |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return key;
}

bool account_file_set::insert(std::string_view short_name) noexcept
{
    return insert_key(account_file_key(short_name));
}

bool account_file_set::contains(std::string_view short_name) const noexcept
{
    if (slots_.empty())
        return false;
    std::uint64_t key = account_file_key(short_name);
    for (std::size_t at = account_file_slot(key, slots_.size());; at = (at + 1) & (slots_.size() - 1)) {
        if (slots_[at] == key)
            return true;
        if (slots_[at] == 0)
            return false;
    }
}

void account_file_set::clear() noexcept
{
    slots_.assign(slots_.size(), 0);
    count_ = 0;
}

bool account_file_set::insert_key(std::uint64_t key) noexcept
{
    // Grown at three quarters full, so that a probe meets a free slot soon.
    if ((count_ + 1) * 4 > slots_.size() * 3)
        grow();
    for (std::size_t at = account_file_slot(key, slots_.size());; at = (at + 1) & (slots_.size() - 1)) {
        if (slots_[at] == key)
            return false;
        if (slots_[at] == 0) {
            slots_[at] = key;
            ++count_;
            return true;
        }
    }
}

void account_file_set::grow() noexcept
{
    std::vector<std::uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
    count_ = 0;
    for (std::uint64_t key : old)
        if (key != 0)
            insert_key(key);
}

}  // namespace ledger
