// Two lines appended to one account file in one step: a VAT booking puts its net line and its tax line
// into the account that both of its bookings share. The bytes follow the rules of account_append.h, as if
// the two lines were appended one after the other.
#pragma once

#include "books/account_append.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace ledger {

struct appended_two_lines {
    std::array<char, 2 + 2 * (max_appended_line + 2) + 1> bytes{};
    std::size_t length = 0;
    std::string_view written_over;

    std::string_view view() const noexcept { return {bytes.data(), length}; }
};

// Plans the append of first, then second (each one line without its line end) at point. Gives false for a
// line longer than max_appended_line.
bool plan_append_two(const append_point& point, std::string_view first, std::string_view second,
                     appended_two_lines& into) noexcept;

}  // namespace ledger
