// Opening account files ahead, in batches: a file asked for in its turn must come out as open_text_file
// gives it alone (the outcome, errno, every line, the read error), whichever way the run goes, and no
// descriptor may stay open behind a run. Where the machine gives no batches (the kernel refuses io_uring,
// or LEDGER_PLAIN_CALLS is set) the same tests run on the plain path.
#include "books/read_ahead.h"

#include "books/account_file.h"
#include "text/field_scan.h"
#include "text/line_reader.h"
#include "system/system_file.h"
#include "text/text_stream.h"
#include "books/chart_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::size_t chunk = ledger::read_chunk_size;

// Numbered CR LF lines of varied lengths, some longer than a bounded read, size bytes in all (the last one
// cut short), so that a line lost, doubled or shifted at a refill shows.
std::string filler(std::size_t size)
{
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < size; ++i)
        bytes += "Zeile " + std::to_string(i) + ' ' + std::string(i * 37 % 300, static_cast<char>('a' + i % 26)) + "\r\n";
    bytes.resize(size);
    return bytes;
}

// What a reader gives of a file's bytes: cut at the first Ctrl-Z, each CR LF pair made LF.
std::string text_of(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text.push_back(bytes[i]);
    return text;
}

std::size_t open_descriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

ledger::account_file_name file_name_of(std::string_view account)
{
    ledger::account_file_name name;
    EXPECT_TRUE(ledger::make_account_file_name(account, name)) << account;
    return name;
}

enum class kind { file, folder, nothing, link_loop, link_to_nothing };

struct account {
    std::string name;  // the account's name; its file is the short name and ".hb"
    kind what = kind::file;
    std::string bytes;
};

