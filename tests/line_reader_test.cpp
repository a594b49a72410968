/*
 * Feeds byte strings, a folder and a file that changes under its descriptor to the line readers,
 * and compares the results with tables or with as_text, a simple second conversion of the same
 * bytes. Three helpers each run one reader until it reports the end, so a result is a plain list
 * of strings. The randomized tests join the pieces again, so that a lost or doubled character
 * shows. Text taken through refill lies between next and limit, and the caller moves next on
 * before asking again.
 */
#include "text/line_reader.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// An empty line is a result of its own here, so the loop ends on the returned false and not on a
// length of 0.
std::vector<std::string> whole_lines(std::string_view bytes)
{
    test::reader_over input(bytes);
    ledger::line_buffer line;
    std::vector<std::string> lines;
    while (ledger::read_whole_line(input.reader, line)) {
        EXPECT_EQ(line.text[line.length], '\0');
        lines.emplace_back(line.view());
    }
    return lines;
}

std::vector<std::string> bounded_lines(std::string_view bytes)
{
    test::reader_over input(bytes);
    ledger::line_buffer line;
    std::vector<std::string> lines;
    // A length of 0 can mean the end because a blank line still carries its line feed and so
    // counts 1.
    while (std::size_t length = ledger::read_bounded_line(input.reader, line)) {
        EXPECT_EQ(length, line.length);
        EXPECT_EQ(line.text[line.length], '\0');
        lines.emplace_back(line.view());
    }
    return lines;
}

// The same pieces read in place: each must be what a bounded read gives.
std::vector<std::string> lines_in_place(std::string_view bytes)
{
    test::reader_over input(bytes);
    ledger::line_buffer line;
    std::vector<std::string> lines;
    for (std::string_view piece; !(piece = ledger::read_bounded_line_in_place(input.reader, line)).empty();)
        lines.emplace_back(piece);
    return lines;
}

using lines = std::vector<std::string>;

TEST(ReadWholeLine, TextConventions)
{
    struct row {
        std::string bytes;
        lines expected;
    };
    // A line feed takes one CR before it along, so CR CR LF leaves one CR, and a CR before Ctrl-Z
    // or at the end stays. Of 256 characters the first 255 are kept and the rest up to the line
    // feed is skipped, so the next line is Bank and not a leftover x.
    const row rows[] = {
        {"", {}},
        {"\n", {""}},
        {"Kasse 1000\r\nBank 1200\r\n", {"Kasse 1000", "Bank 1200"}},
        {"Kasse 1000\nBank 1200\n", {"Kasse 1000", "Bank 1200"}},
        {"Kasse 1000\nBank 1200", {"Kasse 1000", "Bank 1200"}},
        {"Ka\rsse\r\r\n", {"Ka\rsse\r"}},
        {"Kasse\r", {"Kasse\r"}},
        {"Kasse\r\x1a\n", {"Kasse\r"}},
        {"Kasse 1000\nBa\x1ank 1200\nGuV 4000\n", {"Kasse 1000", "Ba"}},
        {"\x1a" "Kasse\n", {}},
        {std::string(255, 'x') + "\nBank", {std::string(255, 'x'), "Bank"}},
        {std::string(255, 'x') + "\r\nBank", {std::string(255, 'x'), "Bank"}},
        {std::string(256, 'x') + "\nBank", {std::string(255, 'x'), "Bank"}},
        {std::string(1000, 'x') + "\r\nBank", {std::string(255, 'x'), "Bank"}},
        {std::string(300, 'x'), {std::string(255, 'x')}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.bytes.substr(0, 40));
        EXPECT_EQ(whole_lines(r.bytes), r.expected);
    }
}

TEST(ReadBoundedLine, PiecesOfAtMost254Characters)
{
    struct row {
        std::string bytes;
        lines expected;
    };
    // The line feed counts towards the 254: 253 x and a line feed fit in one piece, while 254 x
    // leave the line feed for a piece of its own. 508 x give two pieces and no empty third. The
    // literal behind Ctrl-Z is split because the hexadecimal escape would otherwise take in the
    // digits 99.
    const row rows[] = {
        {"", {}},
        {"a\r\nb", {"a\n", "b"}},
        {"\r\n\r\n", {"\n", "\n"}},
        {std::string(253, 'x') + "\n", {std::string(253, 'x') + "\n"}},
        {std::string(254, 'x') + "\n", {std::string(254, 'x'), "\n"}},
        {std::string(254, 'x') + "\r\n", {std::string(254, 'x'), "\n"}},
        {std::string(300, 'x') + "\n", {std::string(254, 'x'), std::string(46, 'x') + "\n"}},
        {std::string(508, 'x'), {std::string(254, 'x'), std::string(254, 'x')}},
        {"12.50 DM\n\x1a" "99 DM\n", {"12.50 DM\n"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.bytes.substr(0, 40));
        EXPECT_EQ(bounded_lines(r.bytes), r.expected);
        EXPECT_EQ(lines_in_place(r.bytes), r.expected);
    }
}

// What every reading of the bytes must give in all: CR LF made LF, cut at the first Ctrl-Z.
std::string as_text(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::string text;
    // The cut comes first, so a CR right before Ctrl-Z is now the last byte and stays.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += bytes[i];
    return text;
}

TEST(ReadBoundedLine, ReadsTheTextWholeAcrossBufferBoundaries)
{
    std::mt19937 random(7);
    // Repeated entries weight the draw: half of the bytes are CR or LF, and about one place in 16
    // starts a CR LF pair.
    const char alphabet[] = {'a', 'a', 'a', ' ', '\r', '\n', '\r', '\n'};
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        std::size_t size = ledger::read_chunk_size * 2 + random() % 1000;
        for (std::size_t i = 0; i < size; ++i)
            bytes += alphabet[random() % sizeof alphabet];
        // A carriage return on the last byte of a chunk, with its line feed in the next one.
        bytes[ledger::read_chunk_size - 1] = '\r';
        bytes[ledger::read_chunk_size] = '\n';
        // Rounds 3, 7, 11, 15 and 19 get a Ctrl-Z anywhere, perhaps on the pair just placed;
        // as_text works from the final bytes, so the expectation still fits.
        if (round % 4 == 3)
            bytes[random() % size] = '\x1a';
        std::string joined;
        lines pieces = bounded_lines(bytes);
        for (const std::string& piece : pieces) {
            EXPECT_LE(piece.size(), ledger::max_bounded_read);
            joined += piece;
        }
        ASSERT_EQ(joined, as_text(bytes)) << "round " << round;
        ASSERT_EQ(lines_in_place(bytes), pieces) << "round " << round;
    }
}

