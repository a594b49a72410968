// Any bytes as a stream, read by both kinds of line reading. The first byte of the input chooses how the
// stream arrives: 0 as a file (a memory file, read in the reader's own chunks), any other value as a run of
// packets on a socket whose sizes that byte sets (so that a carriage return, a line feed or a Ctrl-Z may
// fall on the edge of a read). The rest of the input is the stream. Invariants:
//   - the text is the stream cut before its first Ctrl-Z, with every carriage return that directly
//     precedes a line feed dropped;
//   - bounded reads: none yields more than 254 characters; each holds a line feed only as its last
//     character and ends with one, or holds 254 characters, or is the last read before the end; their
//     concatenation is exactly the text; once a read finds the end, the next finds it too;
//   - whole-line reads: none yields more than 255 characters or a line feed; they are the lines of the
//     text, each cut to its first 255 characters (the rest of a longer line is dropped, not read as a line);
//   - every read leaves a terminating zero behind its characters;
//   - reads in place give the same pieces as bounded reads, also from a file opened and first read in a
//     batch (open_files_at_once, with io_uring where the machine has it), whose first read may have found
//     the end of the file already, and from a file that grew between its regular-file check and its
//     first read.
//   - looking ahead (peek_whole_line, as the batched opening names the files of the chart lines at hand)
//     gives, from wherever the reader stands, exactly the whole lines that read_whole_line gives next, as
//     many of them as have their line feed at hand, each no longer than 255 characters.
#include "fuzz_check.h"
#include "text/line_reader.h"

#include <cstdio>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string expected_text(std::string_view stream)
{
    std::string_view cut = stream.substr(0, stream.find('\x1a'));
    std::string text;
    for (std::size_t i = 0; i < cut.size(); ++i)
        if (!(cut[i] == '\r' && i + 1 < cut.size() && cut[i + 1] == '\n'))
            text += cut[i];
    return text;
}

std::vector<std::string> expected_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start < 255 ? end - start : 255));
        start = end + 1;
    }
    return lines;
}

// A stream that a text_reader reads from a descriptor: a memory file, or a socket fed by a thread in
// packets of chosen sizes (each read of a packet socket takes exactly one packet).
class stream_source {
public:
    stream_source(std::string_view bytes, unsigned char mode) : bytes_(bytes)
    {
        if (mode == 0) {
            read_end_ = memfd_create("stream", 0);
            FUZZ_CHECK(read_end_ >= 0);
            write_whole(read_end_, bytes.data(), bytes.size());
            FUZZ_CHECK(lseek(read_end_, 0, SEEK_SET) == 0);
            return;
        }
        int ends[2];
        FUZZ_CHECK(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) == 0);
        read_end_ = ends[0];
        int write_end = ends[1];
        feeder_ = std::thread([this, write_end, mode] {
            unsigned state = mode;
            std::size_t at = 0;
            while (at < bytes_.size()) {
                std::size_t size;
                if (mode < 128) {
                    size = mode;
                } else {
                    state = state * 1103515245u + 12345u;
                    size = 1 + (state >> 16) % 300;
                }
                if (size > bytes_.size() - at)
                    size = bytes_.size() - at;
                // The reader stops at a Ctrl-Z and may close its end before all packets are taken.
                if (send(write_end, bytes_.data() + at, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size))
                    break;
                at += size;
            }
            close(write_end);
        });
    }
    ~stream_source()
    {
        close(read_end_);
        if (feeder_.joinable())
            feeder_.join();
    }
    stream_source(const stream_source&) = delete;
    stream_source& operator=(const stream_source&) = delete;

    int descriptor() const { return read_end_; }

private:
    static void write_whole(int file, const char* bytes, std::size_t size)
    {
        while (size > 0) {
            ssize_t written = write(file, bytes, size);
            FUZZ_CHECK(written > 0);
            bytes += written;
            size -= static_cast<std::size_t>(written);
        }
    }

    std::string_view bytes_;
    int read_end_ = -1;
    std::thread feeder_;
};

ledger::text_reader reader;
ledger::line_buffer line;

std::vector<std::string> check_bounded_reads(std::string_view stream, unsigned char mode, const std::string& text)
{
    std::vector<std::string> pieces;
    stream_source source(stream, mode);
    ledger::start_reading(reader, source.descriptor());
    std::string read;
    bool last_was_short = false;  // a read without a line feed and under 254 characters must be the last
    for (;;) {
        std::size_t length = ledger::read_bounded_line(reader, line);
        FUZZ_CHECK(length == line.length);
        FUZZ_CHECK(length <= 254);
        FUZZ_CHECK(line.text[length] == '\0');
        if (length == 0)
            break;
        FUZZ_CHECK(!last_was_short);
        std::string_view piece = line.view();
        std::size_t line_feed = piece.find('\n');
        FUZZ_CHECK(line_feed == std::string_view::npos || line_feed == length - 1);
        last_was_short = line_feed == std::string_view::npos && length < 254;
        read += piece;
        pieces.emplace_back(piece);
    }
    FUZZ_CHECK(ledger::read_bounded_line(reader, line) == 0);
    FUZZ_CHECK(read == text);
    return pieces;
}

