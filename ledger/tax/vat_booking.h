// A VAT booking as the journal holds it: two bookings of consecutive Nummern, its net line (tax field
// "USt19") and right behind it its tax line ("USt19:100.00", the net amount it was computed from), on the
// same Belegdatum. The tax line books the tax between one account of the net line and the tax account:
// output tax is credited to the tax account against the net line's debit account, input tax is debited
// to it against the net line's credit account. A Storno of a VAT booking is again such a pair: the
// reversal of the net line, then the reversal of the tax line, each naming the booking it reverses.
#pragma once

#include "journal/journal_line.h"
#include "tax_field.h"

#include <cstdint>

namespace ledger::tax {

// The tax of a net amount at a rate, rounded half up to the cent.
std::int64_t tax_of_net(std::int64_t net_cents, int rate) noexcept;

// Whether the amount of a tax line fits its key: at most one cent off the tax of its recorded net amount at
// the key's rate. Gives true for a field that is no tax line.
bool tax_fits_rate(const tax_field& field, std::int64_t tax_cents) noexcept;

// Whether tax is the tax line of net: net carries a key without a net amount, tax the same key with net's
// amount, one Nummer more, the same Belegdatum; both reverse nothing, or tax reverses the booking behind
// the one net reverses.
bool is_tax_line_of(const journal_booking& net, const journal_booking& tax) noexcept;

// Where the tax account stands in a tax line: credited against the net line's debit account, or debited
// against its credit account.
enum class tax_side { credited, debited };

// The side of the tax account in tax, the tax line of net: false where the tax line does not share exactly
// that one account with the net line.
bool tax_side_of(const journal_booking& net, const journal_booking& tax, tax_side& side) noexcept;

// The side of a kind: output tax is credited, input tax debited.
constexpr tax_side side_of_kind(tax_kind kind) noexcept
{
    return kind == tax_kind::output ? tax_side::credited : tax_side::debited;
}

// kind_of_pair for the numbers in the head lines of two account files, where 0 stands for a head line
// without a number: such an account is neither revenue nor expense nor asset.
tax_kind kind_of_numbered_pair(std::int32_t debit, std::int32_t credit) noexcept;

}  // namespace ledger::tax
