// The journal read whole with its chain followed, and read from its end for its last booking.
#include "journal_read.h"

#include <cstring>

namespace ledger {

// Builds the line piece by piece: each pass copies what the buffer holds up to a line feed or the
// buffer's end, and a line cut by the buffer's end is continued after the next refill.
bool read_journal_text_line(text_reader& reader, journal_line_text& line, bool& too_long) noexcept
{
    line.length = 0;
    too_long = false;
    bool took = false;
    for (;;) {
        // The input has ended or failed. If an earlier pass took something, it is a last line
        // without a line feed and still counts. With nothing taken, or after a read error, the
        // answer is false.
        if (reader.next == reader.limit && !refill_unconverted(reader))
            return took && !reader.failed;
        const char* from = reader.buffer.data() + reader.next;
        std::size_t available = reader.limit - reader.next;
        const void* line_feed = std::memchr(from, '\n', available);
        std::size_t bytes = line_feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(line_feed) - from)
                                                 : available;
        std::size_t characters = bytes;
        // Where the text is not converted yet, a CR LF pair stands for the line feed (it never straddles
        // two refills).
        if (line_feed != nullptr && reader.unconverted && bytes > 0 && from[bytes - 1] == '\r')
            --characters;
        std::size_t room = max_journal_line - line.length;
        // Copying is capped at the room left, but the loop still runs on to the line feed, so the
        // next call starts at a new line. With a limit of 484, pieces of 300 and 200 characters
        // keep 300 and 184 and set too_long; exactly 484 characters still fit.
        std::size_t kept = characters < room ? characters : room;
        std::memcpy(line.bytes.data() + line.length, from, kept);
        line.length += kept;
        too_long = too_long || characters > room;
        took = true;
        // Moves past the whole piece, including a CR that was left out of the copy and characters
        // that found no room.
        reader.next += bytes + (line_feed != nullptr ? 1 : 0);
        if (line_feed != nullptr)
            return true;
    }
}

namespace {

// Needs at least 64 characters in digits and does not check this; the caller passes a field that
// find_hash_field has located.
void copy_hash(std::string_view digits, chain_hash& hash)
{
    for (std::size_t i = 0; i < sha256_hex_length; ++i)
        hash.digits[i] = digits[i];
}

}  // namespace

journal_scan scan_journal(text_reader& reader, journal_visitor& visitor, journal_summary& summary) noexcept
{
    summary = {};
    summary.anchor = zero_hash();
    journal_line_text line;
    bool too_long = false;
    auto report = [&](const journal_problem& problem) {
        ++summary.problems;
        visitor.problem(problem, summary.lines);
    };

    // True while previous holds a hash that the next line can be held to. An unreadable head, an
    // overlong line or a line without a hash field clears it, so that one fault does not also mark
    // the following line as broken.
    bool chain_known = false;
    chain_hash previous = zero_hash();
    if (read_journal_text_line(reader, line, too_long)) {
        summary.lines = 1;
        chain_known = !too_long && read_journal_head(line.view(), summary.anchor);
        if (!chain_known)
            report({journal_fault::bad_head, journal_field::nummer, {}});
        previous = summary.anchor;
    } else if (!reader.failed) {
        summary.lines = 1;
        report({journal_fault::bad_head, journal_field::nummer, {}});
    }
    journal_booking booking;
    while (!reader.failed && read_journal_text_line(reader, line, too_long)) {
        ++summary.lines;
        if (too_long) {
            report({journal_fault::too_long, journal_field::text, {}});
            chain_known = false;
            continue;
        }
        journal_problem problem = read_journal_line(line.view(), booking);
        if (problem.fault == journal_fault::none) {
            ++summary.bookings;
            visitor.booking(booking, summary.lines);
        } else {
            report(problem);
        }
        // Runs for lines with a bad field too: as long as the hash field is found, the chain goes
        // on through them, and one line can give two problems.
        std::size_t hash_at = 0;
        if (!find_hash_field(line.view(), hash_at)) {
            chain_known = false;
            continue;
        }
        if (chain_known) {
            chain_hash expected;
            if (!compute_line_hash(previous, line.view(), hash_at, expected))
                return journal_scan::no_hash;
            if (expected.view() != line.view().substr(hash_at, sha256_hex_length))
                report({journal_fault::chain_broken, journal_field::hash, {}});
        }
        // Takes the hash as written, not the expected one, which would make every line behind a
        // changed one fail as well. This also picks the chain up again after a gap: the first line
        // behind it goes unchecked, the second is checked.
        copy_hash(line.view().substr(hash_at, sha256_hex_length), previous);
        chain_known = true;
    }
    // Lines without a findable hash leave previous alone, so this is the last hash that was found,
    // or the anchor.
    summary.last_hash = previous;
    return reader.failed ? journal_scan::read_failed : journal_scan::read_through;
}

tail_outcome read_journal_tail(file_descriptor file, journal_tail& tail) noexcept
{
    std::uint64_t length = 0;
    if (!file_length(file, length))
        return tail_outcome::read_failed;
    // A file of 5000 bytes is read from 3976, one of 600 bytes from 0. The block may begin inside
    // a line, which does no harm, since only what follows the last line feed is used.
    std::uint64_t start = length > journal_tail_block ? length - journal_tail_block : 0;
    if (!seek_to(file, start))
        return tail_outcome::read_failed;
    char block[journal_tail_block];
    std::size_t size = 0;
    // One read may bring fewer bytes than asked for, so reading goes on until the block is full or
    // the file ends.
    while (size < length - start) {
        std::size_t got = 0;
        read_outcome outcome = read_some(file, block + size, static_cast<std::size_t>(length - start) - size, got);
        if (outcome == read_outcome::end)
            break;
        if (outcome != read_outcome::data)
            return tail_outcome::read_failed;
        size += got;
    }
    std::string_view bytes(block, size);
    if (bytes.find(end_of_input_mark) != std::string_view::npos)
        return tail_outcome::end_mark;
    // Removes a single line end, LF before CR. It has to go before the search below, which would
    // otherwise find the last line's own line feed.
    if (!bytes.empty() && bytes.back() == '\n')
        bytes.remove_suffix(1);
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.remove_suffix(1);
    std::size_t line_feed = bytes.rfind('\n');
    if (line_feed == std::string_view::npos) {
        chain_hash anchor;
        // No line feed is left, so the block is one line. From the start of the file it can only
        // be the head, and an empty file fails here as no_head; otherwise the line is longer than
        // the block.
        if (start != 0 || !read_journal_head(bytes, anchor))
            return start != 0 ? tail_outcome::bad_last_line : tail_outcome::no_head;
        tail = {0, anchor};
        return tail_outcome::found;
    }
    std::string_view last = bytes.substr(line_feed + 1);
    journal_booking booking;
    if (read_journal_line(last, booking).fault != journal_fault::none)
        return tail_outcome::bad_last_line;
    tail = {booking.nummer, booking.hash};
    return tail_outcome::found;
}

}  // namespace ledger
