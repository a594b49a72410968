/*
 * Checks whether two journal bookings form a VAT pair and on which side the tax account stands.
 * The functions keep no state and judge only the values they are given, so each check can be made
 * alone.
 */
#include "vat_booking.h"

#include "vat.h"

#include <cstdint>
#include <string_view>

namespace ledger::tax {

// 50 cents at 7 per cent are 3.5: (700 + 100) / 200 = 4. The rounding holds for amounts from 0 up,
// since the division cuts towards zero.
std::int64_t tax_of_net(std::int64_t net_cents, int rate) noexcept
{
    // net x rate / 100, half up; net stays below 10^15 cents, the product well inside 64 bits.
    return (net_cents * rate * 2 + 100) / 200;
}

bool tax_fits_rate(const tax_field& field, std::int64_t tax_cents) noexcept
{
    if (field.kind == tax_kind::none || !field.on_tax_line)
        return true;
    // The cent of leeway is needed for tax split from a gross amount: 3 cents at 19 per cent split
    // into net 3 and tax 0, while tax_of_net(3, 19) is 1.
    std::int64_t off = tax_cents - tax_of_net(field.net_cents, field.rate);
    return off >= -1 && off <= 1;
}

bool is_tax_line_of(const journal_booking& net, const journal_booking& tax) noexcept
{
    const tax_field& key = net.tax;
    // The limit on INT32_MAX keeps the + 1 from overflowing.
    bool reversals_fit = net.reverses == 0 ? tax.reverses == 0
                                           : net.reverses < INT32_MAX && tax.reverses == net.reverses + 1;
    return key.kind != tax_kind::none && !key.on_tax_line && tax.tax.on_tax_line && tax.tax.kind == key.kind &&
           tax.tax.rate == key.rate && tax.tax.net_cents == net.cents && net.nummer < INT32_MAX &&
           tax.nummer == net.nummer + 1 && tax.document_date == net.document_date && reversals_fit;
}

bool tax_side_of(const journal_booking& net, const journal_booking& tax, tax_side& side) noexcept
{
    std::string_view debit = net.debit.view();
    std::string_view credit = net.credit.view();
    if (tax.debit.view() == debit && tax.credit.view() != credit && tax.credit.view() != debit) {
        side = tax_side::credited;
        return true;
    }
    if (tax.credit.view() == credit && tax.debit.view() != debit && tax.debit.view() != credit) {
        side = tax_side::debited;
        return true;
    }
    return false;
}

// A plain 0 would fall into the asset range 0 to 1999 and turn a debit account without a number
// into a purchase.
tax_kind kind_of_numbered_pair(std::int32_t debit, std::int32_t credit) noexcept
{
    // -1 lies in none of the ranges.
    return kind_of_pair(debit == 0 ? -1 : debit, credit == 0 ? -1 : credit);
}

}  // namespace ledger::tax
