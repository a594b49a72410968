// The rules by which the books are closed: which report an account number belongs to, which balance
// counts as zero, and when the two reports' profits agree. Every program that balances accounts takes
// them from here.
#pragma once

#include <cmath>
#include <cstdint>

namespace ledger {

enum class account_kind { balance_sheet, income, misplaced };

// Balance-sheet accounts are numbered below 4000 (zero and negative numbers too) and 9000 to 9099, income
// accounts 4000 to 7999; 8000 to 8999 and 9100 on belong to neither report.
constexpr account_kind kind_of(std::int32_t number) noexcept
{
    if (number < 4000)
        return account_kind::balance_sheet;
    if (number < 8000)
        return account_kind::income;
    if (number >= 9000 && number < 9100)
        return account_kind::balance_sheet;
    return account_kind::misplaced;
}

// The carry-forward accounts (Saldenvortraege), balance-sheet accounts of their own.
constexpr bool is_carry_forward_number(std::int32_t number) noexcept { return number >= 9000 && number < 9100; }

// The private accounts (Privatentnahmen, Privateinlagen, Privatsteuern, Sonderausgaben and the like), which
// the carry-forward closes into the profit account instead of carrying them into the new year.
constexpr bool is_private_number(std::int32_t number) noexcept { return number >= 2100 && number < 2800; }

inline constexpr double zero_threshold = 0.005;
inline constexpr double agreement_tolerance = 0.004;

// A balance whose magnitude is below 0.005 (strictly) counts as zero: 0.005 itself is kept.
inline double after_zero_rule(double balance) noexcept
{
    return std::fabs(balance) < zero_threshold ? 0.0 : balance;
}

// The income total and the balance-sheet total agree while the magnitude of their sum is at most 0.004;
// a sum that is not a number is no agreement.
inline bool profits_agree(double income_total, double balance_sheet_total) noexcept
{
    return std::fabs(income_total + balance_sheet_total) <= agreement_tolerance;
}

}  // namespace ledger
