/*
 * Sorts the accounts of one or two years into the mapping's items and derives the sums. Each
 * closed balance first goes into a row of its item, of that item's counter item or of the unmapped
 * list. The rows are then summed and the profit taken, sums move up from children to parents, and
 * last come the subtotals and the two sides of the balance sheet. These steps build on one
 * another, so their order is fixed.
 */
#include "report_model.h"

namespace ledger::report {

namespace {

// Both years of an account share one row, and a new row has zero for the other year. With rows for
// accounts 1 and 5, an account 3 that only the prior year brought is put between them.
void add_to_row(std::vector<report_row>& rows, std::size_t account, std::size_t year, std::int64_t cents)
{
    for (report_row& row : rows) {
        if (row.account == account) {
            row.cents[year] += cents;
            return;
        }
    }
    report_row row;
    row.account = account;
    row.cents[year] = cents;
    // The rows stay in chart order, whichever year brought them.
    auto place = rows.begin();
    while (place != rows.end() && place->account < account)
        ++place;
    rows.insert(place, row);
}

// The amount of a balance (credits minus debits) as the item's side shows it.
std::int64_t shown_on(report_side side, std::int64_t balance_cents) noexcept
{
    return side == report_side::aktiva ? -balance_cents : balance_cents;
}

void place_year(const hgb_mapping& mapping, const year_books& books, std::size_t year, report_model& model)
{
    for (std::size_t account = 0; account < books.accounts.size(); ++account) {
        const account_figures& figures = books.accounts[account];
        if (!figures.closed)
            continue;
        std::size_t item = item_of_number(mapping, figures.number);
        if (item == no_item) {
            add_to_row(model.unmapped, account, year, figures.cents);
            continue;
        }
        // A zero balance makes no row in an item, though an unmapped account is listed above even
        // at zero.
        if (figures.cents == 0)
            continue;
        std::int64_t amount = shown_on(mapping.items[item].side, figures.cents);
        std::size_t counter = mapping.items[item].counter;
        // Decided for each year on its own. A bank account in credit by 500,00 has cents 50000,
        // which Aktiva shows as -50000; with a counter item in Passiva it is entered there as
        // 50000 and recorded in moved. Without a counter item the negative amount stays where it
        // is.
        if (amount < 0 && counter != no_item) {
            amount = shown_on(mapping.items[counter].side, figures.cents);
            model.moved.push_back({account, year, item, counter, amount});
            item = counter;
        }
        add_to_row(model.items[item].rows, account, year, amount);
    }
}

}  // namespace

void build_model(const hgb_mapping& mapping, const year_books& books, const year_books* prior, report_model& model)
{
    model = {};
    model.items.assign(mapping.items.size(), {});
    model.with_prior = prior != nullptr;
    place_year(mapping, books, this_year, model);
    if (prior != nullptr)
        place_year(mapping, *prior, prior_year, model);

    for (std::size_t i = 0; i < mapping.items.size(); ++i) {
        item_figures& item = model.items[i];
        for (const report_row& row : item.rows) {
            for (std::size_t year : {this_year, prior_year}) {
                item.sum[year] += row.cents[year];
                // The rows are tested, not the sum: rows of 100 and -100 cancel out, yet the item
                // stays shown.
                item.shown = item.shown || row.cents[year] != 0;
            }
        }
        // Taken before children's sums are added to their parents, so no account counts twice.
        if (mapping.items[i].side == report_side::guv && mapping.items[i].kind == item_kind::accounts)
            for (std::size_t year : {this_year, prior_year})
                model.profit[year] += item.sum[year];
    }
    // An item's sum takes those of the items below it: they stand behind it, so the last goes first.
    for (std::size_t i = mapping.items.size(); i-- > 0;) {
        const report_item& item = mapping.items[i];
        item_figures& figures = model.items[i];
        if (item.kind == item_kind::result) {
            figures.sum = model.profit;
            figures.shown = true;
        }
        if (item.parent != no_item) {
            for (std::size_t year : {this_year, prior_year})
                model.items[item.parent].sum[year] += figures.sum[year];
            model.items[item.parent].shown = model.items[item.parent].shown || figures.shown;
        }
    }
    // A subtotal sums the items of the first level above it; the totals of the balance sheet the first level
    // of each side.
    year_cents running{};
    for (std::size_t i = 0; i < mapping.items.size(); ++i) {
        const report_item& item = mapping.items[i];
        item_figures& figures = model.items[i];
        if (item.kind == item_kind::subtotal) {
            // The running sum is not reset: 1000 and -600 give a subtotal of 400, and a further
            // -100 makes the next one 300.
            figures.sum = running;
            figures.shown = true;
            continue;
        }
        // First-level sums already hold those of the deeper items.
        if (item.depth != 1)
            continue;
        for (std::size_t year : {this_year, prior_year}) {
            if (item.side == report_side::aktiva)
                model.aktiva[year] += figures.sum[year];
            else if (item.side == report_side::passiva)
                model.passiva[year] += figures.sum[year];
            else if (item.kind == item_kind::accounts)
                running[year] += figures.sum[year];
        }
    }
}

}  // namespace ledger::report
