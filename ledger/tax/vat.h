// VAT: the rates, the split of a gross amount into net and tax, and the tax account a pair of accounts
// needs in SKR04 books.
#pragma once

#include "tax_field.h"

#include <cstdint>

namespace ledger::tax {

// The rates a booking may carry: 19 and 7 per cent; 16 and 5 for the second half of 2020.
bool is_vat_rate(int rate) noexcept;

struct gross_split {
    std::int64_t net_cents = 0;
    std::int64_t tax_cents = 0;  // 0 where the gross amount is too small to carry a cent of tax
};

// Splits gross cents (0 to 99999999999999, the largest amount of the books) at a rate of is_vat_rate:
// net = gross x 100 / (100 + rate) rounded half up to the cent, tax = gross - net. Gives false, leaving out
// as it was, for a rate that is none of them or a gross amount out of that range.
bool split_gross(std::int64_t gross_cents, int rate, gross_split& out) noexcept;

inline constexpr std::int64_t max_gross_cents = 99'999'999'999'999;

// The SKR04 tax account of a kind and rate: output tax 3806, 3801, 3805, 3803 at 19, 7, 16, 5 per cent;
// input tax 1406, 1401, 1405, 1403. 0 for none.
std::int32_t tax_account_number(tax_kind kind, int rate) noexcept;

// Whether a booking from the debit to the credit account (SKR04 numbers) is a sale (the credit account
// is a revenue account, 4000-4999: output), a purchase (the debit account is an expense account,
// 5000-7999, or a fixed or current asset, 0000-1999: input), or neither (none: such a pair needs its tax
// account named). A sale is taken before a purchase.
tax_kind kind_of_pair(std::int32_t debit, std::int32_t credit) noexcept;

// Which tax kind and rate a tax account number carries (the reverse of tax_account_number); false for any
// other number.
bool tax_of_account(std::int32_t number, tax_kind& kind, int& rate) noexcept;

}  // namespace ledger::tax
