/*
 * Folds journal bookings into export rows in one pass and writes a row's tax key as digits.
 * make_rows pairs a net line with the tax line right behind it through is_tax_line_of, takes the
 * key from tax_key_of and stops with the index of the first booking that does not fit.
 */
#include "extf_rows.h"

namespace ledger::exchange {

int tax_key_of(const tax::tax_field& field) noexcept
{
    if (field.kind == tax::tax_kind::output)
        return field.rate == 19 ? 3 : field.rate == 7 ? 2 : 0;
    if (field.kind == tax::tax_kind::input)
        return field.rate == 19 ? 9 : field.rate == 7 ? 8 : 0;
    return 0;
}

// The view points into out and has no terminating zero, so out must outlive it.
std::string_view bu_key_text(const extf_row& row, char (&out)[3]) noexcept
{
    std::size_t length = 0;
    if (row.reversal) {
        out[length++] = '2';  // the Generalumkehr: the first digit of the key
        out[length++] = static_cast<char>('0' + row.tax_key);
    } else if (row.tax_key != 0) {
        out[length++] = static_cast<char>('0' + row.tax_key);
    }
    return {out, length};
}

namespace {

bool is_tax_line_of(const journal_booking& net, const journal_booking& tax)
{
    return tax.nummer == net.nummer + 1 && tax.tax.on_tax_line && tax.tax.kind == net.tax.kind &&
           tax.tax.rate == net.tax.rate && tax.tax.net_cents == net.cents;
}

}  // namespace

row_problem make_rows(const std::vector<numbered_booking>& bookings, calendar_date from, calendar_date to,
                      std::vector<extf_row>& rows)
{
    for (std::size_t i = 0; i < bookings.size(); ++i) {
        const journal_booking& booking = bookings[i].booking;
        extf_row row;
        row.booking = i;
        row.cents = booking.cents;
        row.reversal = booking.reverses != 0;
        // A matching tax line is stepped over together with its net line, so one met here has none
        // in front.
        if (booking.tax.on_tax_line)
            return {row_fault::tax_line_alone, i};
        if (booking.tax.kind != tax::tax_kind::none) {
            if (i + 1 == bookings.size() || !is_tax_line_of(booking, bookings[i + 1].booking))
                return {row_fault::tax_line_missing, i};
            row.tax_key = tax_key_of(booking.tax);
            if (row.tax_key == 0)
                return {row_fault::rate_without_key, i};
            // Net 10000 and tax 1900 cents give 11900; the extra step then keeps the tax line from
            // being met alone.
            row.cents += bookings[i + 1].booking.cents;
            ++i;
        }
        // Tested after the pairing, so that a tax line follows its net line's date and a fault
        // outside the range still stops the run.
        if (booking.document_date < from || to < booking.document_date)
            continue;
        rows.push_back(row);
    }
    return {};
}

}  // namespace ledger::exchange
