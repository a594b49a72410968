#include "booking_record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace ledger::journal {

namespace {

constexpr std::string_view line_end = "\r\n";
constexpr std::string_view head_word = "Buchung ";
constexpr std::string_view end_line = "Ende\r\n\x1a";
constexpr char hex_digits[] = "0123456789ABCDEF";

// The record as it is written or read: one static buffer, since a run books once.
struct record_text {
    std::array<char, max_record_size + 1> bytes;
    std::size_t length = 0;
    bool too_long = false;

    void add(std::string_view text) noexcept
    {
        if (text.size() > max_record_size - length) {
            too_long = true;
            return;
        }
        std::memcpy(bytes.data() + length, text.data(), text.size());
        length += text.size();
    }
    void add_number(std::uint64_t value) noexcept
    {
        std::array<char, 24> digits;
        auto done = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        add({digits.data(), static_cast<std::size_t>(done.ptr - digits.data())});
    }
    void add_hex(std::string_view raw) noexcept
    {
        if (raw.empty()) {
            add("-");
            return;
        }
        for (char c : raw) {
            auto byte = static_cast<unsigned char>(c);
            const char pair[2] = {hex_digits[byte >> 4], hex_digits[byte & 0xf]};
            add({pair, 2});
        }
    }
    std::string_view view() const noexcept { return {bytes.data(), length}; }
};

record_text buffer;

// The two byte strings of one file line, decoded.
std::array<char, max_changed_bytes> old_decoded;
std::array<char, max_changed_bytes> new_decoded;
// The bytes found behind a file's old text: at most the longer of the two strings and one more.
std::array<char, max_changed_bytes + 2> found_bytes;

constexpr char end_of_text = '\x1a';

// A block of Ctrl-Z, the bytes of a record file that holds no record.
struct mark_block {
    std::array<char, record_block> bytes;
    mark_block() noexcept { bytes.fill(end_of_text); }
};

const mark_block marks;

std::uint64_t whole_blocks(std::uint64_t size) noexcept
{
    return (size + record_block - 1) / record_block * record_block;
}

// Writes from the file's start: first the bytes given, then Ctrl-Z up to length; hands it to the disk, with
// the file's size where it grows.
bool write_from_start(record_file& record, std::string_view bytes, std::uint64_t length) noexcept
{
    bool grows = length > record.size;
    record.size = std::max(record.size, length);  // what a clearing covers, also after a write that failed
    if (!seek_to(record.file, 0) || !write_all(record.file, bytes.data(), bytes.size()))
        return false;
    for (std::uint64_t at = bytes.size(); at < length;) {
        std::uint64_t rest_of_block = record_block - at % record_block;
        std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(rest_of_block, length - at));
        if (!write_all(record.file, marks.bytes.data(), piece))
            return false;
        at += piece;
    }
    return grows ? sync_to_disk(record.file) : sync_data_to_disk(record.file);
}

// Writes Ctrl-Z over the whole file (and up to the next multiple of record_block), handed to the disk.
bool clear_record(record_file& record) noexcept
{
    record.all_marks = false;
    if (record.file == no_file)
        return true;
    if (!write_from_start(record, {}, whole_blocks(record.size)))
        return false;
    record.all_marks = true;
    return true;
}

bool clear_record_keeping_errno(record_file& record) noexcept
{
    int error = errno;
    bool cleared = clear_record(record);
    errno = error;
    return cleared;
}

// Takes the next field up to a blank (or up to the end of the text).
std::string_view next_field(std::string_view& text) noexcept
{
    std::size_t blank = text.find(' ');
    std::string_view field = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    return field;
}

template <class Number>
bool read_number(std::string_view field, Number& value) noexcept
{
    if (field.empty())
        return false;
    auto done = std::from_chars(field.data(), field.data() + field.size(), value);
    return done.ec == std::errc{} && done.ptr == field.data() + field.size();
}

