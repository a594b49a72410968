// The figures of a VAT return (Umsatzsteuer-Voranmeldung), summed from the journal's bookings of a period.
//
// A net line (tax field "USt19", no colon) adds its amount to the base of its key; a tax line
// ("USt19:100.00") adds its amount to the tax of its key. A booking that reverses another (STORNO) counts
// the other way. A booking on a tax account without a tax field is tax booked by hand: on an output-tax
// account its credit less its debit, on an input-tax account its debit less its credit.
//
// The cross-check: for every key the tax of its tax lines must equal the movement that lines with a tax
// field make on the key's tax account; a tax line booked on another account than its key's tax account,
// or a tax account missing from the books, shows as a difference.
#pragma once

#include "journal/journal_line.h"
#include "tax_field.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger::tax {

// The eight keys, output tax at 19, 7, 16, 5 per cent, then input tax at the same rates.
inline constexpr std::size_t key_count = 8;

// The slot of a key (0 to 7); key_count for kind none or another rate.
std::size_t key_slot(tax_kind kind, int rate) noexcept;
tax_kind kind_of_slot(std::size_t slot) noexcept;
int rate_of_slot(std::size_t slot) noexcept;

// The short names of the books' tax account files, by slot; empty where the books have no such account.
struct tax_account_names {
    std::array<fixed_text<max_journal_account>, key_count> names{};
};

struct return_sums {
    std::array<std::int64_t, key_count> base{};           // net lines
    std::array<std::int64_t, key_count> field_tax{};      // tax lines
    std::array<std::int64_t, key_count> field_movement{}; // lines with a tax field, on the slot's account
    std::array<std::int64_t, key_count> by_hand{};        // lines without a tax field, on the slot's account
    bool overflow = false;
};

// Adds a booking (already found to be in the period) to sums.
void add_to_return(const journal_booking& booking, const tax_account_names& accounts, return_sums& sums) noexcept;

// The return's lines, in cents (Kz 81 and 86 and 35 are shown in whole euros by the caller).
struct return_figures {
    std::int64_t base_19 = 0;      // Kz 81
    std::int64_t tax_19 = 0;
    std::int64_t base_7 = 0;       // Kz 86
    std::int64_t tax_7 = 0;
    std::int64_t base_other = 0;   // Kz 35: 16 and 5 per cent
    std::int64_t tax_other = 0;    // Kz 36
    std::int64_t output_by_hand = 0;
    std::int64_t input_tax = 0;    // Kz 66, with input_by_hand
    std::int64_t input_by_hand = 0;
    std::int64_t due = 0;          // Kz 83: above zero a payment, below zero a refund
};

// Gives false where a figure leaves the range of 64 bits (or sums.overflow is set).
bool figures_of(const return_sums& sums, return_figures& out) noexcept;

// Whole euros of an amount, the cents dropped: 100099 gives 1000, -150 gives -1.
constexpr std::int64_t whole_euros(std::int64_t cents) noexcept { return cents / 100; }

}  // namespace ledger::tax
