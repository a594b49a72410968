#include "books/chart_ahead.h"

#include "books/account_file.h"
#include "text/field_scan.h"
#include "text/line_reader.h"

#include <string_view>

namespace ledger {

void name_chart_files_ahead(chart_ahead& place, read_ahead& ahead, const text_reader& chart) noexcept
{
    if (!ahead.batched)
        return;
    if (place.let_go != ahead.let_go) {
        place.lines_ahead = 0;
        place.let_go = ahead.let_go;
    }
    // A line has been read since the last call: the first of those read ahead, or one behind them all.
    if (place.line_pending && place.lines_ahead > 0)
        --place.lines_ahead;
    place.line_pending = true;
    // Nothing read ahead is left unread: what is named ahead from now on begins with the next line.
    if (place.lines_ahead == 0)
        place.offset = chart.next;
    for (std::string_view line; has_room_ahead(ahead) && peek_whole_line(chart, place.offset, line);) {
        ++place.lines_ahead;
        word first;
        account_file_name name;
        if (scan_first_of_two_words(line, first) >= 1 && make_account_file_name(first.view(), name))
            name_ahead(ahead, name);
    }
}

}  // namespace ledger
