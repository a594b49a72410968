/*
 * Turns the chart on standard input and the books of the current folder into the year-end report.
 * The run goes one way: options, mapping, chart, journal, this year's books, the prior year's if a
 * folder is given, then the model, its checks and the output. Each step leaves its result in the
 * one static run object, where the next step finds it. Steps that return a bool give false when
 * the run must end; a figure that does not add up only raises the status, and the report is still
 * written. Messages are buffered in the run's error stream, so every way out leads through finish.
 */
#include "report_run.h"

#include "books/account_file.h"
#include "books/books_unit.h"
#include "text/field_write.h"
#include "hgb_mapping.h"
#include "journal_anchor.h"
#include "kit/messages.h"
#include "report_format.h"
#include "report_model.h"
#include "report_write.h"
#include "shared_data.h"
#include "system/system_file.h"
#include "text/text_stream.h"
#include "whole_file.h"
#include "year_books.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace bericht {

namespace {

namespace text = ledger::messages;
namespace report = ledger::report;

// The views point into argv and own nothing. An empty view means that the option was not given;
// read_options keeps this unambiguous by refusing empty values.
struct options {
    std::string_view firm;
    std::string_view year;
    std::string_view prior_folder;
    std::string_view html;
    std::string_view text;
    std::string_view csv;
    std::string_view mapping;
};

// Everything a run holds, with static lifetime: the streams and their buffers are large.
struct report_run {
    ledger::text_reader chart_input;
    ledger::text_reader journal_input;
    ledger::text_writer output;
    ledger::text_writer errors;
    // One file object serves all report files in turn, so each must be finished before the next is
    // started.
    report::whole_file file;
    report::hgb_mapping mapping;
    // The position in the chart is the key to an account: accounts[i] of books and of prior_books
    // belongs to chart[i]. Reordering one of them alone would put figures under the wrong name.
    std::vector<report::chart_account> chart;
    report::year_books books;
    report::year_books prior_books;
    report::report_model model;
    report::report_heading heading;
    // Changed through worsen, so that a later, milder finding cannot hide an earlier, graver one.
    int status = exit_done;
};

// Nothing sets the status back, so the object is good for one run per process.
report_run run;

// Keeps the larger of the two values, which relies on the exit statuses being numbered in order of
// gravity: after exit_not_written, a call with exit_disagrees must change nothing.
void worsen(int status) noexcept
{
    if (status > run.status)
        run.status = status;
}

// --firma, --jahr, --vorjahr, --html, --text, --csv and --zuordnung, each with its value, in any order.
bool read_options(int argc, const char* const* argv, options& chosen)
{
    struct option_place {
        std::string_view name;
        std::string_view* value;
    };
    // Each name stands beside the address of its field, so a new option needs a field and a row
    // here, and the loop below stays as it is.
    const option_place places[] = {{"--firma", &chosen.firm},       {"--jahr", &chosen.year}, {"--vorjahr", &chosen.prior_folder},
                                   {"--html", &chosen.html},        {"--text", &chosen.text}, {"--csv", &chosen.csv},
                                   {"--zuordnung", &chosen.mapping}};
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        const option_place* found = nullptr;
        for (const option_place& place : places) {
            if (argument == place.name)
                found = &place;
        }
        if (found == nullptr) {
            // A lone "-" counts as a surplus argument and not as an unknown option, because it has
            // no name behind the dash.
            if (argument.size() > 1 && argument[0] == '-')
                ledger::write_message(run.errors, text::unknown_option, argument);
            else
                ledger::write_message(run.errors, text::argument_too_many, argument);
            return false;
        }
        if (!found->value->empty()) {
            ledger::write_message(run.errors, text::option_twice, argument);
            return false;
        }
        // The value is taken whatever it looks like: in "--firma --jahr 1999" the firm becomes
        // "--jahr", and 1999 is then refused as one argument too many.
        if (i + 1 == argc || std::string_view(argv[i + 1]).empty()) {
            ledger::write_message(run.errors, text::option_without_value, argument);
            return false;
        }
        *found->value = argv[++i];
    }
    return true;
}

// JJJJ: four digits, the first not 0.
bool read_year(std::string_view year, int& out)
{
    // The length is tested first, so year[0] exists. With four digits and nothing else, std::stoi
    // below can neither throw nor overflow: "1999" passes, "0999", "99" and "19a9" do not.
    if (year.size() != 4 || year[0] < '1' || year[0] > '9' || year.find_first_not_of("0123456789") != std::string_view::npos) {
        ledger::write_message(run.errors, text::bad_year, year);
        return false;
    }
    out = std::stoi(std::string(year));
    return true;
}