int hex_value(char c) noexcept
{
    const char* at = std::strchr(hex_digits, c);
    return c != '\0' && at != nullptr ? static_cast<int>(at - hex_digits) : -1;
}

bool read_hex(std::string_view field, std::array<char, max_changed_bytes>& into, std::string_view& raw) noexcept
{
    if (field == "-") {
        raw = {};
        return true;
    }
    if (field.empty() || field.size() % 2 != 0 || field.size() / 2 > into.size())
        return false;
    for (std::size_t i = 0; i < field.size(); i += 2) {
        int high = hex_value(field[i]);
        int low = hex_value(field[i + 1]);
        if (high < 0 || low < 0)
            return false;
        into[i / 2] = static_cast<char>(high * 16 + low);
    }
    raw = {into.data(), field.size() / 2};
    return true;
}

// A record names only files of its own folder, as a booking writes them: never a path to a file
// elsewhere, which a record that a booking did not write could otherwise have cut.
bool names_a_file_here(std::string_view name) noexcept
{
    return !name.empty() && name.size() <= max_record_name && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// One file line of a record, taken apart; false where it is not one.
bool read_file_line(std::string_view line, file_change& change, std::string_view& name) noexcept
{
    if (!read_number(next_field(line), change.old_length) || !read_number(next_field(line), change.offset) ||
        change.offset > change.old_length || !read_hex(next_field(line), old_decoded, change.old_bytes) ||
        change.old_bytes.size() != change.old_length - change.offset ||
        !read_hex(next_field(line), new_decoded, change.new_bytes) || !names_a_file_here(line))
        return false;
    name = line;
    return true;
}

// Opens the record file for the run and reads its first bytes into buffer: all of it, or as much as
// holds the longest record and the Ctrl-Z behind it. Gives false with errno where it could not be opened
// or read; an absent file leaves file no_file.
bool read_record(record_file& file) noexcept
{
    buffer.length = 0;
    close_record(file);
    file = record_file{};
    switch (open_not_following(record_file_name, true, file.file)) {
    case update_outcome::opened:
        break;
    case update_outcome::missing:
        return true;
    case update_outcome::is_folder:
    case update_outcome::failed:
        file.file = no_file;
        return false;
    }
    if (!file_length(file.file, file.size))
        return false;
    std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(file.size, buffer.bytes.size()));
    while (buffer.length < wanted) {
        std::size_t got = 0;
        read_outcome outcome = read_some(file.file, buffer.bytes.data() + buffer.length, wanted - buffer.length, got);
        if (outcome == read_outcome::end)
            break;
        if (outcome != read_outcome::data)
            return false;
        buffer.length += got;
    }
    std::string_view read = buffer.view();
    file.all_marks = buffer.length == file.size && file.size % record_block == 0 &&
                     read.find_first_not_of(end_of_text) == std::string_view::npos;
    return true;
}

// Reads what stands behind a file's old text, from offset on (and the byte in front of it, which must be
// there), up to one byte more than capacity. Gives false with errno where it cannot be read; shorter
// where the file ends before offset.
bool read_behind(file_descriptor file, std::uint64_t offset, std::size_t capacity, std::string_view& found,
                 bool& shorter) noexcept
{
    std::uint64_t from = offset > 0 ? offset - 1 : 0;
    std::size_t wanted = capacity + 1 + (offset > 0 ? 1 : 0);
    std::size_t have = 0;
    if (!seek_to(file, from))
        return false;
    while (have < wanted) {
        std::size_t got = 0;
        read_outcome outcome = read_some(file, found_bytes.data() + have, wanted - have, got);
        if (outcome == read_outcome::end)
            break;
        if (outcome != read_outcome::data)
            return false;
        have += got;
    }
    shorter = offset > 0 && have == 0;
    std::size_t skip = offset > 0 && have > 0 ? 1 : 0;
    found = {found_bytes.data() + skip, have - skip};
    return true;
}

