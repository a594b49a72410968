// Opening, reading and closing many files with few calls to the system. On Linux with io_uring a batch of
// opens goes to the kernel in one call, then the first reads of all of them, then the reads that find
// their ends; everywhere else, and in the test build, whose calls go through the seam, the files are
// opened one at a time and their reads left to the reader.
#include "system/system_file.h"

#include "system/fast_paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#if defined(LEDGER_IO_URING) && !defined(LEDGER_SEAM)
#include <fcntl.h>
#include <liburing.h>
#define LEDGER_BATCHED_CALLS 1
#endif

namespace ledger {

namespace {

void open_one_at_a_time(file_opening* files, std::size_t count) noexcept
{
    for (std::size_t i = 0; i < count; ++i) {
        files[i].file = open_for_reading(files[i].name, files[i].length);
        files[i].open_error = files[i].file == no_file ? errno : 0;
        files[i].read_done = false;
    }
}

void close_one_at_a_time(const file_descriptor* files, std::size_t count) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
        close_file(files[i]);
}

#ifdef LEDGER_BATCHED_CALLS

// The ring takes a batch of opens or reads, or of closes, at most this many at a time.
constexpr unsigned ring_entries = 64;

enum class ring_state { untried, ready, refused };

struct batch_ring {
    io_uring ring;
    ring_state state = ring_state::untried;
};

batch_ring calls;

bool plain_calls_asked() noexcept
{
    if constexpr (!fast_paths)
        return true;
    const char* value = std::getenv("LEDGER_PLAIN_CALLS");
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

bool ring_supports_batches(io_uring& ring) noexcept
{
    // Reads at the file's own position, so that the reader goes on behind the bytes taken with plain reads.
    if ((ring.features & IORING_FEAT_RW_CUR_POS) == 0)
        return false;
    io_uring_probe* probe = io_uring_get_probe_ring(&ring);
    if (probe == nullptr)
        return false;
    bool supported = io_uring_opcode_supported(probe, IORING_OP_OPENAT) &&
                     io_uring_opcode_supported(probe, IORING_OP_READ) &&
                     io_uring_opcode_supported(probe, IORING_OP_CLOSE);
    io_uring_free_probe(probe);
    return supported;
}

bool ring_ready() noexcept
{
    if (calls.state == ring_state::untried) {
        calls.state = ring_state::refused;
        if (!plain_calls_asked() && io_uring_queue_init(ring_entries, &calls.ring, 0) == 0) {
            if (ring_supports_batches(calls.ring))
                calls.state = ring_state::ready;
            else
                io_uring_queue_exit(&calls.ring);
        }
    }
    return calls.state == ring_state::ready;
}

// A result of the ring for the entry of that index, or for none.
constexpr std::uint64_t no_entry = ~std::uint64_t{0};

void give_up_ring() noexcept
{
    io_uring_queue_exit(&calls.ring);
    calls.state = ring_state::refused;
}

// Hands the prepared calls to the kernel and takes each of their results, in the order they come, to
// take(index, result). Gives false when the ring itself failed; then no more batches are made, and the
// calls whose results were not taken count as not made (a call the kernel did not take stays undone: it
// gives an error before it takes any).
template <typename Take>
bool run_batch(unsigned prepared, Take take) noexcept
{
    if (prepared == 0)
        return true;
    io_uring_submit_and_wait(&calls.ring, prepared);
    // Whatever the call gave (an interruption too), the calls that the kernel took are those that no longer
    // wait in the queue; each of them comes back.
    unsigned in_flight = prepared - io_uring_sq_ready(&calls.ring);
    unsigned taken = 0;
    while (taken < in_flight) {
        io_uring_cqe* result = nullptr;
        int waited = io_uring_wait_cqe(&calls.ring, &result);
        if (waited == -EINTR)
            continue;
        if (waited < 0)
            break;
        std::uint64_t index = io_uring_cqe_get_data64(result);
        int value = result->res;
        io_uring_cqe_seen(&calls.ring, result);
        if (index != no_entry)
            take(static_cast<std::size_t>(index), value);
        ++taken;
    }
    if (taken == prepared)
        return true;
    give_up_ring();
    return false;
}

void read_into(io_uring_sqe* call, const file_opening& file, std::size_t from, std::uint64_t index) noexcept
{
    // Offset -1: at the file's own position, which the read moves on, as read(2) does.
    io_uring_prep_read(call, file.file, file.buffer + from, static_cast<unsigned>(file.capacity - from),
                       ~std::uint64_t{0});
    io_uring_sqe_set_data64(call, index);
}

// A read that did not come back from a ring that failed may have moved its file's position: the file is
// closed and counts as not opened yet, so that it is opened afresh, plainly, in its turn.
void let_go_of_lost_reads(file_opening* files, std::size_t count, const bool* came_back) noexcept
{
    for (std::size_t i = 0; i < count; ++i) {
        if (came_back[i] || files[i].file == no_file)
            continue;
        close_file(files[i].file);
        files[i].file = no_file;
        files[i].open_error = EAGAIN;
        files[i].read_done = false;
    }
}

// Puts the closes of the files into the ring, ahead of the calls prepared next; their results are not
// looked at (a failed close of a file only read is no loss).
void prepare_closes(const file_descriptor* files, std::size_t count) noexcept
{
    for (std::size_t i = 0; i < count; ++i) {
        io_uring_sqe* call = io_uring_get_sqe(&calls.ring);
        io_uring_prep_close(call, files[i]);
        io_uring_sqe_set_data64(call, no_entry);
    }
}

// The first round: every open of the batch in one call, behind the closes of the files read through that
// the caller gives (at most ring_entries calls in all). Gives false when the ring failed; an open that did
// not come back, or was interrupted, is made once more, plainly. Only a regular file is kept.
bool open_round(file_opening* files, std::size_t count, const file_descriptor* closing = nullptr,
                std::size_t close_count = 0) noexcept
{
    bool came_back[ring_entries] = {};
    prepare_closes(closing, close_count);
    for (std::size_t i = 0; i < count; ++i) {
        io_uring_sqe* call = io_uring_get_sqe(&calls.ring);
        io_uring_prep_openat(call, AT_FDCWD, files[i].name, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
        io_uring_sqe_set_data64(call, i);
        files[i].file = no_file;
        files[i].read_done = false;
        files[i].end_found = false;
    }
    bool whole = run_batch(static_cast<unsigned>(close_count + count), [&](std::size_t i, int result) {
        came_back[i] = true;
        if (result >= 0)
            files[i].file = result;
        else
            files[i].open_error = -result;
    });
    // Only a regular file is read: anything else is closed before its first read.
    for (std::size_t i = 0; i < count; ++i)
        if (files[i].file != no_file && !keep_only_regular(files[i].file, files[i].length)) {
            files[i].file = no_file;
            files[i].open_error = errno;
        }
    for (std::size_t i = 0; i < count; ++i) {
        // An interrupted open, or one that did not come back, is made once more, plainly.
        if (!came_back[i] || (files[i].file == no_file && (files[i].open_error == EINTR || files[i].open_error == EAGAIN))) {
            files[i].file = open_for_reading(files[i].name, files[i].length);
            files[i].open_error = files[i].file == no_file ? errno : 0;
        }
    }
    return whole;
}

// Whether the round of first reads reads this file.
bool takes_first_read(const file_opening& file) noexcept
{
    return file.file != no_file && file.capacity > 0;
}

// The second round: the first read of every file that opened, in one call. Gives false when the ring
// failed (the files whose reads were lost are let go of).
bool first_read_round(file_opening* files, std::size_t count) noexcept
{
    unsigned reads = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (takes_first_read(files[i])) {
            read_into(io_uring_get_sqe(&calls.ring), files[i], 0, i);
            ++reads;
        }
    // Only the reads made count as gone, until they come back.
    bool read_came_back[ring_entries] = {};
    for (std::size_t i = 0; i < count; ++i)
        read_came_back[i] = !takes_first_read(files[i]);
    bool whole = run_batch(reads, [&](std::size_t i, int result) {
        file_opening& file = files[i];
        read_came_back[i] = true;
        if (result == -EINTR || result == -EAGAIN)
            return;  // the reader reads it plainly
        file.read_done = true;
        file.got = 0;
        if (result > 0) {
            file.first = read_outcome::data;
            file.got = static_cast<std::size_t>(result);
            file.end_found = ends_at_length(file.got, file.capacity, file.got, file.length);
        } else if (result == 0)
            file.first = read_outcome::end;
        else {
            file.first = result == -EISDIR ? read_outcome::is_folder : read_outcome::error;
            file.read_error = -result;
        }
    });
    if (!whole)
        let_go_of_lost_reads(files, count, read_came_back);
    return whole;
}

// Whether the round that looks for the ends reads this file: its first bytes did not fill its buffer, nor
// reach the length that its check found.
bool takes_end_read(const file_opening& file) noexcept
{
    return file.read_done && file.first == read_outcome::data && file.got < file.capacity && !file.end_found;
}

// The third round: the read behind the first bytes of a file that did not fill its buffer mostly finds the
// end, which then takes no call of its own.
void end_read_round(file_opening* files, std::size_t count) noexcept
{
    unsigned reads = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (takes_end_read(files[i])) {
            read_into(io_uring_get_sqe(&calls.ring), files[i], files[i].got, i);
            ++reads;
        }
    bool read_came_back[ring_entries] = {};
    for (std::size_t i = 0; i < count; ++i)
        read_came_back[i] = !takes_end_read(files[i]);
    bool whole = run_batch(reads, [&](std::size_t i, int result) {
        read_came_back[i] = true;
        // A read that failed here is made again by the reader, in its turn.
        if (result > 0) {
            std::size_t asked = files[i].capacity - files[i].got;
            files[i].got += static_cast<std::size_t>(result);
            files[i].end_found = ends_at_length(static_cast<std::size_t>(result), asked, files[i].got, files[i].length);
        } else if (result == 0)
            files[i].end_found = true;
    });
    if (!whole)
        let_go_of_lost_reads(files, count, read_came_back);
}

// A batch in its three rounds, the first behind the closes given; where the ring fails, the files are
// read by their readers.
void open_batched(file_opening* files, std::size_t count, const file_descriptor* closing = nullptr,
                  std::size_t close_count = 0) noexcept
{
    if (open_round(files, count, closing, close_count) && first_read_round(files, count))
        end_read_round(files, count);
}

void close_batched(const file_descriptor* files, std::size_t count) noexcept
{
    prepare_closes(files, count);
    // Should the ring fail, a close that did not come back is not made again: the kernel may have made it,
    // and a second close could close a file that has taken its number since.
    run_batch(static_cast<unsigned>(count), [](std::size_t, int) {});
}

// Hands the items to batched(first, count) a ring's worth at a time while the ring serves, and what is left
// to one_at_a_time(first, count).
template <typename Item, typename Batched, typename OneAtATime>
void in_batches(Item* items, std::size_t count, Batched batched, OneAtATime one_at_a_time) noexcept
{
    for (; count > 0 && ring_ready();) {
        std::size_t batch = count < ring_entries ? count : ring_entries;
        batched(items, batch);
        items += batch;
        count -= batch;
    }
    one_at_a_time(items, count);
}

#endif

}  // namespace

bool batched_opening_available() noexcept
{
#ifdef LEDGER_BATCHED_CALLS
    return ring_ready();
#else
    return false;
#endif
}

void open_files_at_once(file_opening* files, std::size_t count) noexcept
{
#ifdef LEDGER_BATCHED_CALLS
    in_batches(files, count, [](file_opening* batch, std::size_t size) { open_batched(batch, size); },
               open_one_at_a_time);
#else
    open_one_at_a_time(files, count);
#endif
}

void close_files_at_once(const file_descriptor* files, std::size_t count) noexcept
{
#ifdef LEDGER_BATCHED_CALLS
    in_batches(files, count, close_batched, close_one_at_a_time);
#else
    close_one_at_a_time(files, count);
#endif
}

void close_and_open_files_at_once(const file_descriptor* closing, std::size_t close_count, file_opening* files,
                                  std::size_t count) noexcept
{
#ifdef LEDGER_BATCHED_CALLS
    // One call to the system for the closes and the opens where the ring has room for both.
    if (count > 0 && close_count + count <= ring_entries && ring_ready()) {
        open_batched(files, count, closing, close_count);
        return;
    }
#endif
    close_files_at_once(closing, close_count);
    open_files_at_once(files, count);
}

}  // namespace ledger
