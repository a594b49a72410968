/*
 * Sums bookings into totals per tax key and account, then turns those totals into the return's
 * figures. add_to_return is called once for each booking on the same return_sums, and figures_of
 * reads the sums afterwards. Both rely on one slot numbering, output keys first and input keys
 * after them. An overflow stays recorded in the sums, so one booking out of range makes figures_of
 * give false.
 */
#include "vat_return.h"

#include "vat.h"

namespace ledger::tax {

namespace {

constexpr std::array<int, 4> slot_rates = {19, 7, 16, 5};

// On overflow the wrapped value is stored all the same, so a sum counts only while every add to it
// gave true.
bool add(std::int64_t& sum, std::int64_t cents) { return !__builtin_add_overflow(sum, cents, &sum); }

// The signed movement of a booking on an account of the slot's kind: for output tax its credit less its
// debit, for input tax its debit less its credit; 0 where it does not touch the account.
std::int64_t movement_on(const journal_booking& booking, std::string_view account, tax_kind kind)
{
    std::int64_t movement = 0;
    if (booking.credit.view() == account)
        movement += booking.cents;
    // Not an else: a booking with the same account on both sides cancels to 0.
    if (booking.debit.view() == account)
        movement -= booking.cents;
    return kind == tax_kind::input ? -movement : movement;
}

}  // namespace

std::size_t key_slot(tax_kind kind, int rate) noexcept
{
    if (kind == tax_kind::none)
        return key_count;
    // Input slots follow the output slots in the same order of rates: input tax at 16 per cent is
    // 2 + 4 = 6.
    for (std::size_t i = 0; i < slot_rates.size(); ++i)
        if (slot_rates[i] == rate)
            return i + (kind == tax_kind::input ? slot_rates.size() : 0);
    return key_count;
}

tax_kind kind_of_slot(std::size_t slot) noexcept { return slot < slot_rates.size() ? tax_kind::output : tax_kind::input; }

int rate_of_slot(std::size_t slot) noexcept { return slot_rates[slot % slot_rates.size()]; }

void add_to_return(const journal_booking& booking, const tax_account_names& accounts, return_sums& sums) noexcept
{
    // Only base and field_tax take this sign; the movements below take theirs from the debit and
    // credit sides.
    const std::int64_t signed_cents = booking.reverses != 0 ? -booking.cents : booking.cents;
    const std::size_t slot = key_slot(booking.tax.kind, booking.tax.rate);
    bool in_range = true;
    if (slot < key_count)
        in_range = add(booking.tax.on_tax_line ? sums.field_tax[slot] : sums.base[slot], signed_cents);
    for (std::size_t account = 0; account < key_count; ++account) {
        std::string_view name = accounts.names[account].view();
        if (name.empty())
            continue;
        std::int64_t movement = movement_on(booking, name, kind_of_slot(account));
        if (movement == 0)
            continue;
        // A kind or rate without a slot counts as by hand. The add stands before in_range so that
        // it runs even after an earlier overflow.
        in_range = add(slot < key_count ? sums.field_movement[account] : sums.by_hand[account], movement) && in_range;
    }
    sums.overflow = sums.overflow || !in_range;
}

bool figures_of(const return_sums& sums, return_figures& out) noexcept
{
    return_figures figures;
    const std::size_t out_19 = key_slot(tax_kind::output, 19);
    const std::size_t out_7 = key_slot(tax_kind::output, 7);
    figures.base_19 = sums.base[out_19];
    figures.tax_19 = sums.field_tax[out_19];
    figures.base_7 = sums.base[out_7];
    figures.tax_7 = sums.field_tax[out_7];
    bool in_range = !sums.overflow;
    for (std::size_t slot = 0; slot < key_count; ++slot) {
        bool output = kind_of_slot(slot) == tax_kind::output;
        if (output && slot != out_19 && slot != out_7) {
            in_range = add(figures.base_other, sums.base[slot]) && in_range;
            in_range = add(figures.tax_other, sums.field_tax[slot]) && in_range;
        }
        if (output) {
            in_range = add(figures.output_by_hand, sums.by_hand[slot]) && in_range;
        } else {
            // input_tax already holds the part booked by hand; input_by_hand repeats that part and
            // is not taken off due again.
            in_range = add(figures.input_tax, sums.field_tax[slot]) && in_range;
            in_range = add(figures.input_tax, sums.by_hand[slot]) && in_range;
            in_range = add(figures.input_by_hand, sums.by_hand[slot]) && in_range;
        }
    }
    for (std::int64_t output : {figures.tax_19, figures.tax_7, figures.tax_other, figures.output_by_hand})
        in_range = add(figures.due, output) && in_range;
    // Output tax of 1900 less input tax of 2500 gives -600, a refund.
    in_range = !__builtin_sub_overflow(figures.due, figures.input_tax, &figures.due) && in_range;
    if (!in_range)
        return false;
    // Reached only with every sum in range, so out keeps its old figures on false.
    out = figures;
    return true;
}

}  // namespace ledger::tax