// A report never takes the name of an account file: that would replace the books.
bool check_outputs(const options& chosen)
{
    for (std::string_view name : {chosen.html, chosen.text, chosen.csv}) {
        // Both kinds of slash end a folder name, and only what follows the last one is tested:
        // "out/1999.html" is judged as "1999.html". Without a slash the whole name is tested.
        std::size_t separator = name.find_last_of("/\\");
        std::string_view last = separator == std::string_view::npos ? name : name.substr(separator + 1);
        if (!name.empty() && ledger::has_account_file_ending(last)) {
            ledger::write_message(run.errors, text::report_over_account_file, name);
            return false;
        }
    }
    return true;
}

bool read_mapping_table(std::string_view chosen)
{
    // The path is held as a string because read_mapping wants a null-terminated name.
    std::string path = chosen.empty() ? report::shipped_chart_file(report::shipped_mapping) : std::string(chosen);
    report::mapping_problem problem;
    switch (report::read_mapping(path.c_str(), run.mapping, problem)) {
    case report::mapping_outcome::read:
        return true;
    case report::mapping_outcome::unreadable:
        ledger::write_message(run.errors, text::mapping_unreadable, path);
        return false;
    case report::mapping_outcome::bad_line:
        ledger::write_message(run.errors, text::mapping_bad_line, path, static_cast<std::int32_t>(problem.line),
                              problem.reason);
        return false;
    }
    return false;
}

// Gives false only when the run cannot go on. Books that disagree still give true, so the report
// is made from them and the status alone tells of it. The status is raised here, so callers need
// not do it.
bool close_books(report::year_books& books, std::string_view heading)
{
    switch (report::close_year(run.chart, books, run.errors, heading)) {
    case report::year_outcome::closed:
        return true;
    case report::year_outcome::disagrees:
        worsen(exit_disagrees);
        return true;
    case report::year_outcome::unreadable:
        worsen(exit_not_written);
        return false;
    }
    return false;
}

// The year before: its books closed in its own folder, and the run back in the current one.
bool close_prior_books(std::string_view folder)
{
    std::error_code failure;
    // Taken before the folder is changed, since it is the only way back. If it cannot be had, the
    // change is not tried.
    std::filesystem::path here = std::filesystem::current_path(failure);
    if (!failure)
        std::filesystem::current_path(std::filesystem::path(std::string(folder)), failure);
    if (failure) {
        ledger::write_message(run.errors, text::cannot_enter_folder, folder);
        worsen(exit_not_written);
        return false;
    }
    // Its messages come behind a line that says which year they are of.
    std::string heading = std::string(text::prior_year_heading_start) + std::string(folder) +
                          std::string(text::prior_year_heading_end);
    // The result is held back until the folder is restored: report files with relative names are
    // created later and would otherwise land in the prior year's folder.
    bool closed = close_books(run.prior_books, heading);
    std::filesystem::current_path(here, failure);
    if (failure) {
        ledger::write_message(run.errors, text::cannot_enter_folder, here.string());
        worsen(exit_not_written);
        return false;
    }
    return closed;
}

// The books' unit: that of the first account with entry lines; every other account must have it too.
void find_unit()
{
    run.heading.unit.clear();
    for (std::size_t i = 0; i < run.chart.size(); ++i) {
        const report::account_figures& figures = run.books.accounts[i];
        std::string_view unit = figures.unit.view();
        // Accounts that were not closed or that have no unit say nothing about the books' unit and
        // are passed over.
        if (!figures.closed || unit.empty())
            continue;
        if (run.heading.unit.empty()) {
            run.heading.unit = std::string(unit);
        } else if (unit != run.heading.unit) {
            ledger::write_message(run.errors, text::unit_differs, run.chart[i].name, unit, run.heading.unit);
            worsen(exit_disagrees);
        }
    }
    if (run.heading.unit.empty())
        run.heading.unit = std::string(ledger::unit_without_entries);
}

// The folder's journal: its state for the report, and the report's year where --jahr gives none. A journal
// that fails its check is told and anchors nothing; one that cannot be read ends the run.
bool read_journal(bool year_from_journal)
{
    report::journal_anchor anchor;
    switch (report::read_journal_anchor(run.journal_input, run.errors, anchor)) {
    case report::anchor_outcome::absent:
        // A folder without a journal is no error: the heading stays unanchored and its year as it
        // was.
        return true;
    case report::anchor_outcome::sound:
        run.heading.anchored = true;
        run.heading.bookings = anchor.bookings;
        run.heading.last_hash = anchor.last_hash;
        break;
    case report::anchor_outcome::problems:
        ledger::write_message(run.errors, text::journal_not_anchored);
        worsen(exit_disagrees);
        break;
    case report::anchor_outcome::not_read:
        worsen(exit_not_written);
        return false;
    }
    if (!year_from_journal)
        return true;
    // Reached after a journal with problems too, so it still supplies the year although it anchors
    // nothing. Several years in one journal give a message but leave the status alone.
    run.heading.year = anchor.year;
    if (anchor.first_year != anchor.last_year)
        ledger::write_message(run.errors, text::journal_years_differ, static_cast<std::int32_t>(anchor.first_year),
                              static_cast<std::int32_t>(anchor.last_year));
    return true;
}