file_recovery recover_file(const file_change& change) noexcept
{
    file_descriptor file = no_file;
    switch (open_for_update(change.name, file)) {
    case update_outcome::opened:
        break;
    case update_outcome::missing:
    case update_outcome::is_folder:
        return file_recovery::missing;
    case update_outcome::failed:
        return file_recovery::failed;
    }
    file_recovery outcome = file_recovery::failed;
    std::string_view found;
    bool shorter = false;
    std::size_t capacity = std::max(change.old_bytes.size(), change.new_bytes.size());
    if (lock_file(file) && read_behind(file, change.offset, capacity, found, shorter)) {
        if (shorter || found.size() > capacity)
            outcome = file_recovery::changed_since;
        else if (found == change.old_bytes)
            outcome = file_recovery::unchanged;
        else if (change.new_bytes.substr(0, found.size()) != found)
            outcome = file_recovery::changed_since;
        else {
            file_change open_change = change;
            open_change.file = file;
            outcome = take_back_change(open_change) ? file_recovery::cut_back : file_recovery::failed;
        }
    }
    int error = errno;
    close_file(file);
    errno = error;
    return outcome;
}

}  // namespace

bool begin_booking(record_file& record, std::int32_t nummer, const file_change* changes, std::size_t count) noexcept
{
    buffer.length = 0;
    buffer.too_long = false;
    buffer.add(head_word);
    buffer.add_number(static_cast<std::uint64_t>(nummer));
    buffer.add(" ");
    buffer.add_number(count);
    buffer.add(line_end);
    for (std::size_t i = 0; i < count; ++i) {
        const file_change& change = changes[i];
        buffer.add_number(change.old_length);
        buffer.add(" ");
        buffer.add_number(change.offset);
        buffer.add(" ");
        buffer.add_hex(change.old_bytes);
        buffer.add(" ");
        buffer.add_hex(change.new_bytes);
        buffer.add(" ");
        buffer.add(change.name);
        buffer.add(line_end);
        if (change.old_bytes.size() > max_changed_bytes || change.new_bytes.size() > max_changed_bytes)
            buffer.too_long = true;
    }
    buffer.add(end_line);
    if (buffer.too_long || count > max_record_files) {
        errno = EFBIG;
        return false;
    }
    // A record that makes the file, or makes it longer, is written with its filler in one write.
    static_assert(max_record_size % record_block == 0, "a record's whole blocks fit the buffer");
    const std::size_t length = record.file == no_file || buffer.length > record.size
                                   ? static_cast<std::size_t>(whole_blocks(buffer.length))
                                   : buffer.length;
    std::fill(buffer.bytes.data() + buffer.length, buffer.bytes.data() + length, end_of_text);
    const std::string_view text(buffer.bytes.data(), length);
    if (record.file == no_file) {
        switch (create_new(record_file_name, record.file)) {
        case create_outcome::created:
            break;
        case create_outcome::name_taken:
            errno = EEXIST;
            return false;
        case create_outcome::failed:
            return false;
        }
        record.size = 0;
        if (write_from_start(record, text, length) && flush_folder_names_to_disk("."))
            return true;
        // The file this run made goes again: the folder is as before.
        int error = errno;
        close_record(record);
        remove_file(record_file_name);
        errno = error;
        return false;
    }
    // Over pieces of anything but Ctrl-Z, a torn record could read as whole: they go first.
    if (!record.all_marks && !clear_record(record))
        return false;
    record.all_marks = false;
    // Over the Ctrl-Z of the file as it is; a longer record makes the file longer, in whole blocks.
    if (write_from_start(record, text, length))
        return true;
    clear_record_keeping_errno(record);
    return false;
}

bool apply_change(const file_change& change) noexcept
{
    return seek_to(change.file, change.offset) &&
           write_all(change.file, change.new_bytes.data(), change.new_bytes.size()) && sync_to_disk(change.file);
}

bool take_back_change(const file_change& change) noexcept
{
    // Cut at the offset first: a file cut there and not yet given its old bytes back still reads as the
    // first of the new bytes (none), and is put back again by the next recovery.
    return cut_to_length(change.file, change.offset) && seek_to(change.file, change.offset) &&
           write_all(change.file, change.old_bytes.data(), change.old_bytes.size()) && sync_to_disk(change.file);
}

