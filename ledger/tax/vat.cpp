/*
 * Answers questions about VAT rates and accounts from one small table and splits gross amounts in
 * whole cents. Rate checks and account lookups in both directions search the same table, so a rate
 * added there takes effect in all of them.
 */
#include "vat.h"

#include <array>

namespace ledger::tax {

namespace {

struct rate_accounts {
    int rate;
    std::int32_t output;
    std::int32_t input;
};

constexpr std::array<rate_accounts, 4> accounts = {{
    {19, 3806, 1406},
    {7, 3801, 1401},
    {16, 3805, 1405},
    {5, 3803, 1403},
}};

}  // namespace

bool is_vat_rate(int rate) noexcept
{
    for (const rate_accounts& known : accounts)
        if (known.rate == rate)
            return true;
    return false;
}

bool split_gross(std::int64_t gross_cents, int rate, gross_split& out) noexcept
{
    if (!is_vat_rate(rate) || gross_cents < 0 || gross_cents > max_gross_cents)
        return false;
    // net = gross x 100 / (100 + rate), half up: (2 x gross x 100 + divisor) / (2 x divisor). The
    // product stays below 2 x 10^16 x 100, well inside 64 bits.
    const std::int64_t divisor = 100 + rate;
    // 100 cents at 19 per cent give (20000 + 119) / 238 = 84 net and 16 tax. Taking the tax as the
    // remainder makes both parts add up to the gross amount exactly.
    const std::int64_t net = (gross_cents * 200 + divisor) / (2 * divisor);
    out.net_cents = net;
    out.tax_cents = gross_cents - net;
    return true;
}

std::int32_t tax_account_number(tax_kind kind, int rate) noexcept
{
    for (const rate_accounts& known : accounts)
        if (known.rate == rate)
            return kind == tax_kind::output ? known.output : kind == tax_kind::input ? known.input : 0;
    return 0;
}

tax_kind kind_of_pair(std::int32_t debit, std::int32_t credit) noexcept
{
    // This test must stay first: debit 1200 with credit 4400 also meets the asset range below, but
    // is a sale.
    if (credit >= 4000 && credit <= 4999)
        return tax_kind::output;
    if ((debit >= 5000 && debit <= 7999) || (debit >= 0 && debit <= 1999))
        return tax_kind::input;
    return tax_kind::none;
}

bool tax_of_account(std::int32_t number, tax_kind& kind, int& rate) noexcept
{
    // No number occurs twice in the table, so the first match is the only one. Without a match
    // kind and rate keep their values.
    for (const rate_accounts& known : accounts) {
        if (number == known.output || number == known.input) {
            kind = number == known.output ? tax_kind::output : tax_kind::input;
            rate = known.rate;
            return true;
        }
    }
    return false;
}

}  // namespace ledger::tax
