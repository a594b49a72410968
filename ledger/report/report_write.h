// The three forms of the year-end report, each written whole into a text writer: the plain text in
// columns (UTF-8, at most 80 characters a line, for A4), the one HTML page with its print style, and the
// CSV of the items and sums.
#pragma once

#include "hgb_mapping.h"
#include "report_model.h"
#include "text/text_stream.h"
#include "year_books.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ledger::report {

struct report_heading {
    std::string firm;  // --firma; empty: none
    int year = 0;      // --jahr; 0: none
    std::string date;  // of the report, "25.12.2026"
    std::string unit;  // the books' unit word, "DM"
    bool anchored = false;        // the folder has a journal that passed its check
    std::int64_t bookings = 0;    // then: the number of its bookings
    std::string last_hash;        // and the last hash of its chain
};

struct report_input {
    const hgb_mapping& mapping;
    const std::vector<chart_account>& chart;
    const year_books& books;
    const report_model& model;
    report_heading heading;
};

void write_text_report(text_writer& out, const report_input& report);
void write_html_report(text_writer& out, const report_input& report);
void write_csv_report(text_writer& out, const report_input& report);

// The title of an item as it stands in this year's report: a result's title is "Jahresüberschuss" for a
// profit and "Jahresfehlbetrag" for a loss (the parts before and behind its /).
std::string item_title(const report_item& item, const item_figures& figures);

// The state of the journal as the report names it: "Stand des Journals: 7 Buchungen", and
// ", Prüfsumme " and the hash behind it.
std::string journal_state_count(const report_heading& heading);
std::string journal_state_hash(const report_heading& heading);

// The unit as the HTML page writes it behind an amount: € for EUR, else the unit word.
std::string unit_sign(std::string_view unit);

}  // namespace ledger::report