// Every test runs in a folder of its own, the current folder, where the account files are looked for.
class ReadAhead : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        std::string path = (std::filesystem::temp_directory_path() / "books-ahead-test-XXXXXX").string();
        ASSERT_TRUE(ledger::make_private_folder(path.data()));
        folder = path;
        std::filesystem::current_path(folder);
        batched = ledger::batched_opening_available();  // also opens what the batches need, once
        if (!batched) {
            RecordProperty("opening", "plain calls, one file at a time");
            std::cerr << "note: no batched opening here; the files are opened one at a time\n";
        }
        ahead = std::make_unique<ledger::read_ahead>();
    }

    void TearDown() override
    {
        std::filesystem::current_path(previous);
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    static void lay_out(const std::vector<account>& accounts)
    {
        for (const account& a : accounts) {
            std::string name = file_name_of(a.name).c_str();
            if (a.what == kind::folder)
                std::filesystem::create_directory(name);
            else if (a.what == kind::link_loop)
                std::filesystem::create_symlink(name, name);
            else if (a.what == kind::link_to_nothing)
                std::filesystem::create_symlink("nirgends", name);
            else if (a.what == kind::file)
                std::ofstream(name, std::ios::binary) << a.bytes;
        }
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
    bool batched = false;
    std::unique_ptr<ledger::read_ahead> ahead;
};

enum class line_way { bounded, in_place };

struct reading {
    ledger::open_result result = ledger::open_result::missing;
    int error = 0;  // errno where the file did not open
    std::vector<std::string> lines;
    bool failed = false;

    bool operator==(const reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const reading& r)
{
    out << "{result " << static_cast<int>(r.result) << ", errno " << r.error << ", " << r.lines.size() << " lines";
    if (!r.lines.empty())
        out << " (first \"" << r.lines.front().substr(0, 20) << "\", last \"" << r.lines.back().substr(0, 20) << "\")";
    return out << (r.failed ? ", failed}" : "}");
}

std::string joined(const reading& r)
{
    std::string text;
    for (const std::string& line : r.lines)
        text += line;
    return text;
}

// Takes the outcome of an open, with errno right behind it, and reads the lines of an opened file.
void take_opening(ledger::open_result result, ledger::text_reader* reader, line_way way, reading& out)
{
    out.result = result;
    if (result == ledger::open_result::missing || result == ledger::open_result::unreadable)
        out.error = errno;
    if (result != ledger::open_result::opened)
        return;
    ledger::line_buffer line;
    if (way == line_way::bounded) {
        while (ledger::read_bounded_line(*reader, line) > 0)
            out.lines.emplace_back(line.view());
    } else {
        for (std::string_view piece; !(piece = ledger::read_bounded_line_in_place(*reader, line)).empty();)
            out.lines.emplace_back(piece);
    }
    out.failed = reader->failed;
}

reading read_alone(std::string_view account, line_way way)
{
    auto reader = std::make_unique<ledger::text_reader>();
    reading out;
    ledger::open_result result = ledger::open_text_file(*reader, file_name_of(account).c_str());
    take_opening(result, reader.get(), way, out);
    if (result == ledger::open_result::opened)
        ledger::close_text_file(*reader);
    return out;
}

struct step {
    std::string account;
    bool pass = false;  // the run passes over the file (its account was closed already)
};

// A run that knows all its files beforehand: before each step it names ahead as many of the files to come
// as there is room for, and opens or passes over the file of the step. Gives what each opened step read.
std::vector<reading> read_in_turn(ledger::read_ahead& ahead, const std::vector<step>& steps, line_way way)
{
    std::vector<reading> got;
    std::size_t named = 0;
    ledger::start_read_ahead(ahead);
    for (const step& s : steps) {
        for (; named < steps.size() && ledger::has_room_ahead(ahead); ++named)
            ledger::name_ahead(ahead, file_name_of(steps[named].account));
        ledger::account_file_name name = file_name_of(s.account);
        if (s.pass) {
            ledger::pass_read_ahead(ahead, name);
            continue;
        }
        ledger::text_reader* reader = nullptr;
        reading out;
        ledger::open_result result = ledger::open_read_ahead(ahead, name, reader);
        take_opening(result, reader, way, out);
        if (result == ledger::open_result::opened)
            ledger::close_read_ahead(ahead, *reader);
        got.push_back(out);
    }
    return got;
}

// Reads the steps in turn and ends the read-ahead: no descriptor stays open, and a run that asks for its
// files in the order it named them drops nothing.
std::vector<reading> read_in_order(ledger::read_ahead& ahead, const std::vector<step>& steps, line_way way)
{
    std::size_t before = open_descriptors();
    std::vector<reading> got = read_in_turn(ahead, steps, way);
    ledger::end_read_ahead(ahead);
    EXPECT_EQ(open_descriptors(), before);
    EXPECT_EQ(ahead.dropped, 0u);
    return got;
}

// Account files whose bytes try the reader at its first read and at the refills.
std::vector<account> trying_accounts()
{
    return {
        {"Leer", kind::file, ""},
        {"Zeile", kind::file, "      Kasse                  1000"},  // no line end
        {"CR", kind::file, "Kasse\r\nBank\r"},                          // a CR as the last byte
        {"CRvoll", kind::file, filler(chunk - 1) + "\r"},               // ... as the last byte of a full chunk
        {"CRfast", kind::file, filler(chunk - 2) + "\r"},               // ... one byte short of it
        {"Paar", kind::file, filler(chunk - 1) + "\r\nHinten\r\n"},     // a CR LF pair split by the chunk
        {"Voll", kind::file, filler(chunk)},
        {"Voll1", kind::file, filler(chunk + 1)},
        {"Gross", kind::file, filler(200 * 1024 + 7)},
        {"Ende", kind::file, "Kasse\r\n\x1aHinten\r\n"},       // Ctrl-Z in the first chunk
        {"CRZ", kind::file, "Kasse\r\nBank\r\x1a\nHinten"},    // Ctrl-Z right behind a CR
        {"CRZvoll", kind::file, filler(chunk - 1) + "\r\x1a\n"},  // ... at the chunk's end
        {"Ordner", kind::folder, ""},
        {"Fehlt", kind::nothing, ""},
        {"Zeiger", kind::link_to_nothing, ""},
        {"Schleife", kind::link_loop, ""},  // opens for no reason of absence: tried again in its turn
    };
}

TEST_F(ReadAhead, EveryFileComesOutAsOpeningItAloneGivesIt)
{
    const std::vector<account> accounts = trying_accounts();
    lay_out(accounts);
    std::vector<step> steps;
    for (const account& a : accounts)
        steps.push_back({a.name});
    ASSERT_LT(steps.size(), ledger::read_ahead_depth);  // all named at the first step, opened in one batch
    for (line_way way : {line_way::bounded, line_way::in_place}) {
        SCOPED_TRACE(way == line_way::bounded ? "bounded lines" : "lines in place");
        std::vector<reading> got = read_in_order(*ahead, steps, way);
        ASSERT_EQ(got.size(), accounts.size());
        for (std::size_t i = 0; i < accounts.size(); ++i) {
            const account& a = accounts[i];
            SCOPED_TRACE(a.name);
            EXPECT_EQ(got[i], read_alone(a.name, way));
            ledger::open_result expected = a.what == kind::file        ? ledger::open_result::opened
                                           : a.what == kind::folder    ? ledger::open_result::is_folder
                                           : a.what == kind::link_loop ? ledger::open_result::unreadable
                                                                       : ledger::open_result::missing;
            EXPECT_EQ(got[i].result, expected);
            EXPECT_FALSE(got[i].failed);
            EXPECT_EQ(joined(got[i]), text_of(a.bytes));
        }
    }
}

// More files than the queue holds, in a mixed order: some passed over, one named twice in a row, the slots
// used round and round.
TEST_F(ReadAhead, FilesInMixedOrderPassedOverAndNamedTwice)
{
    const std::vector<account> accounts = trying_accounts();
    lay_out(accounts);
    std::vector<step> steps;
    const std::size_t n = accounts.size();
    for (std::size_t round = 0; round < 5; ++round)
        for (std::size_t i = 0; i < n; ++i)
            steps.push_back({accounts[(i * 5 + round * 3) % n].name, (i + round) % 3 == 1});
    step twice = steps[6];
    twice.pass = false;
    steps[6] = twice;
    steps.insert(steps.begin() + 7, twice);
    ASSERT_GT(steps.size(), 2 * ledger::read_ahead_depth);
    for (line_way way : {line_way::bounded, line_way::in_place}) {
        SCOPED_TRACE(way == line_way::bounded ? "bounded lines" : "lines in place");
        std::vector<reading> got = read_in_order(*ahead, steps, way);
        std::size_t at = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].pass)
                continue;
            SCOPED_TRACE("step " + std::to_string(i) + ": " + steps[i].account);
            ASSERT_LT(at, got.size());
            EXPECT_EQ(got[at++], read_alone(steps[i].account, way));
        }
        EXPECT_EQ(at, got.size());
    }
}

