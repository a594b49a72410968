#include "books/books_unit.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace ledger {

namespace {

// The first count (0 to 8) of the eight bytes from bytes on, in a number, the others zero.
std::uint64_t first_bytes_at(const char* bytes, std::size_t count) noexcept
{
    std::uint64_t eight;
    std::memcpy(&eight, bytes, 8);
    if constexpr (std::endian::native == std::endian::big)
        eight = __builtin_bswap64(eight);
    return count >= 8 ? eight : eight & ((std::uint64_t{1} << (8 * count)) - 1);
}

// Whether two words hold the same text, looked at eight bytes at a time: what a word holds behind its
// text does not count.
bool same_text(const word& a, const word& b) noexcept
{
    const std::size_t length = a.length;
    const std::size_t behind_eight = length > 8 ? length - 8 : 0;
    return length == b.length && first_bytes_at(a.text.data(), length) == first_bytes_at(b.text.data(), length) &&
           first_bytes_at(a.text.data() + 8, behind_eight) == first_bytes_at(b.text.data() + 8, behind_eight);
}

}  // namespace

std::uint32_t unit_tally::count_other(const word& unit, std::uint64_t lines)
{
    if (last_ == no_unit || !same_text(units_[last_], unit)) {
        auto [place, added] = indexes_.try_emplace(std::string(unit.view()), static_cast<std::uint32_t>(units_.size()));
        if (added) {
            units_.push_back(unit);
            counts_.push_back(0);
        }
        last_ = place->second;
        last_length_ = unit.length < 8 ? unit.length : UINT8_MAX;
        last_eight_ = unit.length < 8 ? first_bytes(unit) : 0;
    }
    counts_[last_] += lines;
    return last_;
}

std::uint32_t unit_tally::most_used() const noexcept
{
    std::uint32_t most = no_unit;
    for (std::uint32_t i = 0; i < counts_.size(); ++i)
        if (most == no_unit || counts_[i] > counts_[most])
            most = i;
    return most;
}

std::string_view unit_tally::books_unit() const noexcept
{
    std::uint32_t most = most_used();
    return most == no_unit ? unit_without_entries : unit(most);
}

bool unit_from_environment(std::string_view& unit) noexcept
{
    const char* value = std::getenv(unit_variable);
    if (value == nullptr || *value == '\0')
        return false;
    unit = value;
    return true;
}

}  // namespace ledger
