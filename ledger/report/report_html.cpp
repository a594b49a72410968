// The year-end report as one HTML5 page: no script and no file beside it, the style inline, with a print
// style for A4 that starts the income statement and the appendix each on a page of its own.
#include "report_format.h"
#include "report_parts.h"
#include "report_texts.h"
#include "report_write.h"

namespace ledger::report {

namespace {

// The class names tie these rules to the rows written below. put_item writes stufe and the item's
// depth, so an item of depth 4 would get no indent until a rule for it is added here. The rule for
// section + section breaks the page before every section but the first, so the balance sheet does
// not start behind an empty page.
constexpr std::string_view page_style =
    "<style>\n"
    "@page { size: A4; margin: 18mm 16mm; }\n"
    "body { font-family: sans-serif; font-size: 10pt; color: #000; margin: 0; }\n"
    "h1 { font-size: 15pt; margin: 0 0 2pt 0; }\n"
    "h2 { font-size: 13pt; margin: 14pt 0 6pt 0; }\n"
    "p { margin: 0 0 2pt 0; }\n"
    "table { border-collapse: collapse; width: 100%; margin-bottom: 10pt; }\n"
    "th { text-align: left; border-bottom: 1px solid #000; padding: 2pt 4pt; }\n"
    "td { padding: 1pt 4pt; vertical-align: bottom; }\n"
    ".betrag { text-align: right; white-space: nowrap; width: 7.5em; }\n"
    ".nr { display: inline-block; min-width: 2.6em; }\n"
    ".stufe2 td:first-child { padding-left: 1.5em; }\n"
    ".stufe3 td:first-child { padding-left: 3em; }\n"
    ".konto td { font-size: 9pt; color: #333; }\n"
    ".konto td:first-child { padding-left: 5.5em; }\n"
    ".summe td { border-top: 1px solid #000; font-weight: bold; }\n"
    ".ergebnis td { font-weight: bold; }\n"
    "section + section { break-before: page; page-break-before: always; }\n"
    "@media screen { body { max-width: 190mm; margin: 12mm auto; } }\n"
    "</style>\n";

// Holds references only, so the writer and the report must outlive it; it lives for one call of
// write_html_report.
struct html_report {
    text_writer& out;
    const report_input& report;
    std::string unit;  // behind every amount
};

void put(html_report& r, std::string_view text) { write_text(r.out, text); }

// The text with &, <, >, " and ' written as the page's entities.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // Works byte by byte, which is sound for UTF-8 because the five characters are ASCII and
        // never occur inside a longer character. Text must pass through here just once: a second
        // pass would turn &amp; into &amp;amp;.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The no-break space keeps the unit on the amount's line. The unit is escaped here, so callers
// hand it over as plain text.
std::string amount_cell(html_report& r, std::int64_t cents)
{
    return "<td class=\"betrag\">" + german_amount(cents) + "&nbsp;" + escaped(r.unit) + "</td>";
}

std::string empty_cell() { return "<td class=\"betrag\"></td>"; }

// Sets the columns that the rows of put_item and put_side have to fill: text, accounts, this year
// and, with a prior year, a fourth. A row with another number of cells would shift its amounts
// under the wrong year.
void put_head_row(html_report& r, std::string_view head, bool balance_sheet)
{
    const report_heading& heading = r.report.heading;
    std::string row = "<tr><th>" + escaped(head) + "</th><th class=\"betrag\">" + std::string(texts::accounts_column) +
                      "</th><th class=\"betrag\">" + year_column(heading, balance_sheet, this_year) + "</th>";
    if (r.report.model.with_prior)
        row += "<th class=\"betrag\">" + year_column(heading, balance_sheet, prior_year) + "</th>";
    put(r, row + "</tr>\n");
}

// Writes the item's own row and then its accounts. The item leaves the accounts column empty and
// puts its sums under the years; an account does the reverse, so its amount is not read as a
// further figure beside the sum that holds it.
void put_item(html_report& r, std::size_t index)
{
    const report_item& item = r.report.mapping.items[index];
    const item_figures& figures = r.report.model.items[index];
    std::string kind = item.kind == item_kind::accounts ? "posten" : item.kind == item_kind::result ? "ergebnis" : "summe";
    std::string row = "<tr class=\"" + kind + " stufe" + std::to_string(item.depth) + "\"><td><span class=\"nr\">" +
                      escaped(item.label) + "</span> " + escaped(item_title(item, figures)) + "</td>" + empty_cell() +
                      amount_cell(r, figures.sum[this_year]);
    if (r.report.model.with_prior)
        row += amount_cell(r, figures.sum[prior_year]);
    put(r, row + "</tr>\n");
    for (const report_row& account : figures.rows) {
        // The table shows account amounts for this year only, so an account with 0 now and an
        // amount last year gets no row. Last year's amount then shows only within the item's sum,
        // while the CSV report lists such an account.
        if (account.cents[this_year] == 0)
            continue;
        std::string line = "<tr class=\"konto\"><td><span class=\"nr\">" + escaped(account_number(r.report, account.account)) +
                           "</span> " + escaped(account_title(r.report, account.account)) + "</td>" +
                           amount_cell(r, account.cents[this_year]) + empty_cell();
        // No amount is given for the account's prior year, but the cell is still needed to fill
        // the column.
        if (r.report.model.with_prior)
            line += empty_cell();
        put(r, line + "</tr>\n");
    }
}

// Index i names the same item in the mapping and in the model. The rows follow the mapping's
// order, and items not marked as shown are passed over. A null total leaves out the sum row, as
// for the income statement.
void put_side(html_report& r, report_side side, std::string_view head, bool balance_sheet, const year_cents* total)
{
    put(r, "<table>\n");
    put_head_row(r, head, balance_sheet);
    for (std::size_t i = 0; i < r.report.mapping.items.size(); ++i) {
        if (r.report.mapping.items[i].side == side && r.report.model.items[i].shown)
            put_item(r, i);
    }
    if (total != nullptr) {
        std::string row = "<tr class=\"summe\"><td>" + std::string(texts::total_of) + std::string(side_name(side)) + "</td>" +
                          empty_cell() + amount_cell(r, (*total)[this_year]);
        if (r.report.model.with_prior)
            row += amount_cell(r, (*total)[prior_year]);
        put(r, row + "</tr>\n");
    }
    put(r, "</table>\n");
}

void put_notes(html_report& r)
{
    // Returns before the heading is written, so a report without moved balances has no empty list
    // of notes.
    if (r.report.model.moved.empty())
        return;
    put(r, "<h3>" + std::string(texts::notes) + "</h3>\n<ul>\n");
    for (const moved_balance& moved : r.report.model.moved)
        put(r, "<li>" + escaped(moved_note(r.report, moved, r.unit)) + "</li>\n");
    put(r, "</ul>\n");
}

// Prints a balance without its sign and lets the mark behind it tell the side. The mark is
// therefore taken from the signed cents, not from the magnitude. Where it is empty, the no-break
// space in front of it is dropped too.
std::string balance_cell(html_report& r, std::int64_t cents)
{
    std::string mark(balance_mark(cents));
    return "<td class=\"betrag\">" + german_amount(magnitude_of(cents)) + "&nbsp;" + escaped(r.unit) +
           (mark.empty() ? "" : "&nbsp;" + mark) + "</td>";
}

// Lists the accounts that no item took, so their balances are not lost from sight. Unlike put_item
// it keeps rows whose balance this year is 0, and it shows the prior year for each account.
void put_unmapped(html_report& r)
{
    if (r.report.model.unmapped.empty())
        return;
    put(r, "<h2>" + std::string(texts::unmapped) + "</h2>\n<table>\n");
    for (const report_row& row : r.report.model.unmapped) {
        std::string line = "<tr class=\"konto\"><td><span class=\"nr\">" + escaped(account_number(r.report, row.account)) +
                           "</span> " + escaped(account_title(r.report, row.account)) + "</td>" +
                           balance_cell(r, row.cents[this_year]);
        if (r.report.model.with_prior)
            line += balance_cell(r, row.cents[prior_year]);
        put(r, line + "</tr>\n");
    }
    put(r, "</table>\n");
}

void put_trial_balance(html_report& r)
{
    put(r, "<h2>" + std::string(texts::trial_balance) + "</h2>\n<table>\n");
    put(r, "<tr><th>" + std::string(texts::account_column) + "</th><th>" + std::string(texts::title_column) +
               "</th><th class=\"betrag\">" + std::string(texts::debit_column) + "</th><th class=\"betrag\">" +
               std::string(texts::credit_column) + "</th><th class=\"betrag\">" + std::string(texts::balance_column) +
               "</th></tr>\n");
    const year_books& books = r.report.books;
    for (std::size_t i = 0; i < books.accounts.size(); ++i) {
        const account_figures& figures = books.accounts[i];
        // Accounts not marked closed get no row. The index i still counts them, because
        // account_number and account_title look an account up by its place in the books.
        if (!figures.closed)
            continue;
        put(r, "<tr><td>" + escaped(account_number(r.report, i)) + "</td><td>" + escaped(account_title(r.report, i)) +
                   "</td>" + amount_cell(r, figures.debit_cents) + amount_cell(r, figures.credit_cents) +
                   balance_cell(r, figures.cents) + "</tr>\n");
    }
    // The sums are worked out from the books, not from the rows just written. A change to the
    // condition in the loop above therefore has to agree with trial_balance_totals, or the sum row
    // no longer fits its column.
    trial_totals totals = trial_balance_totals(books);
    put(r, "<tr class=\"summe\"><td>" + std::string(texts::total) + "</td><td></td>" + amount_cell(r, totals.debits) +
               amount_cell(r, totals.credits) + empty_cell() + "</tr>\n</table>\n");
}

}  // namespace

// Writes the page strictly from top to bottom, since nothing put out can be changed later. It has
// three sections, and the page breaks of the style depend on their standing side by side: balance
// sheet with its notes, income statement, appendix. Each closing tag goes out together with the
// next opening one, so a part put in between belongs before that call.
void write_html_report(text_writer& out, const report_input& report)
{
    html_report r{out, report, unit_sign(report.heading.unit)};
    const report_heading& heading = report.heading;
    std::string title = report_heading_title(heading);
    // The firm is optional: without it the dash in the title and the paragraph above the heading
    // are left out as well.
    put(r, "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(title) +
               (heading.firm.empty() ? "" : " &ndash; " + escaped(heading.firm)) + "</title>\n");
    put(r, page_style);
    put(r, "</head>\n<body>\n<section class=\"bilanz\">\n");
    if (!heading.firm.empty())
        put(r, "<p><strong>" + escaped(heading.firm) + "</strong></p>\n");
    put(r, "<h1>" + escaped(title) + "</h1>\n<p>" + std::string(texts::dated) + heading.date + "</p>\n");
    put(r, "<h2>" + balance_sheet_title(heading) + "</h2>\n");
    put_side(r, report_side::aktiva, side_name(report_side::aktiva), true, &report.model.aktiva);
    put_side(r, report_side::passiva, side_name(report_side::passiva), true, &report.model.passiva);
    put_notes(r);
    put(r, "</section>\n<section class=\"guv\">\n<h2>" + income_statement_title(heading) + "</h2>\n");
    // The empty head leaves the first column's heading blank, as the section's h2 already names
    // the statement.
    put_side(r, report_side::guv, {}, false, nullptr);
    put(r, "</section>\n<section class=\"anhang\">\n");
    // The trial balance is written in every case, so the appendix is never empty even where all
    // accounts have an item.
    put_unmapped(r);
    put_trial_balance(r);
    if (heading.anchored)
        put(r, "<p>" + journal_state_count(heading) + journal_state_hash(heading) + "</p>\n");
    put(r, "</section>\n</body>\n</html>\n");
}

}  // namespace ledger::report
