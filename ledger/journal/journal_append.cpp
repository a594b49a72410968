/*
 * Works out where a journal ends, builds the bytes that add one booking there, gives the time of
 * entry and looks up a booking by its Nummer. read_journal_end fills a journal_end, which
 * plan_journal_append turns into bytes: last_hash carries the chain on, begun and add_line_end
 * decide what stands in front of the new line. The plan does not write to the file itself. The
 * clock and the search share no state with the append.
 */
#include "journal_append.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

namespace ledger {

namespace {

// Appends without a bounds check: the array has room for a line end and two full lines with CR LF,
// which covers the head and the booking line of one plan.
void put(journal_append_bytes& out, std::string_view text) noexcept
{
    for (char c : text)
        out.bytes[out.length++] = c;
}

// The line as the journal's text writer gives it ends in a line feed: the file takes CR LF.
void put_line(journal_append_bytes& out, const journal_line_text& line) noexcept
{
    std::string_view text = line.view();
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    put(out, text);
    put(out, "\r\n");
}

class booking_finder final : public journal_visitor {
public:
    explicit booking_finder(booking_search& search) noexcept : search_(search) {}

    void booking(const journal_booking& booking, std::int64_t) noexcept override
    {
        // Where a Nummer stands twice, found keeps a later booking from overwriting the first.
        if (booking.nummer == search_.nummer && !search_.found) {
            search_.found = true;
            search_.booking = booking;
        }
        if (booking.reverses == search_.nummer && search_.reversed_by == 0)
            search_.reversed_by = booking.nummer;
    }
    void problem(const journal_problem&, std::int64_t) noexcept override {}

private:
    booking_search& search_;
};

}  // namespace

tail_outcome read_journal_end(file_descriptor file, journal_end& end) noexcept
{
    std::uint64_t length = 0;
    if (!file_length(file, length))
        return tail_outcome::read_failed;
    // An empty file is answered here, before length - 1 below could wrap around.
    if (length == 0) {
        end = {};
        end.last_hash = zero_hash();
        return tail_outcome::found;
    }
    journal_tail tail;
    if (tail_outcome outcome = read_journal_tail(file, tail); outcome != tail_outcome::found)
        return outcome;
    char last = 0;
    std::size_t got = 0;
    if (!seek_to(file, length - 1) || read_some(file, &last, 1, got) != read_outcome::data || got != 1)
        return tail_outcome::read_failed;
    end.begun = true;
    end.last_nummer = tail.last_nummer;
    end.last_hash = tail.last_hash;
    end.length = length;
    // A line feed alone counts as a line end, so a last line ending in LF needs nothing in front
    // of the new one.
    end.add_line_end = last != '\n';
    return tail_outcome::found;
}

journal_write_outcome plan_journal_append(const journal_end& end, journal_booking& booking,
                                          journal_append_bytes& out, journal_problem& problem) noexcept
{
    journal_line_text line;
    journal_write_outcome outcome = write_journal_line(booking, end.last_hash, line, problem);
    if (outcome != journal_write_outcome::written)
        return outcome;
    // out is touched only once the line is made, so a refused booking leaves it as it was.
    out.length = 0;
    if (!end.begun) {
        journal_line_text head;
        write_journal_head(end.last_hash, head);
        put_line(out, head);
    } else if (end.add_line_end) {
        put(out, "\r\n");
    }
    put_line(out, line);
    return outcome;
}

bool utc_time_of_epoch(std::int64_t seconds, utc_time& time) noexcept
{
    constexpr std::int64_t day_seconds = 86400;
    // Refusing negative counts keeps the remainder below from being negative. For 90061 the day
    // count is 1 and the rest 3661, which gives 1970-01-02T01:01:01Z.
    if (seconds < 0 || seconds >= 253402300800)  // 10000-01-01T00:00:00Z
        return false;
    civil_day day = civil_day_of(seconds / day_seconds);
    std::int64_t rest = seconds % day_seconds;
    time.date = {static_cast<std::int16_t>(day.year), static_cast<std::uint8_t>(day.month),
                 static_cast<std::uint8_t>(day.day)};
    time.hour = static_cast<std::uint8_t>(rest / 3600);
    time.minute = static_cast<std::uint8_t>(rest / 60 % 60);
    time.second = static_cast<std::uint8_t>(rest % 60);
    return true;
}

calendar_date local_date_of(std::time_t now) noexcept
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {static_cast<std::int16_t>(local.tm_year + 1900), static_cast<std::uint8_t>(local.tm_mon + 1),
            static_cast<std::uint8_t>(local.tm_mday)};
}

bool fixed_epoch_seconds(std::int64_t& seconds) noexcept
{
    const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
    if (fixed == nullptr || *fixed == '\0')
        return false;
    std::string_view digits = fixed;
    // The digits are checked first because strtoll would also take a sign or leading blanks; 15
    // digits fit in 64 bits.
    if (digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    seconds = std::strtoll(fixed, nullptr, 10);
    return true;
}

void read_entry_clock(utc_time& entered, calendar_date& today) noexcept
{
    std::int64_t seconds = 0;
    // A count past the year 9999 fails the second test and falls through to the system's clock.
    if (fixed_epoch_seconds(seconds) && utc_time_of_epoch(seconds, entered)) {
        today = entered.date;
        return;
    }
    std::time_t now = std::time(nullptr);
    if (!utc_time_of_epoch(static_cast<std::int64_t>(now), entered))
        utc_time_of_epoch(0, entered);
    today = local_date_of(now);
}

journal_scan find_journal_booking(text_reader& reader, booking_search& search) noexcept
{
    // The finder does not reset search: the caller hands it over with nummer set, found false and
    // reversed_by 0.
    booking_finder finder(search);
    journal_summary summary;
    return scan_journal(reader, finder, summary);
}

}  // namespace ledger
