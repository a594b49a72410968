// The year-end report as plain text: UTF-8, at most 80 characters a line while no amount is wider than its
// column. The label column takes what the amount columns leave (Konten and this year's Posten, and the
// year before where there is one), each amount column 12 characters with a blank in front.
#include "report_format.h"
#include "report_parts.h"
#include "report_texts.h"
#include "report_write.h"

namespace ledger::report {

namespace {

constexpr std::size_t line_width = 80;
constexpr std::size_t amount_width = 12;
constexpr std::size_t label_part = 5;  // "III. " in front of a title
constexpr std::size_t trial_title_width = 28;

struct text_report {
    text_writer& out;
    const report_input& report;
    std::size_t label_width;
};

void put(text_report& r, std::string_view text) { write_text(r.out, text); }

void put_line(text_report& r, std::string line)
{
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    line += '\n';
    put(r, line);
}

// A row of the report: a label (its lines laid out already, the amounts beside the last) and the amounts
// of the Konten column, this year's item column and the year before's.
void put_row(text_report& r, const std::vector<std::string>& label, std::string_view account, std::string_view item,
             std::string_view prior)
{
    for (std::size_t i = 0; i + 1 < label.size(); ++i)
        put_line(r, label[i]);
    std::string line = pad_left_aligned(label.back(), r.label_width);
    line += " " + pad_right_aligned(account, amount_width);
    line += " " + pad_right_aligned(item, amount_width);
    if (r.report.model.with_prior)
        line += " " + pad_right_aligned(prior, amount_width);
    put_line(r, line);
}

// The title wrapped behind a prefix, the lines after the first indented as far as the prefix reaches.
std::vector<std::string> label_lines(std::string_view prefix, std::string_view title, std::size_t width)
{
    std::size_t indent = text_width(prefix);
    std::vector<std::string> lines = wrap(title, width > indent ? width - indent : 1);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = (i == 0 ? std::string(prefix) : std::string(indent, ' ')) + lines[i];
    return lines;
}

std::string sum_text(const report_model& model, const year_cents& sum, std::size_t year)
{
    if (year == prior_year && !model.with_prior)
        return {};
    return german_amount(sum[year]);
}

void put_item(text_report& r, std::size_t index)
{
    const report_item& item = r.report.mapping.items[index];
    const item_figures& figures = r.report.model.items[index];
    std::string indent(2 * (item.depth - 1), ' ');
    put_row(r, label_lines(indent + pad_left_aligned(item.label, label_part), item_title(item, figures), r.label_width),
            {}, sum_text(r.report.model, figures.sum, this_year), sum_text(r.report.model, figures.sum, prior_year));
    for (const report_row& row : figures.rows) {
        if (row.cents[this_year] == 0)
            continue;
        std::string prefix = indent + std::string(label_part, ' ') + account_number(r.report, row.account) + "  ";
        put_row(r, label_lines(prefix, account_title(r.report, row.account), r.label_width),
                german_amount(row.cents[this_year]), {}, {});
    }
}

void put_side(text_report& r, report_side side, std::string_view head, bool balance_sheet)
{
    const report_heading& heading = r.report.heading;
    put_row(r, {std::string(head)}, texts::accounts_column, year_column(heading, balance_sheet, this_year),
            r.report.model.with_prior ? year_column(heading, balance_sheet, prior_year) : std::string());
    for (std::size_t i = 0; i < r.report.mapping.items.size(); ++i) {
        if (r.report.mapping.items[i].side == side && r.report.model.items[i].shown)
            put_item(r, i);
    }
}

void put_total(text_report& r, report_side side, const year_cents& sum)
{
    put_row(r, {std::string(texts::total_of) + std::string(side_name(side))}, {},
            sum_text(r.report.model, sum, this_year), sum_text(r.report.model, sum, prior_year));
}

void put_notes(text_report& r)
{
    if (r.report.model.moved.empty())
        return;
    put(r, "\n");
    put_line(r, std::string(texts::notes));
    for (const moved_balance& moved : r.report.model.moved) {
        std::vector<std::string> lines = label_lines("- ", moved_note(r.report, moved, unit_sign(r.report.heading.unit)), line_width);
        for (const std::string& line : lines)
            put_line(r, line);
    }
}

std::string balance_text(std::int64_t cents)
{
    std::string mark(balance_mark(cents));
    return german_amount(magnitude_of(cents)) + (mark.empty() ? "  " : " " + mark);
}

void put_unmapped(text_report& r)
{
    if (r.report.model.unmapped.empty())
        return;
    put(r, "\n");
    put_line(r, std::string(texts::unmapped));
    for (const report_row& row : r.report.model.unmapped) {
        std::string prefix = std::string(label_part, ' ') + account_number(r.report, row.account) + "  ";
        put_row(r, label_lines(prefix, account_title(r.report, row.account), r.label_width), {},
                balance_text(row.cents[this_year]), r.report.model.with_prior ? balance_text(row.cents[prior_year]) : "");
    }
}

// The Summen- und Saldenliste: every account file of the chart that was closed, with its sums and its
// balance, then the sums of all.
void put_trial_balance(text_report& r)
{
    put(r, "\n");
    put_line(r, std::string(texts::trial_balance));
    put(r, "\n");
    std::string head = pad_left_aligned(texts::account_column, 6) + "  " + pad_left_aligned(texts::title_column, trial_title_width);
    head += " " + pad_right_aligned(texts::debit_column, 13) + " " + pad_right_aligned(texts::credit_column, 13);
    head += " " + pad_right_aligned(texts::balance_column, 13);
    put_line(r, head);
    const year_books& books = r.report.books;
    for (std::size_t i = 0; i < books.accounts.size(); ++i) {
        const account_figures& figures = books.accounts[i];
        if (!figures.closed)
            continue;
        std::vector<std::string> lines =
            label_lines(pad_left_aligned(account_number(r.report, i), 6) + "  ", account_title(r.report, i), 6 + 2 + trial_title_width);
        for (std::size_t l = 0; l + 1 < lines.size(); ++l)
            put_line(r, lines[l]);
        std::string line = pad_left_aligned(lines.back(), 6 + 2 + trial_title_width);
        line += " " + pad_right_aligned(german_amount(figures.debit_cents), 13);
        line += " " + pad_right_aligned(german_amount(figures.credit_cents), 13);
        line += " " + pad_right_aligned(german_amount(magnitude_of(figures.cents)), 13);
        line += " " + std::string(balance_mark(figures.cents));
        put_line(r, line);
    }
    put(r, "\n");
    trial_totals totals = trial_balance_totals(books);
    std::string line = pad_left_aligned(texts::total, 6 + 2 + trial_title_width);
    line += " " + pad_right_aligned(german_amount(totals.debits), 13) + " " + pad_right_aligned(german_amount(totals.credits), 13);
    put_line(r, line);
}

}  // namespace

void write_text_report(text_writer& out, const report_input& report)
{
    std::size_t columns = report.model.with_prior ? 3 : 2;
    text_report r{out, report, line_width - columns * (amount_width + 1)};
    const report_heading& heading = report.heading;
    if (!heading.firm.empty())
        put_line(r, heading.firm);
    put_line(r, report_heading_title(heading));
    put_line(r, std::string(texts::dated) + heading.date + ", " + std::string(texts::amounts_in) + unit_sign(heading.unit));
    put(r, "\n");
    put_line(r, balance_sheet_title(heading));
    put(r, "\n");
    put_side(r, report_side::aktiva, side_name(report_side::aktiva), true);
    put_total(r, report_side::aktiva, report.model.aktiva);
    put(r, "\n");
    put_side(r, report_side::passiva, side_name(report_side::passiva), true);
    put_total(r, report_side::passiva, report.model.passiva);
    put_notes(r);
    put(r, "\n");
    put_line(r, income_statement_title(heading));
    put(r, "\n");
    put_side(r, report_side::guv, {}, false);
    put_unmapped(r);
    put_trial_balance(r);
    // The state of the journal in two lines: with its hash it is wider than a line of the page.
    if (heading.anchored) {
        put(r, "\n");
        put_line(r, journal_state_count(heading) + ",");
        put_line(r, journal_state_hash(heading).substr(2));
    }
}

}  // namespace ledger::report
