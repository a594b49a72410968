#include "setup.h"

#include "account_file.h"
#include "chart_clash.h"
#include "chart_input.h"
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

// Reads the account of a chart line: its name, its number and its file name. Gives false for a bad line.
bool scan_chart_account(const ledger::line_buffer& line, ledger::word& name, std::int32_t& number,
                        ledger::account_file_name& file_name)
{
    return ledger::scan_name_and_number(line.view(), name, number) >= 2 &&
           ledger::make_account_file_name(name.view(), file_name);
}

// Reads the chart lines that the set-up would handle, up to the first bad one, and tells every line whose
// account would share a file with an earlier line of another number. Gives true when any line clashes.
// Stores the number of lines read, the bad one too: the set-up handles no line that was not checked (a
// read error may end the first reading earlier than the second).
bool find_clashes(std::uint64_t& lines_read)
{
    ledger::chart_clash_table table;
    bool clashes = false;
    ledger::chart_account account;
    ledger::account_file_name file_name;
    lines_read = 0;
    while (ledger::read_whole_line(run.chart, run.line)) {
        ++lines_read;
        if (!scan_chart_account(run.line, account.name, account.number, file_name))
            break;
        if (account.line < INT32_MAX)
            ++account.line;
        const ledger::chart_account* earlier = table.enter(account);
        if (earlier == nullptr || !ledger::accounts_clash(account, *earlier))
            continue;
        clashes = true;
        ledger::write_message(run.errors, text::chart_lines_clash, account.line, account.name.view(), account.number,
                              file_name.c_str(), earlier->line, earlier->name.view(), earlier->number);
    }
    return clashes;
}

// Makes the account file of one chart line, unless a file of its name exists. A file that this run
// created but could not write completely is removed again, so that a later run makes it anew.
line_outcome set_up_account(const ledger::line_buffer& line)
{
    ledger::word name;
    std::int32_t number = 0;
    ledger::account_file_name file_name;
    if (!scan_chart_account(line, name, number, file_name)) {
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

// Reads the chart a first time and refuses it where accounts clash. Gives exit_done when the files may be
// made, with the chart set back to its start.
int check_chart(std::uint64_t& lines_checked)
{
    ledger::chart_input input;
    if (!ledger::open_chart_input(input)) {
        ledger::write_message(run.errors, text::chart_not_read_twice);
        return exit_not_created;
    }
    ledger::start_reading(run.chart, input.file);
    if (find_clashes(lines_checked)) {
        ledger::write_message(run.errors, text::no_file_for_clashing_chart);
        return exit_bad_chart_line;
    }
    if (!ledger::rewind_chart_input(input)) {
        ledger::write_message(run.errors, text::chart_not_read_twice);
        return exit_not_created;
    }
    ledger::start_reading(run.chart, input.file);
    return exit_done;
}

// Makes the account files of the chart's first lines_checked lines, stopping at a bad line.
int make_account_files(std::uint64_t lines_checked)
{
    int status = exit_done;
    for (std::uint64_t line = 0; line < lines_checked && ledger::read_whole_line(run.chart, run.line); ++line) {
        line_outcome outcome = set_up_account(run.line);
        if (outcome == line_outcome::bad_line)
            return exit_bad_chart_line;
        if (outcome == line_outcome::not_made)
            status = exit_not_created;
    }
    return status;
}

}  // namespace

int set_up_books()
{
    ledger::prepare_standard_streams();
    ledger::start_writing(run.errors, ledger::standard_error);
    // No file is made before the whole chart is known to give every account a file of its own.
    std::uint64_t lines_checked = 0;
    int status = check_chart(lines_checked);
    if (status == exit_done)
        status = make_account_files(lines_checked);
    ledger::flush_text(run.errors);
    return status;
}

}  // namespace konten
