/*
 * Answers a lone --help or --version, and tells a user at a terminal how to end the typed chart.
 * Both paths run prepare_standard_streams first and then start a local text_writer on a standard
 * stream. The answer is closed, because its exit status depends on that result; the hint is only
 * flushed and reports no failure.
 */
#include "command_line.h"

#include "field_write.h"
#include "kit_version.h"
#include "messages.h"
#include "system_file.h"
#include "text_stream.h"

namespace ledger {

std::string_view kit_version() noexcept { return books_kit_version; }

bool answer_help_or_version(int argc, const char* const* argv, std::string_view name, std::string_view usage,
                            int& status) noexcept
{
    if (argc != 2)
        return false;
    std::string_view argument = argv[1];
    // Any other word leaves before status is set or a stream is touched.
    if (argument != "--help" && argument != "--version")
        return false;
    prepare_standard_streams();
    text_writer output;
    start_writing(output, standard_output);
    if (argument == "--help") {
        write_text(output, usage);
    } else {
        write_text(output, name);
        write_text(output, " ");
        write_text(output, kit_version());
        write_text(output, "\n");
    }
    status = close_text_file(output) ? 0 : 2;
    return true;
}

void hint_when_chart_is_typed(std::string_view name) noexcept
{
    prepare_standard_streams();
    if (!is_terminal(standard_input))
        return;
    text_writer errors;
    start_writing(errors, standard_error);
    write_formatted(errors, messages::chart_from_terminal, name, name, messages::end_of_typed_input);
    flush_text(errors);
}

}  // namespace ledger
