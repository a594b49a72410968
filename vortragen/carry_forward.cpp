/*
 * Takes a run from the command line to its exit status: it reads the options, checks the target,
 * locks the books and then calls the steps that work on them. The steps hand their results on
 * through the shared run, while the options travel in a local struct. A single status gates the
 * sequence, so the first step that does not give exit_done keeps the later ones from running, and
 * its value becomes the exit status.
 */
#include "carry_forward.h"
#include "carry_run.h"

#include "kit/command_line.h"
#include "text/field_write.h"
#include "journal/booking_record.h"
#include "kit/messages.h"
#include "books/reading_lock.h"
#include "system/system_file.h"
#include "text/text_stream.h"

#include <array>
#include <string_view>

namespace vortragen {

carry_run run;

namespace {

namespace text = ledger::messages;

// --vortrag KONTO, --gewinn KONTO and ZIEL, in any order, an option also as --gewinn=KONTO; "--" ends the
// options.
bool read_options(int argc, const char* const* argv, options& chosen)
{
    // The order matters: the values are fetched below by index, 0 for --vortrag, 1 for --gewinn, 2
    // for --datum.
    std::array<ledger::command_option, 3> given{{{"--vortrag"}, {"--gewinn"}, {"--datum"}}};
    ledger::option_rules rules{given, true};
    std::string_view culprit;
    switch (ledger::read_options(argc, argv, rules, culprit)) {
    case ledger::call_problem::none:
        break;
    case ledger::call_problem::unknown_option:
        ledger::write_message(run.errors, text::unknown_option, culprit);
        return false;
    case ledger::call_problem::option_without_value:
        ledger::write_message(run.errors, text::option_without_account, culprit);
        return false;
    case ledger::call_problem::option_twice:
        ledger::write_message(run.errors, text::option_twice, culprit);
        return false;
    }
    // An empty name later means that the option was not given, so "--vortrag=" is refused here;
    // otherwise it would quietly select the chart's default account.
    for (const ledger::command_option& option : given) {
        if (option.given && option.value.empty()) {
            ledger::write_message(run.errors, text::option_without_account, option.name);
            return false;
        }
    }
    chosen.carry_forward_name = given[0].value;
    chosen.profit_name = given[1].value;
    chosen.date_given = given[2].given;
    chosen.date_text = given[2].value;
    ledger::argument_cursor cursor;
    std::string_view argument;
    while (ledger::next_argument(argc, argv, rules, cursor, argument)) {
        if (chosen.target_given) {
            ledger::write_message(run.errors, text::argument_too_many, argument);
            return false;
        }
        chosen.target = argument;
        chosen.target_given = true;
    }
    // Tests the flag, not the text: an empty ZIEL counts as given and is left to check_target.
    if (!chosen.target_given) {
        ledger::write_message(run.errors, text::target_missing);
        return false;
    }
    return true;
}

// ZIEL names a new folder: nothing has its name yet, not even a link.
int check_target(std::string_view target)
{
    // run.new_books is filled here, and build_new_books works from it, using its own target only
    // in messages. The name can still be taken before the rename, which is why that step handles
    // the case again.
    switch (ledger::check_new_folder(target, run.new_books)) {
    case ledger::new_folder_check::usable:
        return exit_done;
    case ledger::new_folder_check::too_long:
        ledger::write_message(run.errors, text::target_too_long, target);
        break;
    case ledger::new_folder_check::no_folder_name:
        ledger::write_message(run.errors, text::target_no_folder_name, target);
        break;
    case ledger::new_folder_check::exists:
        ledger::write_message(run.errors, text::target_exists, target);
        break;
    }
    return exit_refused;
}

// Only exit_done is replaced by a failed close; a run already refused keeps its status. The errors
// are flushed last because the close may add a message.
int finish(int status)
{
    if (!ledger::close_text_file(run.output) && status == exit_done) {
        ledger::write_message(run.errors, text::write_failed, text::standard_output_name);
        status = exit_not_written;
    }
    ledger::flush_text(run.errors);
    return status;
}

}  // namespace

int carry_forward(int argc, const char* const* argv)
{
    ledger::prepare_standard_streams();
    // The streams come before the options, since read_options already reports through run.errors.
    ledger::start_reading(run.chart, ledger::standard_input);
    ledger::start_writing(run.output, ledger::standard_output);
    ledger::start_writing(run.errors, ledger::standard_error);

    options chosen;
    if (!read_options(argc, argv, chosen)) {
        ledger::write_message(run.errors, text::vortragen_call);
        return finish(exit_refused);
    }
    int status = check_target(chosen.target);
    ledger::lock_books_for_reading(run.lock, run.errors);
    // Looked for only after the lock is requested, so that a booking still at work is not taken
    // for one left behind.
    if (status == exit_done && ledger::journal::booking_record_left()) {
        ledger::write_message(run.errors, text::booking_left_refused, std::string_view(ledger::journal::record_file_name));
        status = exit_refused;
    }
    if (status == exit_done)
        status = read_old_journal(chosen);
    if (status == exit_done)
        status = read_chart();
    if (status == exit_done)
        status = close_old_books();
    if (status == exit_done)
        status = choose_accounts(chosen);
    // Needs the index set by choose_accounts: private balances move to run.profit_account.
    if (status == exit_done)
        status = close_private_accounts();
    if (status == exit_done)
        status = number_entries();
    // Comes last because it writes an entry only for accounts whose nummer is no longer 0.
    if (status == exit_done)
        status = build_new_books(chosen.target);
    if (status != exit_done)
        ledger::write_message(run.errors, text::not_made, chosen.target);
    if (run.no_account_file_opened)
        ledger::write_message(run.errors, text::no_account_file_found);
    return finish(status);
}

}  // namespace vortragen
