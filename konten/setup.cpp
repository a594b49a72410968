#include "setup.h"

#include "account_file.h"
#include "field_scan.h"
#include "field_write.h"
#include "interruption.h"
#include "line_reader.h"
#include "messages.h"
#include "replaced_file.h"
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
    ledger::replaced_file temporary;  // the account file being made, under its temporary name
};

setup_run run;

namespace text = ledger::messages;

enum class line_outcome { made, kept, not_made, bad_line };

// The name behind the temporary files of konten: ".Kasse.hb.konten".
constexpr std::string_view temporary_owner = "konten";

// Makes the account file of one chart line, unless a file of its name exists. The file is written whole
// under a temporary name, written through to the disk, and only then given its name, never over anything
// of that name: a killed run leaves no empty or half-written account file, only a temporary file, which
// the next run removes.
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
    if (ledger::name_exists(file_name.c_str())) {
        ledger::write_message(run.errors, text::file_exists, file_name.c_str());
        return line_outcome::kept;
    }
    ledger::file_descriptor file = ledger::start_replacing(run.temporary, file_name.c_str(), temporary_owner);
    if (file == ledger::no_file) {
        ledger::write_message(run.errors, text::cannot_create_file, file_name.c_str());
        return line_outcome::not_made;
    }
    ledger::start_writing(run.account, file);
    ledger::write_account_file_head(run.account, name.view(), number);
    ledger::flush_text(run.account);
    bool written = !run.account.failed && ledger::sync_to_disk(file);
    if (!ledger::close_text_file(run.account) || !written) {
        ledger::abandon_replacing(run.temporary);
        ledger::write_message(run.errors, text::cannot_create_file, file_name.c_str());
        return line_outcome::not_made;
    }
    switch (ledger::finish_placing(run.temporary, file_name.c_str())) {
    case ledger::place_outcome::placed:
        return line_outcome::made;
    case ledger::place_outcome::name_taken:
        ledger::write_message(run.errors, text::file_exists, file_name.c_str());
        return line_outcome::kept;
    case ledger::place_outcome::failed:
        break;
    }
    ledger::write_message(run.errors, text::cannot_create_file, file_name.c_str());
    return line_outcome::not_made;
}

// An interrupted run removes the temporary file it is writing.
void remove_temporary_file() noexcept
{
    const char* temporary = ledger::temporary_name(run.temporary);
    if (temporary[0] != '\0')
        ledger::remove_file(temporary);
}

}  // namespace

int set_up_books()
{
    ledger::prepare_standard_streams();
    ledger::start_reading(run.chart, ledger::standard_input);
    ledger::start_writing(run.errors, ledger::standard_error);
    ledger::on_interruption(remove_temporary_file);
    ledger::remove_left_temporary_files(temporary_owner);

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
    // The new names, too, go to the disk before the run ends (a file system that cannot flush a folder's
    // names has nothing to flush).
    ledger::flush_folder_names_to_disk(".");
    ledger::flush_text(run.errors);
    return status;
}

}  // namespace konten