// The run asks for another file than the next one named: what was named is dropped, and every file asked
// for still comes out right, also one never named.
TEST_F(ReadAhead, GoingAnotherWayLosesNoFileAndNoDescriptor)
{
    const std::vector<account> accounts = {
        {"A", kind::file, filler(chunk + 300)},  // read on from its descriptor behind the batch's read
        {"B", kind::file, "B 1\r\nB 2\r\n"},
        {"C", kind::file, "C 1\r\n"},
        {"D", kind::file, "D 1\r\nD 2\r\nD 3"},
        {"E", kind::nothing, ""},
    };
    lay_out(accounts);
    auto text = [&](std::string_view name) {
        for (const account& a : accounts)
            if (a.name == name)
                return text_of(a.bytes);
        return std::string();
    };
    struct way {
        const char* title;
        std::vector<std::string> named;
        std::vector<step> asks;
        std::size_t dropped;  // where batched
    };
    const way ways[] = {
        {"the last named first", {"A", "B", "C"}, {{"C"}, {"A"}, {"B"}, {"D"}}, 1},
        {"one left out", {"A", "B", "C"}, {{"A"}, {"C"}, {"B"}}, 1},
        {"another passed over", {"A", "B", "C"}, {{"B", true}, {"A"}, {"C"}}, 1},
        {"one never named", {"A", "B", "C"}, {{"A"}, {"D"}, {"B"}, {"C"}}, 1},
        {"a missing one named, another asked", {"E", "A"}, {{"A"}, {"E"}}, 1},
        {"the run ends early", {"A", "B", "C", "D"}, {{"A"}}, 0},
        {"the run asks nothing", {"A", "B"}, {}, 0},
    };
    for (const way& w : ways) {
        SCOPED_TRACE(w.title);
        std::size_t before = open_descriptors();
        ledger::start_read_ahead(*ahead);
        for (const std::string& name : w.named)
            if (ledger::has_room_ahead(*ahead))
                ledger::name_ahead(*ahead, file_name_of(name));
        for (const step& ask : w.asks) {
            SCOPED_TRACE(ask.account);
            ledger::account_file_name name = file_name_of(ask.account);
            if (ask.pass) {
                ledger::pass_read_ahead(*ahead, name);
                continue;
            }
            ledger::text_reader* reader = nullptr;
            reading got;
            ledger::open_result result = ledger::open_read_ahead(*ahead, name, reader);
            take_opening(result, reader, line_way::bounded, got);
            EXPECT_EQ(got, read_alone(ask.account, line_way::bounded));
            if (got.result == ledger::open_result::opened) {
                EXPECT_EQ(joined(got), text(ask.account));
                ledger::close_read_ahead(*ahead, *reader);
            }
        }
        EXPECT_EQ(ahead->dropped, batched ? w.dropped : 0u);
        ledger::end_read_ahead(*ahead);
        EXPECT_EQ(open_descriptors(), before);
    }
}