// Reading in place gives the very pieces that bounded reads give, wherever the buffer's edges fall.
void check_in_place_reads(std::string_view stream, unsigned char mode, const std::vector<std::string>& pieces)
{
    stream_source source(stream, mode);
    ledger::start_reading(reader, source.descriptor());
    std::vector<std::string> read;
    for (std::string_view piece; !(piece = ledger::read_bounded_line_in_place(reader, line)).empty();)
        read.emplace_back(piece);
    FUZZ_CHECK(ledger::read_bounded_line_in_place(reader, line).empty());
    FUZZ_CHECK(read == pieces);
}

// The file of opening, read in place from its start, gives the pieces of bounded reads.
void check_reads_of_opened(const ledger::file_opening& opening, const std::vector<std::string>& pieces)
{
    FUZZ_CHECK(ledger::start_reading_opened(reader, opening) == ledger::open_result::opened);
    std::vector<std::string> read;
    for (std::string_view piece; !(piece = ledger::read_bounded_line_in_place(reader, line)).empty();)
        read.emplace_back(piece);
    FUZZ_CHECK(read == pieces);
    ledger::close_text_file(reader);
}

void check_opened_in_batch(std::string_view stream, const std::vector<std::string>& pieces)
{
    stream_source source(stream, 0);
    char name[48];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", source.descriptor());
    ledger::file_opening opening;
    opening.name = name;
    opening.buffer = reader.buffer.data();
    opening.capacity = ledger::read_chunk_size;
    ledger::open_files_at_once(&opening, 1);
    check_reads_of_opened(opening, pieces);
}

// A file that grows between its regular-file check and its reads is read as the reads find it: the length
// the check found (half the stream) ends nothing, since the first read goes on behind it.
void check_grown_after_check(std::string_view stream, const std::vector<std::string>& pieces)
{
    std::size_t at_check = stream.size() / 2;
    stream_source source(stream.substr(0, at_check), 0);
    char name[48];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", source.descriptor());
    ledger::file_opening opening;
    opening.name = name;
    opening.file = ledger::open_for_reading(name, opening.length);
    FUZZ_CHECK(opening.file != ledger::no_file && opening.length == at_check);
    std::string_view rest = stream.substr(at_check);
    FUZZ_CHECK(pwrite(source.descriptor(), rest.data(), rest.size(), static_cast<off_t>(at_check)) ==
               static_cast<ssize_t>(rest.size()));
    check_reads_of_opened(opening, pieces);
}

void check_whole_reads(std::string_view stream, unsigned char mode, const std::string& text)
{
    stream_source source(stream, mode);
    ledger::start_reading(reader, source.descriptor());
    std::vector<std::string> lines;
    std::vector<std::string> peeked;
    std::size_t next_peeked = 0;
    for (;;) {
        // Once the lines looked at ahead are read, the lines ahead of the reader's place are looked at anew.
        if (next_peeked == peeked.size()) {
            peeked.clear();
            next_peeked = 0;
            std::size_t offset = reader.next;
            for (std::string_view ahead; ledger::peek_whole_line(reader, offset, ahead);) {
                FUZZ_CHECK(ahead.size() <= 255 && offset <= reader.limit);
                peeked.emplace_back(ahead);
            }
        }
        if (!ledger::read_whole_line(reader, line))
            break;
        FUZZ_CHECK(line.length <= 255);
        FUZZ_CHECK(line.text[line.length] == '\0');
        FUZZ_CHECK(line.view().find('\n') == std::string_view::npos);
        lines.emplace_back(line.view());
        if (next_peeked < peeked.size())
            FUZZ_CHECK(line.view() == peeked[next_peeked++]);
    }
    FUZZ_CHECK(next_peeked == peeked.size());
    FUZZ_CHECK(!ledger::read_whole_line(reader, line));
    FUZZ_CHECK(lines == expected_lines(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    unsigned char mode = data[0];
    std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string text = expected_text(stream);
    std::vector<std::string> pieces = check_bounded_reads(stream, mode, text);
    check_in_place_reads(stream, mode, pieces);
    if (mode == 0) {
        check_opened_in_batch(stream, pieces);
        check_grown_after_check(stream, pieces);
    }
    check_whole_reads(stream, mode, text);
    return 0;
}
