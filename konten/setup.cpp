#include "setup.h"

#include "books/account_file.h"
#include "books/account_key_table.h"
#include "books/chart_clash.h"
#include "books/chart_input.h"
#include "text/field_scan.h"
#include "text/field_write.h"
#include "system/interruption.h"
#include "text/line_reader.h"
#include "kit/messages.h"
#include "system/replaced_file.h"
#include "system/system_file.h"
#include "text/text_stream.h"

#include <array>
#include <cstdint>

namespace konten {

namespace {

// The new account files are written through to the disk in groups of at most this many, with one call for
// a group where the system offers it (a sync of each file by itself takes about a millisecond, a sync of
// the file system a few, whatever the group's size). Each file of a group holds two descriptors until it is
// named (the one written and the one that holds its claim), so a group is also kept within the process's
// limit of open files (group_size).
constexpr std::size_t files_per_sync = 1024;
// Descriptors left for everything else: the standard streams, the chart, the folder.
constexpr std::size_t descriptors_kept = 32;

// A new account file, written without a name (create_unnamed) or, where the file system has no such
// files, under its temporary name, waiting for its group's sync before it is named.
struct pending_file {
    bool unnamed = false;
    ledger::replaced_file temporary;
    ledger::account_file_name name;
    std::uint64_t key = 0;                           // of its short name (account_key_table.h)
    ledger::file_descriptor file = ledger::no_file;  // still open, for the sync
};

// Everything a run holds, with static lifetime: the chart, the account files being made, the line.
struct setup_run {
    ledger::text_reader chart;
    ledger::text_writer account;
    ledger::text_writer errors;
    ledger::line_buffer line;
    std::array<pending_file, files_per_sync> pending;
    std::size_t pending_count = 0;
    std::size_t group_size = 1;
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

// The name behind the temporary files of konten: ".Kasse.hb.konten".
constexpr std::string_view temporary_owner = "konten";

// Names a file made without a name, once its group is on the disk. Its descriptor is closed behind the name:
// the file's bytes were on the disk before it got it, so a close that fails then takes nothing from it.
void place_unnamed(pending_file& waiting, bool synced, bool& all)
{
    ledger::rename_outcome placed = synced ? ledger::name_unnamed_file(waiting.file, waiting.name.c_str())
                                           : ledger::rename_outcome::failed;
    ledger::close_file(waiting.file);
    waiting.file = ledger::no_file;
    if (placed == ledger::rename_outcome::renamed)
        return;
    if (placed == ledger::rename_outcome::name_taken) {
        ledger::write_message(run.errors, text::file_exists, waiting.name.c_str());
        return;
    }
    ledger::write_message(run.errors, text::cannot_create_file, waiting.name.c_str());
    all = false;
}

// Writes the waiting files through to the disk and gives each its name, never over anything of that name.
// Gives false when any of them was not made.
bool place_pending_files()
{
    std::array<ledger::file_descriptor, files_per_sync> files{};
    for (std::size_t i = 0; i < run.pending_count; ++i)
        files[i] = run.pending[i].file;
    bool synced = ledger::sync_all_to_disk(files.data(), run.pending_count);
    bool all = true;
    for (std::size_t i = 0; i < run.pending_count; ++i) {
        pending_file& waiting = run.pending[i];
        if (waiting.unnamed) {
            place_unnamed(waiting, synced, all);
            continue;
        }
        bool closed = ledger::close_file(waiting.file);
        waiting.file = ledger::no_file;
        if (!synced || !closed) {
            ledger::abandon_replacing(waiting.temporary);
            ledger::write_message(run.errors, text::cannot_create_file, waiting.name.c_str());
            all = false;
            continue;
        }
        switch (ledger::finish_placing(waiting.temporary, waiting.name.c_str())) {
        case ledger::place_outcome::placed:
            continue;
        case ledger::place_outcome::name_taken:
            ledger::write_message(run.errors, text::file_exists, waiting.name.c_str());
            continue;
        case ledger::place_outcome::failed:
            break;
        }
        ledger::write_message(run.errors, text::cannot_create_file, waiting.name.c_str());
        all = false;
    }
    run.pending_count = 0;
    return all;
}

// Makes the account file of one chart line, unless a file of its name exists. The file is written whole
// without a name (or under a temporary name); with its group it is written through to the disk, and only
// then given its name, never over anything of that name: a killed run leaves no empty or half-written
// account file, at most temporary files, which the next run removes.
line_outcome set_up_account(const ledger::line_buffer& line)
{
    ledger::word name;
    std::int32_t number = 0;
    ledger::account_file_name file_name;
    if (!scan_chart_account(line, name, number, file_name)) {
        ledger::write_message(run.errors, text::bad_chart_line, line.view());
        return line_outcome::bad_line;
    }
    // A file waiting for its name is there as much as one that has it.
    std::uint64_t key = ledger::account_file_key(ledger::short_name_of(name.view()));
    bool waiting = false;
    for (std::size_t i = 0; i < run.pending_count; ++i)
        waiting = waiting || run.pending[i].key == key;
    if (waiting || ledger::name_exists(file_name.c_str())) {
        ledger::write_message(run.errors, text::file_exists, file_name.c_str());
        return line_outcome::kept;
    }
    pending_file& made = run.pending[run.pending_count];
    made.temporary.temporary[0] = '\0';
    ledger::file_descriptor file = ledger::create_unnamed(".", file_name.c_str());
    made.unnamed = file != ledger::no_file;
    if (!made.unnamed)
        file = ledger::start_replacing(made.temporary, file_name.c_str(), temporary_owner);
    if (file == ledger::no_file) {
        ledger::write_message(run.errors, text::cannot_create_file, file_name.c_str());
        return line_outcome::not_made;
    }
    ledger::start_writing(run.account, file);
    ledger::write_account_file_head(run.account, name.view(), number);
    ledger::flush_text(run.account);
    if (run.account.failed) {
        ledger::close_text_file(run.account);
        if (!made.unnamed)
            ledger::abandon_replacing(made.temporary);
        ledger::write_message(run.errors, text::cannot_create_file, file_name.c_str());
        return line_outcome::not_made;
    }
    made.file = run.account.file;  // everything is handed over: the file stays open for the sync
    run.account.file = ledger::no_file;
    made.name = file_name;
    made.key = key;
    ++run.pending_count;
    return line_outcome::made;
}

// An interrupted run removes the temporary files it has made.
void remove_temporary_files() noexcept
{
    for (const pending_file& waiting : run.pending) {
        const char* temporary = ledger::temporary_name(waiting.temporary);
        if (temporary[0] != '\0')
            ledger::remove_file(temporary);
    }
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

// Makes the account files of the chart's first lines_checked lines, stopping at a bad line, each group of
// files written through to the disk before it gets its names, and the new names flushed at the end.
int make_account_files(std::uint64_t lines_checked)
{
    int status = exit_done;
    for (std::uint64_t line = 0; line < lines_checked && ledger::read_whole_line(run.chart, run.line); ++line) {
        line_outcome outcome = set_up_account(run.line);
        if (outcome == line_outcome::bad_line) {
            status = exit_bad_chart_line;
            break;
        }
        if (outcome == line_outcome::not_made)
            status = exit_not_created;
        if (run.pending_count == run.group_size && !place_pending_files())
            status = exit_not_created;
    }
    if (!place_pending_files() && status == exit_done)
        status = exit_not_created;
    // The new names, too, go to the disk before the run ends (a file system that cannot flush a folder's
    // names has nothing to flush).
    ledger::flush_folder_names_to_disk(".");
    return status;
}

}  // namespace

int set_up_books()
{
    ledger::prepare_standard_streams();
    ledger::start_writing(run.errors, ledger::standard_error);
    ledger::on_interruption(remove_temporary_files);
    ledger::remove_left_temporary_files(temporary_owner);
    std::size_t allowed = ledger::open_files_allowed();
    run.group_size = allowed > descriptors_kept + 2 ? (allowed - descriptors_kept) / 2 : 1;
    if (run.group_size > files_per_sync)
        run.group_size = files_per_sync;
    // No file is made before the whole chart is known to give every account a file of its own.
    std::uint64_t lines_checked = 0;
    int status = check_chart(lines_checked);
    if (status == exit_done)
        status = make_account_files(lines_checked);
    ledger::flush_text(run.errors);
    return status;
}

}  // namespace konten