// A table of files with room for a few more only: the files held ahead must not keep a file from opening
// in its turn that opens when the files are opened one at a time.
TEST_F(ReadAhead, FilesHeldAheadDoNotFillTheTableOfFiles)
{
    std::vector<account> accounts;
    std::vector<step> steps;
    for (std::size_t i = 0; i < 24; ++i) {
        accounts.push_back({"T" + std::to_string(i), kind::file, "T " + std::to_string(i) + "\r\n"});
        steps.push_back({accounts.back().name});
    }
    lay_out(accounts);
    std::vector<reading> expected;
    for (const step& s : steps)
        expected.push_back(read_alone(s.account, line_way::bounded));
    rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit few = before;
    few.rlim_cur = static_cast<rlim_t>(open_descriptors() + 6);
    ASSERT_LT(few.rlim_cur, before.rlim_cur);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<reading> got = read_in_turn(*ahead, steps, line_way::bounded);
    ledger::end_read_ahead(*ahead);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << steps[i].account;
}

// open_files_at_once by itself: more files than one batch of the system takes, first reads of any size
// into buffers of their own, and the files closed at once again.
TEST_F(ReadAhead, OpeningManyFilesAtOnceIntoBuffersOfTheirOwn)
{
    const std::vector<account> tried = trying_accounts();
    std::vector<account> accounts;
    for (std::size_t i = 0; i < 150; ++i) {
        account a = tried[i % tried.size()];
        a.name = "F" + std::to_string(i);
        accounts.push_back(a);
    }
    lay_out(accounts);
    const std::size_t capacities[] = {0, 1, 7, 4096, chunk};
    std::vector<ledger::account_file_name> names;
    std::vector<std::vector<char>> buffers;
    std::vector<ledger::file_opening> openings(accounts.size());
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        names.push_back(file_name_of(accounts[i].name));
        buffers.emplace_back(capacities[i % std::size(capacities)]);
    }
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        openings[i].name = names[i].c_str();
        openings[i].buffer = buffers[i].data();
        openings[i].capacity = buffers[i].size();
    }
    std::size_t before = open_descriptors();
    ledger::open_files_at_once(openings.data(), openings.size());
    std::vector<ledger::file_descriptor> opened;
    auto reader = std::make_unique<ledger::text_reader>();
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        SCOPED_TRACE(accounts[i].name + " into " + std::to_string(buffers[i].size()) + " bytes");
        reading got;
        ledger::open_result result = ledger::start_reading_opened(*reader, openings[i]);
        take_opening(result, reader.get(), line_way::bounded, got);
        EXPECT_EQ(got, read_alone(accounts[i].name, line_way::bounded));
        if (result == ledger::open_result::opened)
            opened.push_back(ledger::release_text_file(*reader));
    }
    ledger::close_files_at_once(opened.data(), opened.size());
    EXPECT_EQ(open_descriptors(), before);
}

// The chart, read ahead: a chart held as the closing reads it, line by line, its lines' files named ahead
// from the text the chart's reader holds.
struct chart_line {
    std::size_t start = 0;                   // offset of its first byte in the chart
    std::size_t end = std::string::npos;     // offset of its line feed (npos: the last line, without one)
    std::string account;                     // the account whose file it names ("": none)
};

struct chart_text {
    std::string bytes;
    std::vector<chart_line> lines;

    void add(std::string_view text, std::string_view account, std::string_view end = "\r\n")
    {
        chart_line line{bytes.size(), std::string::npos, std::string(account)};
        bytes += text;
        bytes += end;
        if (!end.empty())
            line.end = bytes.size() - 1;
        lines.push_back(line);
    }

