#include "books/read_ahead.h"

#include <cerrno>
#include <cstring>

namespace ledger {

namespace {

std::size_t slot_at(const read_ahead& ahead, std::size_t place) noexcept
{
    return (ahead.first + place) % read_ahead_depth;
}

void close_finished(read_ahead& ahead) noexcept
{
    close_files_at_once(ahead.finished.data(), ahead.finished_count);
    ahead.finished_count = 0;
}

void finish_file(read_ahead& ahead, file_descriptor file) noexcept
{
    if (file == no_file)
        return;
    if (ahead.finished_count == ahead.finished.size())
        close_finished(ahead);
    ahead.finished[ahead.finished_count++] = file;
}

// Takes the next file named ahead off the queue; its slot becomes the caller's.
std::size_t take_first(read_ahead& ahead) noexcept
{
    std::size_t slot = ahead.first;
    ahead.first = slot_at(ahead, 1);
    --ahead.named;
    if (ahead.opened > 0)
        --ahead.opened;
    return slot;
}

// Forgets everything named ahead, and closes what of it is open.
void drop_named(read_ahead& ahead) noexcept
{
    for (std::size_t place = 0; place < ahead.opened; ++place)
        finish_file(ahead, ahead.openings[slot_at(ahead, place)].file);
    ahead.named = ahead.opened = 0;
    ++ahead.let_go;
}

// Opens every file named ahead, in one batch, and closes the files read through with it.
void open_named(read_ahead& ahead) noexcept
{
    std::array<file_opening, read_ahead_depth> batch;
    for (std::size_t place = 0; place < ahead.named; ++place) {
        std::size_t slot = slot_at(ahead, place);
        batch[place] = file_opening{};
        batch[place].name = ahead.names[slot].c_str();
        batch[place].buffer = ahead.readers[slot].buffer.data();
        batch[place].capacity = read_chunk_size;
    }
    close_and_open_files_at_once(ahead.finished.data(), ahead.finished_count, batch.data(), ahead.named);
    ahead.finished_count = 0;
    for (std::size_t place = 0; place < ahead.named; ++place)
        ahead.openings[slot_at(ahead, place)] = batch[place];
    ahead.opened = ahead.named;
}

// The names up to their terminating zeros (what lies behind them does not count).
bool same_name(const account_file_name& a, const account_file_name& b) noexcept
{
    return std::strcmp(a.c_str(), b.c_str()) == 0;
}

// Opens the file by itself. Where the table of files is full, the files held ahead (open ahead, or read
// through and waiting for their batch of closes) may be what fills it: they are let go, and the file is
// tried once more, so that it opens wherever it would open with the files opened one at a time.
open_result open_alone(read_ahead& ahead, text_reader& reader, const account_file_name& name) noexcept
{
    open_result result = open_text_file(reader, name.c_str());
    if (result != open_result::unreadable || (errno != EMFILE && errno != ENFILE))
        return result;
    drop_named(ahead);
    close_finished(ahead);
    return open_text_file(reader, name.c_str());
}

}  // namespace

void start_read_ahead(read_ahead& ahead) noexcept
{
    ahead.first = ahead.named = ahead.opened = ahead.finished_count = 0;
    ++ahead.let_go;
    ahead.dropped = 0;
    ahead.batched = batched_opening_available();
}

bool has_room_ahead(const read_ahead& ahead) noexcept
{
    // One slot stays the caller's.
    return ahead.batched && ahead.named + 1 < read_ahead_depth;
}

void name_ahead(read_ahead& ahead, const account_file_name& name) noexcept
{
    ahead.names[slot_at(ahead, ahead.named)] = name;
    ++ahead.named;
}

open_result open_read_ahead(read_ahead& ahead, const account_file_name& name, text_reader*& reader) noexcept
{
    if (ahead.named > 0 && same_name(ahead.names[ahead.first], name)) {
        if (ahead.opened == 0)
            open_named(ahead);
        std::size_t slot = take_first(ahead);
        reader = &ahead.readers[slot];
        const file_opening& opening = ahead.openings[slot];
        open_result result = start_reading_opened(*reader, opening);
        // A file that did not open for another reason than its absence is tried once more, now, so that
        // it gives what it gives at its turn (as a file that was shut for a moment, or a full table of files).
        if (opening.file == no_file && result == open_result::unreadable)
            return open_alone(ahead, *reader, name);
        return result;
    }
    if (ahead.named > 0) {
        drop_named(ahead);
        ++ahead.dropped;
    }
    // The slot in front of the queue, the last one to be named again.
    reader = &ahead.readers[slot_at(ahead, read_ahead_depth - 1)];
    return open_alone(ahead, *reader, name);
}

void pass_read_ahead(read_ahead& ahead, const account_file_name& name) noexcept
{
    if (ahead.named == 0)
        return;
    if (!same_name(ahead.names[ahead.first], name)) {
        drop_named(ahead);
        ++ahead.dropped;
        return;
    }
    bool open = ahead.opened > 0;
    std::size_t slot = take_first(ahead);
    if (open)
        finish_file(ahead, ahead.openings[slot].file);
}

void close_read_ahead(read_ahead& ahead, text_reader& reader) noexcept
{
    if (ahead.batched)
        finish_file(ahead, release_text_file(reader));
    else
        close_text_file(reader);
}

void end_read_ahead(read_ahead& ahead) noexcept
{
    drop_named(ahead);
    close_finished(ahead);
}

}  // namespace ledger