bool finish_booking(record_file& record) noexcept { return clear_record(record); }

void close_record(record_file& record) noexcept
{
    if (record.file != no_file)
        close_file(record.file);
    record.file = no_file;
}

bool booking_record_left() noexcept
{
    // A file of that name that cannot be read may hold a record: it counts as one.
    file_descriptor file = no_file;
    switch (open_not_following(record_file_name, false, file)) {
    case update_outcome::opened:
        break;
    case update_outcome::missing:
        return false;
    case update_outcome::is_folder:
    case update_outcome::failed:
        return true;
    }
    char first = end_of_text;
    std::size_t got = 0;
    read_outcome outcome = read_some(file, &first, 1, got);
    close_file(file);
    return outcome == read_outcome::error || outcome == read_outcome::is_folder ||
           (outcome == read_outcome::data && first != end_of_text);
}

recovery_outcome recover_booking(record_file& file, recovery& result) noexcept
{
    result.count = 0;
    result.nummer = 0;
    if (!read_record(file)) {
        result.why = last_system_error();
        return recovery_outcome::record_unreadable;
    }
    std::string_view read = buffer.view();
    std::string_view text = read.substr(0, read.find(end_of_text));
    if (text.empty())
        return recovery_outcome::nothing;

    // Whole: its last line, and the Ctrl-Z behind it.
    std::string_view end_text = end_line.substr(0, end_line.size() - 1);
    bool whole = text.size() < read.size() && text.substr(0, head_word.size()) == head_word &&
                 text.size() >= end_text.size() && text.substr(text.size() - end_text.size()) == end_text;
    std::string_view lines = text;
    std::size_t count = 0;
    if (whole) {
        std::size_t head_end = lines.find(line_end);
        std::string_view head = lines.substr(head_word.size(), head_end - head_word.size());
        whole = read_number(next_field(head), result.nummer) && read_number(head, count) &&
                count <= max_record_files && head_end + line_end.size() + end_text.size() <= lines.size();
        if (whole)
            lines = lines.substr(head_end + line_end.size(), lines.size() - head_end - line_end.size() - end_text.size());
    }
    // Every file line must read before any file is touched; the bytes are decoded again file by file.
    std::string_view file_lines = lines;
    for (std::size_t i = 0; whole && i < count; ++i) {
        std::size_t end = lines.find(line_end);
        file_change change;
        std::string_view name;
        whole = end != std::string_view::npos && read_file_line(lines.substr(0, end), change, name);
        if (whole) {
            file_recovered& recovered = result.files[i];
            std::memcpy(recovered.name.data(), name.data(), name.size());
            recovered.name[name.size()] = '\0';
            lines.remove_prefix(end + line_end.size());
        }
    }
    if (!whole || !lines.empty()) {
        // Written in part, it was never followed by a change of any file.
        if (!clear_record(file)) {
            result.why = last_system_error();
            return recovery_outcome::record_not_removed;
        }
        return recovery_outcome::incomplete;
    }

    result.count = count;
    bool all_back = true;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t end = file_lines.find(line_end);
        file_change change;
        std::string_view name;
        read_file_line(file_lines.substr(0, end), change, name);
        file_lines.remove_prefix(end + line_end.size());
        file_recovered& recovered = result.files[i];
        change.name = recovered.c_str();
        recovered.outcome = recover_file(change);
        recovered.why = recovered.outcome == file_recovery::failed ? last_system_error() : system_error::none;
        all_back = all_back && recovered.outcome != file_recovery::failed;
    }
    if (!all_back)
        return recovery_outcome::file_not_put_back;
    if (!clear_record(file)) {
        result.why = last_system_error();
        return recovery_outcome::record_not_removed;
    }
    return recovery_outcome::taken_back;
}

}  // namespace ledger::journal