    // A line of blanks (no word), so that the next line starts at offset.
    void pad_to(std::size_t offset)
    {
        ASSERT_GE(offset, bytes.size() + 2);
        add(std::string(offset - bytes.size() - 2, ' '), "");
    }
};

// Whether a line stands whole in the chart's reader when the run is about to read it: in the chunk that
// holds the end of the line before (the first line: in the first chunk, where the chart was read already).
bool whole_ahead(const chart_line& line, bool first_chunk_read)
{
    if (line.end == std::string::npos)
        return false;
    if (line.start == 0)
        return first_chunk_read && line.end < chunk;
    return (line.start - 1) / chunk == line.end / chunk;
}

enum class chart_action { opened, passed, missing, is_folder };

struct chart_record {
    std::string file;
    chart_action action = chart_action::missing;
    std::string text;     // what the opened file read
    bool served = false;  // the file was the next one named ahead when the run asked for it

    bool operator==(const chart_record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const chart_record& r)
{
    return out << "{" << r.file << ", action " << static_cast<int>(r.action) << ", " << r.text.size()
               << " characters, " << (r.served ? "served ahead}" : "opened by itself}");
}

// The closing's run: the files of the chart lines named ahead before each line is read; a file is taken
// apart once, passed over when a later line names it again.
std::vector<chart_record> close_chart(ledger::read_ahead& ahead, ledger::text_reader& chart)
{
    std::vector<chart_record> records;
    std::set<std::string> taken;
    ledger::line_buffer line;
    ledger::chart_ahead place;
    ledger::start_read_ahead(ahead);
    for (;;) {
        ledger::name_chart_files_ahead(place, ahead, chart);
        if (!ledger::read_whole_line(chart, line))
            break;
        ledger::word first;
        ledger::account_file_name name;
        if (ledger::scan_first_of_two_words(line.view(), first) < 1 || !ledger::make_account_file_name(first.view(), name))
            continue;
        chart_record record;
        record.file = name.c_str();
        record.served = ahead.named > 0 && ahead.names[ahead.first].text == name.text;
        if (taken.count(record.file) > 0) {
            ledger::pass_read_ahead(ahead, name);
            record.action = chart_action::passed;
        } else {
            ledger::text_reader* reader = nullptr;
            ledger::open_result result = ledger::open_read_ahead(ahead, name, reader);
            if (result == ledger::open_result::opened) {
                record.action = chart_action::opened;
                while (ledger::read_bounded_line(*reader, line) > 0)
                    record.text += line.view();
                ledger::close_read_ahead(ahead, *reader);
                taken.insert(record.file);
            } else {
                record.action = result == ledger::open_result::is_folder ? chart_action::is_folder : chart_action::missing;
            }
        }
        records.push_back(record);
    }
    ledger::end_read_ahead(ahead);
    return records;
}

TEST_F(ReadAhead, ChartFilesNamedAheadAsTheChartIsRead)
{
    std::vector<account> accounts = {
        {"Kasse", kind::file, "      Kasse                    1000\r\n\r\n      _________Soll  ________Haben\r\n"},
        {"Bank", kind::file, filler(chunk + 10)},
        {"Forderun", kind::file, "Forderungen\r\n"},
        {"Grenze1", kind::file, "Grenze1\r\n"},
        {"Grenze2", kind::file, "Grenze2\r\n"},
        {"Grenze3", kind::file, "Grenze3\r"},
        {"Grenze4", kind::file, "Grenze4\r\n\x1a"},
        {"Schluss", kind::file, "Schluss"},
        {"Ordner", kind::folder, ""},
    };
    for (std::size_t i = 0; i < 150; ++i)
        accounts.push_back({"K" + std::to_string(i), kind::file, "Konto K" + std::to_string(i) + "\r\n"});
    lay_out(accounts);

    chart_text chart;
    chart.add("Kasse 1000", "Kasse");
    chart.add("", "");
    chart.add(" \t ", "");
    chart.add("a/b 1200", "");                   // names no file
    chart.add("Forderungen 1400", "Forderungen");  // its file: the first 8 characters
    chart.add("Kasse 1000", "Kasse");            // the same file again: passed over
    chart.add("Bank " + std::string(300, 'x'), "Bank");  // longer than a whole line, its word at its start
    chart.add(std::string(ledger::max_whole_line, ' ') + "Kasse", "");  // its word behind the whole line
    chart.add("Fehlt 1600", "Fehlt");
    chart.add("Ordner 1700", "Ordner");
    chart.add("Fehlt 1600", "Fehlt");  // missing again: tried again
    chart.add("Kasse 1000", "Kasse", "\n");
    std::size_t next = 0;
    auto fill_until = [&](std::size_t offset) {
        while (chart.bytes.size() + 1100 < offset) {
            std::string name = "K" + std::to_string(next * 7 % 150);
            chart.add(name + " 4000 " + std::string(next * 131 % 900, '-'), name);
            ++next;
        }
    };
    fill_until(chunk);
    chart.pad_to(chunk - 1 - std::string_view("Grenze1 4000").size());
    chart.add("Grenze1 4000", "Grenze1");  // its CR the last byte of the first chunk, its LF the first of the next
    fill_until(2 * chunk);
    chart.pad_to(2 * chunk - std::string_view("Grenze2 4000\r\n").size());
    chart.add("Grenze2 4000", "Grenze2");  // its LF the last byte of the second chunk
    chart.add("Grenze3 4000", "Grenze3");  // the first line of the third
    fill_until(3 * chunk);
    chart.pad_to(3 * chunk - 100);
    chart.add("Grenze4 " + std::string(600, 'y'), "Grenze4");  // a long line across the third chunk's end
    fill_until(3 * chunk + 20000);
    chart.add("Schluss 9000", "Schluss", "");  // no line feed
    std::ofstream("chart", std::ios::binary) << chart.bytes;

    auto file_of = [&](const std::string& name) -> const account* {
        for (const account& a : accounts)
            if (a.name == ledger::short_name_of(name))
                return &a;
        return nullptr;
    };
    enum class source { by_name, descriptor, pipe };
    const std::pair<source, const char*> sources[] = {
        {source::by_name, "chart opened by name"},
        {source::descriptor, "chart from a descriptor, as standard input"},
        {source::pipe, "chart typed into a pipe, in pieces"},  // its reads end anywhere in a line
    };
    for (const auto& [from, title] : sources) {
        SCOPED_TRACE(title);
        std::vector<chart_record> expected;
        std::set<std::string> taken;
        for (const chart_line& line : chart.lines) {
            if (line.account.empty())
                continue;
            chart_record record;
            record.file = file_name_of(line.account).c_str();
            record.served = batched && whole_ahead(line, from == source::by_name);
            const account* a = file_of(line.account);
            if (taken.count(record.file) > 0)
                record.action = chart_action::passed;
            else if (a == nullptr)
                record.action = chart_action::missing;
            else if (a->what == kind::folder)
                record.action = chart_action::is_folder;
            else {
                record.action = chart_action::opened;
                record.text = text_of(a->bytes);
                taken.insert(record.file);
            }
            expected.push_back(record);
        }

        std::size_t before = open_descriptors();
        auto reader = std::make_unique<ledger::text_reader>();
        std::thread typist;
        if (from == source::by_name) {
            ASSERT_EQ(ledger::open_text_file(*reader, "chart"), ledger::open_result::opened);
        } else if (from == source::descriptor) {
            int file = ::open("chart", O_RDONLY | O_CLOEXEC);
            ASSERT_GE(file, 0);
            ledger::start_reading(*reader, file);
        } else {
            int ends[2];
            ASSERT_EQ(::pipe(ends), 0);
            ledger::start_reading(*reader, ends[0]);
            typist = std::thread([&bytes = chart.bytes, into = ends[1]] {
                const std::size_t pieces[] = {1, 4093, 17, 300, 2, 9000};
                for (std::size_t at = 0, i = 0; at < bytes.size(); ++i) {
                    std::size_t size = std::min(pieces[i % std::size(pieces)], bytes.size() - at);
                    ssize_t wrote = ::write(into, bytes.data() + at, size);
                    if (wrote <= 0)
                        break;
                    at += static_cast<std::size_t>(wrote);
                }
                ::close(into);
            });
        }
        std::vector<chart_record> got = close_chart(*ahead, *reader);
        if (typist.joinable())
            typist.join();
        ledger::close_text_file(*reader);
        EXPECT_EQ(open_descriptors(), before);
        EXPECT_EQ(ahead->dropped, 0u);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (from == source::pipe)
                expected[i].served = got[i].served;  // where a read of the pipe ends is not to be known
            EXPECT_EQ(got[i], expected[i]) << "the " << i << "th line naming a file";
        }
    }
}

}  // namespace
