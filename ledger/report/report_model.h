// The year-end report's figures: every item of the mapping with the accounts that fall into it and its
// sum, for this year and, where one is given, the year before; the sums of both sides of the balance
// sheet and the year's profit; the balances that stand on the wrong side and were moved to the other
// side's item; and the accounts that no item takes.
//
// All figures are whole cents. An item of Aktiva shows a debit balance as a positive amount, one of
// Passiva a credit balance; an item of GuV shows what its accounts add to the profit (a revenue above
// zero, an expense below). An account of Aktiva or Passiva whose amount is below zero goes, where its item
// names a Gegenposten, to that item with the opposite amount (a bank account in credit becomes a debt to
// the bank); the items of Eigenkapital name none, so that the private accounts are netted into it.
#pragma once

#include "hgb_mapping.h"
#include "year_books.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ledger::report {

inline constexpr std::size_t this_year = 0;
inline constexpr std::size_t prior_year = 1;

using year_cents = std::array<std::int64_t, 2>;  // this year, the year before

// One account in one item.
struct report_row {
    std::size_t account = 0;  // the chart line
    year_cents cents{};
};

struct item_figures {
    std::vector<report_row> rows;  // in chart order
    year_cents sum{};              // its rows and the items below it; for a result the profit
    bool shown = false;            // it or an item below it has an amount in either year, or it is a sum
};

// A balance on the wrong side, moved to the other side's item.
struct moved_balance {
    std::size_t account = 0;
    std::size_t year = this_year;
    std::size_t from = no_item;
    std::size_t to = no_item;
    std::int64_t cents = 0;  // as it stands in the item it went to
};

struct report_model {
    std::vector<item_figures> items;  // as the mapping's items
    year_cents aktiva{};
    year_cents passiva{};
    year_cents profit{};
    std::vector<moved_balance> moved;
    std::vector<report_row> unmapped;  // the accounts no range takes, with their balances
    bool with_prior = false;
};

// Sorts the accounts of this year's books, and of the prior year's where prior is not null, into the
// mapping's items.
void build_model(const hgb_mapping& mapping, const year_books& books, const year_books* prior, report_model& model);

}  // namespace ledger::report
