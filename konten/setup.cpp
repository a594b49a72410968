#include "setup.h"

#include "account_file.h"
#include "field_scan.h"
#include "field_write.h"
#include "line_reader.h"
#include "messages.h"
#include "system_file.h"
#include "text_stream.h"

namespace konten {

namespace {

// Everything a run holds, with static lifetime: the chart, the one account file being made, the line.
struct setup_run {
    ledger::text_reader chart;
    ledger::text_writer account;
    ledger::text_writer errors;
    ledger::line_buffer line;
};

setup_run run;

namespace text = ledger::messages;

enum class line_outcome { made, kept, not_made, bad_line };

// Makes the account file of one chart line, unless a file of its name exists. A file that this run
// created but could not write completely is removed again, so that a later run makes it anew.
line_outcome set_up_account(const ledger::line_buffer& line)
{
    ledger::word name;
    std::int32_t number = 0;
    ledger::account_file_name file_name;
    if (ledger::scan_name_and_number(line.view(), name, number) < 2 ||
        !ledger::make_account_file_name(name.view(), file_name)) {
        ledger::write_message(run.errors, text::bad_chart_line, line.view());
        return line_outcome::bad_line;
    }
    ledger::file_descriptor file = ledger::no_file;
    switch (ledger::create_new(file_name.c_str(), file)) {
    case ledger::create_outcome::name_taken:
        ledger::write_message(run.errors, text::file_exists, file_name.c_str());
        return line_outcome::kept;
    case ledger::create_outcome::failed:
        ledger::write_message(run.errors, text::cannot_create_file, file_name.c_str());
        return line_outcome::not_made;
    case ledger::create_outcome::created:
        break;
    }
    ledger::start_writing(run.account, file);
    ledger::write_account_file_head(run.account, name.view(), number);
    if (ledger::close_text_file(run.account))
        return line_outcome::made;
    ledger::remove_file(file_name.c_str());
    ledger::write_message(run.errors, text::cannot_create_file, file_name.c_str());
    return line_outcome::not_made;
}

}  // namespace

int set_up_books()
{
    ledger::prepare_standard_streams();
    ledger::start_reading(run.chart, ledger::standard_input);
    ledger::start_writing(run.errors, ledger::standard_error);

    int status = exit_done;
    while (ledger::read_whole_line(run.chart, run.line)) {
        line_outcome outcome = set_up_account(run.line);
        if (outcome == line_outcome::bad_line) {
            status = exit_bad_chart_line;
            break;
        }
        if (outcome == line_outcome::not_made)
            status = exit_not_created;
    }
    ledger::flush_text(run.errors);
    return status;
}

}  // namespace konten