// For messages only: 12345 cents are shown as 123.45. The totals are compared before this
// conversion, so no rounding can make them differ.
double in_units(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

// What does not add up is told on standard error; the report shows it too.
void check_figures()
{
    for (const report::report_row& row : run.model.unmapped) {
        // An account not closed this year has its number taken from the prior year's books, under
        // the same index.
        ledger::write_message(run.errors, text::account_not_mapped, run.chart[row.account].name,
                              run.books.accounts[row.account].closed ? run.books.accounts[row.account].number
                                                                     : run.prior_books.accounts[row.account].number);
        worsen(exit_disagrees);
    }
    if (run.model.aktiva[report::this_year] != run.model.passiva[report::this_year]) {
        ledger::write_message(run.errors, text::totals_differ, in_units(run.model.aktiva[report::this_year]),
                              in_units(run.model.passiva[report::this_year]));
        worsen(exit_disagrees);
    }
    if (run.model.with_prior && run.model.aktiva[report::prior_year] != run.model.passiva[report::prior_year]) {
        ledger::write_message(run.errors, text::prior_totals_differ, in_units(run.model.aktiva[report::prior_year]),
                              in_units(run.model.passiva[report::prior_year]));
        worsen(exit_disagrees);
    }
}

using report_writer = void (*)(ledger::text_writer&, const report::report_input&);

// A failure raises the status and returns, so the remaining report files are still tried. The
// writers return nothing; whether the text reached the file shows only when it is finished.
void write_report_file(std::string_view name, report_writer write, const report::report_input& input)
{
    if (name.empty())
        return;
    if (!report::start_whole_file(run.file, name)) {
        ledger::write_message(run.errors, text::cannot_create_file, name);
        worsen(exit_not_written);
        return;
    }
    write(run.file.writer, input);
    if (!report::finish_whole_file(run.file)) {
        ledger::write_message(run.errors, text::write_failed, name);
        worsen(exit_not_written);
    }
}

void write_reports(const options& chosen)
{
    report::report_input input{run.mapping, run.chart, run.books, run.model, run.heading};
    // With no file named, the text report goes to standard output; once one is named, standard
    // output gets no report.
    if (chosen.html.empty() && chosen.text.empty() && chosen.csv.empty()) {
        report::write_text_report(run.output, input);
        return;
    }
    write_report_file(chosen.text, report::write_text_report, input);
    write_report_file(chosen.html, report::write_html_report, input);
    write_report_file(chosen.csv, report::write_csv_report, input);
}

int finish()
{
    // Standard output is closed before the errors are flushed and the status is read, because
    // closing can itself fail and add a message and a worse status.
    if (!ledger::close_text_file(run.output)) {
        ledger::write_message(run.errors, text::write_failed, text::standard_output_name);
        worsen(exit_not_written);
    }
    ledger::flush_text(run.errors);
    return run.status;
}

}  // namespace

int make_report(int argc, const char* const* argv)
{
    // The streams come first, since even a refused option writes to run.errors.
    ledger::prepare_standard_streams();
    ledger::start_reading(run.chart_input, ledger::standard_input);
    ledger::start_writing(run.output, ledger::standard_output);
    ledger::start_writing(run.errors, ledger::standard_error);

    options chosen;
    // The checks stop at the first that fails, so one reason is told, followed by the line on how
    // to call the program.
    if (!read_options(argc, argv, chosen) || (!chosen.year.empty() && !read_year(chosen.year, run.heading.year)) ||
        !check_outputs(chosen)) {
        ledger::write_message(run.errors, text::bericht_call);
        worsen(exit_disagrees);
        return finish();
    }
    run.heading.firm = std::string(chosen.firm);
    if (!read_mapping_table(chosen.mapping)) {
        worsen(exit_not_written);
        return finish();
    }
    if (!report::read_chart(run.chart_input, run.chart)) {
        ledger::write_message(run.errors, text::read_failed, text::standard_input_name);
        worsen(exit_not_written);
        return finish();
    }
    if (!read_journal(chosen.year.empty()))
        return finish();

    // No heading is passed for the current year; only the prior year's messages are marked as
    // such.
    if (!close_books(run.books, {}))
        return finish();
    if (!chosen.prior_folder.empty() && !close_prior_books(chosen.prior_folder))
        return finish();
    find_unit();
    // The null pointer tells the model that there is no prior year to set beside this one.
    report::build_model(run.mapping, run.books, chosen.prior_folder.empty() ? nullptr : &run.prior_books, run.model);
    check_figures();
    run.heading.date = report::report_date();
    write_reports(chosen);
    return finish();
}

}  // namespace bericht