// refill hands out converted text, also where the line readers left the rest of a chunk unconverted.
TEST(Refill, GivesTheTextConvertedAfterLinesReadInPlace)
{
    std::mt19937 random(11);
    const char alphabet[] = {'a', 'a', ' ', '\r', '\n', '\r', '\n'};
    for (int round = 0; round < 10; ++round) {
        std::string bytes;
        std::size_t size = ledger::read_chunk_size + random() % 5000;
        for (std::size_t i = 0; i < size; ++i)
            bytes += alphabet[random() % sizeof alphabet];
        test::reader_over input(bytes);
        ledger::line_buffer line;
        std::string read;
        // Round 0 takes no line first, round 9 up to 63; once the text has run out, the empty
        // pieces add nothing.
        for (int i = 0; i < round * 7; ++i)
            read += ledger::read_bounded_line_in_place(input.reader, line);
        while (ledger::refill(input.reader)) {
            read.append(input.reader.buffer.data() + input.reader.next, input.reader.limit - input.reader.next);
            input.reader.next = input.reader.limit;
        }
        ASSERT_EQ(read, as_text(bytes)) << "round " << round;
    }
}

TEST(ReadWholeLine, ReadErrorYieldsNoLine)
{
    // A folder opens for reading but read fails on it, which gives a read error without a special
    // file.
    int folder = ::open(".", O_RDONLY);
    ASSERT_GE(folder, 0);
    ledger::text_reader reader;
    ledger::start_reading(reader, folder);
    ledger::line_buffer line;
    EXPECT_FALSE(ledger::read_whole_line(reader, line));
    EXPECT_TRUE(reader.failed);
    EXPECT_FALSE(ledger::read_whole_line(reader, line));
    ::close(folder);
}

// A read that stops short at the length the file's regular-file check found ends the file without a read
// of 0 bytes; a file that changed between its check and its reads is read as the reads find it.
TEST(StartReadingOpened, ReadsTheFileAsItsReadsFindIt)
{
    test::current_folder_of_its_own folder("books-length-test-XXXXXX");
    ASSERT_TRUE(folder.made);
    const std::string chunk(ledger::read_chunk_size, 'a');
    struct change {
        const char* what;
        std::string at_check;
        std::string at_read;
    };
    // The check may see 6 bytes, Kasse and a CR, where the reads find 7: the CR at the checked
    // length must then still pair with the LF behind it.
    const change changes[] = {
        {"unchanged, a CR as its last byte", "Kasse\r\nBank\r", "Kasse\r\nBank\r"},
        {"grown by a line", "Kasse\r\n", "Kasse\r\nBank\r\n"},
        {"its last CR given its LF", "Kasse\r", "Kasse\r\n"},
        {"grown past a chunk", "Kasse\r\n", "Kasse\r\n" + chunk + "\r\nBank"},
        {"a whole chunk, then grown", chunk, chunk + "\r\nBank\r\n"},
        {"a chunk and a CR, then grown", chunk + "\r", chunk + "\r\nBank\r"},
        {"shrunk", "Kasse\r\nBank\r\n", "Kasse\r\n"},
        {"emptied", "Kasse\r\n", ""},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.what);
        std::ofstream("Konto.hb", std::ios::binary | std::ios::trunc) << c.at_check;
        ledger::file_opening opening;
        opening.name = "Konto.hb";
        opening.file = ledger::open_for_reading(opening.name, opening.length);
        ASSERT_NE(opening.file, ledger::no_file);
        EXPECT_EQ(opening.length, c.at_check.size());
        // Truncating rewrites the same file, so the open descriptor sees the new bytes while
        // opening.length keeps the old size; replacing the file under its name would leave the
        // descriptor on the old one.
        std::ofstream("Konto.hb", std::ios::binary | std::ios::trunc) << c.at_read;
        ledger::text_reader reader;
        ASSERT_EQ(ledger::start_reading_opened(reader, opening), ledger::open_result::opened);
        std::string read;
        while (ledger::refill(reader)) {
            read.append(reader.buffer.data() + reader.next, reader.limit - reader.next);
            reader.next = reader.limit;
        }
        EXPECT_FALSE(reader.failed);
        EXPECT_EQ(read, as_text(c.at_read));
        ledger::close_text_file(reader);
    }
}

TEST(OpenTextFile, FolderDoesNotOpenAsAFile)
{
    ledger::text_reader reader;
    EXPECT_EQ(ledger::open_text_file(reader, "."), ledger::open_result::is_folder);
    EXPECT_EQ(ledger::open_text_file(reader, "no such account file.hb"), ledger::open_result::missing);
}

}  // namespace
