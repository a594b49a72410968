// The year-end report's items and sums for a spreadsheet: one line a shown item, one for each of its
// accounts with an amount in either year, the sums of both sides; fields separated by semicolons, amounts
// with a decimal comma and no thousands marks, a field that holds a semicolon or a quote in quotes.
#include "report_format.h"
#include "report_parts.h"
#include "report_texts.h"
#include "report_write.h"

namespace ledger::report {

namespace {

// Quotes a field only where it needs it: a;b becomes "a;b", and a quote inside is doubled so that
// it does not end the field. Line breaks call for quotes too, as they would otherwise end the
// record.
std::string field(std::string_view text)
{
    if (text.find_first_of(";\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

struct csv_report {
    text_writer& out;
    const report_input& report;
};

void put_line(csv_report& r, std::string_view part, std::string_view key, std::string_view item, std::string_view number,
              std::string_view title, std::int64_t cents, std::int64_t prior_cents)
{
    // Eight fields, in the same order for every kind of line. Without a prior year the seventh is
    // empty but keeps its semicolon, so the unit stays in the eighth column.
    std::string line = field(part) + ";" + field(key) + ";" + field(item) + ";" + field(number) + ";" + field(title) + ";" +
                       german_amount(cents, false) + ";" +
                       (r.report.model.with_prior ? german_amount(prior_cents, false) : std::string()) + ";" +
                       field(r.report.heading.unit) + "\n";
    write_text(r.out, line);
}

// The model's items run parallel to the mapping's: index i means the same item in both, so neither
// list may be reordered alone. A null total leaves out the closing sum line.
void put_side(csv_report& r, report_side side, const year_cents* total)
{
    const hgb_mapping& mapping = r.report.mapping;
    std::string_view part = side_name(side);
    for (std::size_t i = 0; i < mapping.items.size(); ++i) {
        const report_item& item = mapping.items[i];
        const item_figures& figures = r.report.model.items[i];
        if (item.side != side || !figures.shown)
            continue;
        // An item that prints no label has a key of internal use only, so the key column stays
        // empty for it and for its accounts.
        std::string key = item.label.empty() ? std::string() : item.key;
        std::string title = item_title(item, figures);
        put_line(r, part, key, title, {}, {}, figures.sum[this_year], figures.sum[prior_year]);
        for (const report_row& row : figures.rows) {
            // An account with 0 this year and 500 cents last year keeps its line; only zeros in
            // both years drop it.
            if (row.cents[this_year] == 0 && row.cents[prior_year] == 0)
                continue;
            put_line(r, part, key, title, account_number(r.report, row.account), account_title(r.report, row.account),
                     row.cents[this_year], row.cents[prior_year]);
        }
    }
    if (total != nullptr)
        put_line(r, part, {}, std::string(texts::total_of) + std::string(part), {}, {}, (*total)[this_year],
                 (*total)[prior_year]);
}

}  // namespace

void write_csv_report(text_writer& out, const report_input& report)
{
    csv_report r{out, report};
    write_text(out, texts::csv_head);
    put_side(r, report_side::aktiva, &report.model.aktiva);
    put_side(r, report_side::passiva, &report.model.passiva);
    put_side(r, report_side::guv, nullptr);
    // Accounts that no item took are still written, with key and item empty and a text of their
    // own in the first column.
    for (const report_row& row : report.model.unmapped)
        put_line(r, texts::csv_unmapped, {}, {}, account_number(report, row.account), account_title(report, row.account),
                 row.cents[this_year], row.cents[prior_year]);
    // Count and hash are joined before quoting, so they form one field even if either holds a
    // semicolon. The seven semicolons behind it fill the line up to the eight fields of the
    // others.
    if (report.heading.anchored)
        write_text(out, field(journal_state_count(report.heading) + journal_state_hash(report.heading)) + ";;;;;;;\n");
}

}  // namespace ledger::report
