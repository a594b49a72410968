// Makes a large set of books for the benchmark, from a seed, the same on every machine:
//
//   make_books --accounts N --entries M [--seed S] FOLDER
//
// FOLDER/chart.txt      the chart of accounts: "name number" per line, in the order of the numbers
// FOLDER/books/*.hb     one account file per account: the four lines that konten writes, then M entry lines
// FOLDER/journal.ledger the same bookings as a journal for the ledger command-line tool
// FOLDER/profit.txt     the profit line that closing these books must print, computed in whole cents
// FOLDER/books/Journal  with --journal: the same bookings as the books' journal, chained as buchen chains it
//
// The accounts follow the usual German numbering: classes 0 to 3 and 9000 to 9099 are balance-sheet
// accounts, classes 4 to 7 income and expense accounts; the numbers of a class are spread over its range
// (and repeat only when a class has more accounts than numbers). Every name is 8 characters, two letters
// for the class and six digits, so the account file names never clash.
//
// The entry lines come from real double-entry bookings: each booking debits one account and credits
// another by the same amount, in cents. The account slots of M random permutations of the chart are paired
// one after the other, so every account gets exactly M entry lines (when N x M is odd, one account gets one
// more). A debit stands under "Soll", a credit under "Haben", each followed by the unit word DM, the other
// account's name as Konto word and the booking's number (1, 2, ..., the same in both of its lines) as
// Nummer, all lines ended by CR LF.
#include "journal/journal_line.h"
#include "text/text_stream.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// splitmix64: a small generator whose output is fixed by the seed alone, on any platform.
struct random_source {
    std::uint64_t state;

    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // A number below bound (bound > 0); the tiny bias of the modulo does not matter here.
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }
};

struct account_class {
    int first_number;
    int numbers;        // how many numbers the class has
    int weight;         // share of the accounts, in percent
    const char* prefix; // two letters
    bool income;        // an income or expense account
};

// Anlagen, Finanzen, Abgrenzung, Waren; Aufwand, Kosten, Betrieb, Erloese; Vortrag.
constexpr account_class classes[] = {
    {10, 990, 10, "An", false}, {1000, 1000, 15, "Fi", false}, {2000, 1000, 10, "Ab", false},
    {3000, 1000, 10, "Wa", false}, {4000, 1000, 15, "Au", true}, {5000, 1000, 10, "Ko", true},
    {6000, 1000, 10, "Be", true}, {7000, 1000, 15, "Er", true}, {9000, 100, 5, "Vo", false},
};

struct account {
    char name[9];
    int number;
    bool income;
};

struct booking {
    std::uint32_t debit;
    std::uint32_t credit;
    std::int64_t cents;
};

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "make_books: %s\n", message.c_str());
    std::exit(2);
}

std::vector<account> make_chart(std::uint32_t count)
{
    constexpr std::size_t class_count = sizeof classes / sizeof classes[0];
    // Largest remainder: the class counts add up to count exactly.
    std::uint32_t counts[class_count];
    std::uint64_t given = 0;
    for (std::size_t c = 0; c < class_count; ++c) {
        counts[c] = static_cast<std::uint32_t>(std::uint64_t{count} * classes[c].weight / 100);
        given += counts[c];
    }
    for (std::size_t c = 0; given < count; c = (c + 1) % class_count, ++given)
        ++counts[c];
    std::vector<account> chart;
    chart.reserve(count);
    for (std::size_t c = 0; c < class_count; ++c) {
        for (std::uint32_t j = 0; j < counts[c]; ++j) {
            account a{};
            a.name[0] = classes[c].prefix[0];
            a.name[1] = classes[c].prefix[1];
            for (int d = 7, rest = static_cast<int>(j); d >= 2; --d, rest /= 10)
                a.name[d] = static_cast<char>('0' + rest % 10);
            a.number = classes[c].first_number +
                       static_cast<int>(std::uint64_t{j} * static_cast<unsigned>(classes[c].numbers) / counts[c]);
            a.income = classes[c].income;
            chart.push_back(a);
        }
    }
    return chart;
}

// An amount of 1.00 to 999999.99 DM, each order of magnitude alike.
std::int64_t random_cents(random_source& random)
{
    std::int64_t low = 100;
    for (std::uint64_t d = random.below(6); d > 0; --d)
        low *= 10;
    return low + static_cast<std::int64_t>(random.below(static_cast<std::uint64_t>(low * 9)));
}

std::vector<booking> make_bookings(std::uint32_t accounts, std::uint32_t entries, random_source& random)
{
    std::vector<std::uint32_t> order(accounts);
    std::vector<booking> bookings;
    bookings.reserve(std::uint64_t{accounts} * entries / 2 + 1);
    bool holding = false;  // a slot waits for its partner from the next permutation
    std::uint32_t held = 0;
    auto pair = [&](std::uint32_t a, std::uint32_t b) {
        if (random.below(2) == 0)
            bookings.push_back({a, b, random_cents(random)});
        else
            bookings.push_back({b, a, random_cents(random)});
    };
    for (std::uint32_t round = 0; round < entries; ++round) {
        for (std::uint32_t i = 0; i < accounts; ++i)
            order[i] = i;
        for (std::uint32_t i = accounts - 1; i > 0; --i)
            std::swap(order[i], order[random.below(i + 1)]);
        std::uint32_t i = 0;
        if (holding) {
            if (order[0] == held)
                std::swap(order[0], order[1]);  // an account is never booked against itself
            pair(held, order[0]);
            holding = false;
            i = 1;
        }
        for (; i + 1 < accounts; i += 2)
            pair(order[i], order[i + 1]);
        if (i < accounts) {
            holding = true;
            held = order[i];
        }
    }
    if (holding)
        pair(held, static_cast<std::uint32_t>((held + 1 + random.below(accounts - 1)) % accounts));
    return bookings;
}

void append(std::string& out, std::string_view text) { out.append(text); }

void append_padded(std::string& out, std::string_view text, std::size_t width, bool left)
{
    if (!left && text.size() < width)
        out.append(width - text.size(), ' ');
    out.append(text);
    if (left && text.size() < width)
        out.append(width - text.size(), ' ');
}

std::string_view integer_text(char (&buffer)[24], long value)
{
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

std::string_view amount_text(char (&buffer)[32], std::int64_t cents)
{
    bool negative = cents < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    int length = std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative ? "-" : "",
                               static_cast<unsigned long long>(magnitude / 100),
                               static_cast<unsigned long long>(magnitude % 100));
    return {buffer, static_cast<std::size_t>(length)};
}

void write_file(const std::filesystem::path& path, const std::string& content)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        fail("cannot create " + path.string() + ": " + std::strerror(errno));
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    if (std::fclose(file) != 0 || !written)
        fail("cannot write " + path.string());
}

// The four lines that konten writes: "      %-19s  %6ld\n\n" and the column head, as text (CR LF).
void append_head(std::string& out, const account& a)
{
    char number[24];
    append(out, "      ");
    append_padded(out, a.name, 19, true);
    append(out, "  ");
    append_padded(out, integer_text(number, a.number), 6, false);
    append(out, "\r\n\r\n      _________Soll  ________Haben  Konto___  Nummer\r\n\r\n");
}

// A debit: the amount in positions 6 to 15, DM in 17 and 18; a credit: the amount in 21 to 30, DM in 32
// and 33; then the other account's name from position 36 and the booking's number ending at position 51.
void append_entry(std::string& out, bool is_debit, std::int64_t cents, const account& other, long booking_number)
{
    char amount[32];
    char number[24];
    append(out, is_debit ? "      " : "                     ");
    append_padded(out, amount_text(amount, cents), 10, false);
    append(out, is_debit ? " DM                 " : " DM  ");
    append_padded(out, other.name, 8, true);
    append(out, "  ");
    append_padded(out, integer_text(number, booking_number), 6, false);
    append(out, "\r\n");
}

// The bookings as the books' journal, in their order: Nummer 1, 2, ..., spread over the days of 2024.
void write_books_journal(const std::filesystem::path& path, const std::vector<account>& chart,
                         const std::vector<booking>& bookings)
{
    ledger::file_descriptor file = ledger::create_or_empty(path.c_str());
    if (file == ledger::no_file)
        fail("cannot create " + path.string());
    ledger::text_writer writer;
    ledger::start_writing(writer, file);
    ledger::journal_line_text line;
    ledger::chain_hash last = ledger::zero_hash();
    ledger::write_journal_head(last, line);
    ledger::write_text(writer, line.view());
    for (std::uint64_t i = 0; i < bookings.size(); ++i) {
        const booking& b = bookings[i];
        ledger::journal_booking entry;
        entry.nummer = static_cast<std::int32_t>(i + 1);
        auto day = static_cast<int>(i * 366 / bookings.size());
        ledger::calendar_date date{2024, 1, 1};
        static constexpr int month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        while (day >= month_days[date.month - 1])
            day -= month_days[date.month++ - 1];
        date.day = static_cast<std::uint8_t>(day + 1);
        entry.document_date = date;
        entry.entered = {date, 12, 0, 0};
        entry.debit.assign(chart[b.debit].name);
        entry.credit.assign(chart[b.credit].name);
        entry.cents = b.cents;
        entry.unit.assign("DM");
        ledger::journal_problem problem;
        if (ledger::write_journal_line(entry, last, line, problem) != ledger::journal_write_outcome::written)
            fail("cannot lay out journal line " + std::to_string(i + 1));
        last = entry.hash;
        ledger::write_text(writer, line.view());
    }
    if (!ledger::close_text_file(writer))
        fail("cannot write " + path.string());
}

std::uint32_t number_argument(const char* text, const char* what)
{
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
    if (error != std::errc() || *end != '\0')
        fail(std::string("bad ") + what + ": " + text);
    return value;
}

}  // namespace

int main(int argc, char** argv)
{
    std::uint32_t accounts = 0;
    std::uint32_t entries = 0;
    std::uint64_t seed = 1;
    const char* folder = nullptr;
    bool with_journal = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--journal")
            with_journal = true;
        else if (argument == "--accounts" && i + 1 < argc)
            accounts = number_argument(argv[++i], "account count");
        else if (argument == "--entries" && i + 1 < argc)
            entries = number_argument(argv[++i], "entry line count");
        else if (argument == "--seed" && i + 1 < argc)
            seed = number_argument(argv[++i], "seed");
        else if (folder == nullptr && !argument.starts_with("--"))
            folder = argv[i];
        else
            fail("usage: make_books --accounts N --entries M [--seed S] [--journal] FOLDER");
    }
    if (folder == nullptr || accounts < 2 || accounts > 1000000)
        fail("usage: make_books --accounts N --entries M [--seed S] FOLDER (2 <= N <= 1000000)");

    random_source random{seed};
    std::vector<account> chart = make_chart(accounts);
    std::vector<booking> bookings = make_bookings(accounts, entries, random);

    std::filesystem::path root(folder);
    std::error_code error;
    std::filesystem::create_directories(root / "books", error);
    if (error)
        fail("cannot make " + (root / "books").string() + ": " + error.message());

    std::string text;
    for (const account& a : chart) {
        char number[24];
        text.append(a.name).append(" ").append(integer_text(number, a.number)).append("\r\n");
    }
    write_file(root / "chart.txt", text);

    // The entry lines of each account, in the order of the bookings: index * 2 + 1 for a debit.
    std::vector<std::uint64_t> first(accounts + 1, 0);
    for (const booking& b : bookings) {
        ++first[b.debit + 1];
        ++first[b.credit + 1];
    }
    for (std::uint32_t a = 0; a < accounts; ++a)
        first[a + 1] += first[a];
    std::vector<std::uint64_t> lines(first[accounts]);
    std::vector<std::uint64_t> filled(first.begin(), first.end() - 1);
    for (std::uint64_t i = 0; i < bookings.size(); ++i) {
        lines[filled[bookings[i].debit]++] = i * 2 + 1;
        lines[filled[bookings[i].credit]++] = i * 2;
    }

    std::int64_t profit_cents = 0;  // credits minus debits of the income and expense accounts
    for (std::uint32_t a = 0; a < accounts; ++a) {
        text.clear();
        append_head(text, chart[a]);
        for (std::uint64_t k = first[a]; k < first[a + 1]; ++k) {
            const booking& b = bookings[lines[k] / 2];
            bool is_debit = (lines[k] & 1) != 0;
            append_entry(text, is_debit, b.cents, chart[is_debit ? b.credit : b.debit],
                         static_cast<long>(lines[k] / 2 + 1));
            if (chart[a].income)
                profit_cents += is_debit ? -b.cents : b.cents;
        }
        write_file(root / "books" / (std::string(chart[a].name) + ".hb"), text);
    }

    // The journal: a debit is a positive posting, a credit a negative one. Income and expense accounts
    // stand under GuV, balance-sheet accounts under Bilanz.
    std::FILE* journal = std::fopen((root / "journal.ledger").c_str(), "wb");
    if (journal == nullptr)
        fail("cannot create the journal");
    for (std::uint64_t i = 0; i < bookings.size(); ++i) {
        const booking& b = bookings[i];
        // The bookings spread over the days of the year 2024, in order.
        static constexpr int month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int day = static_cast<int>(i * 366 / bookings.size());
        int month = 0;
        while (day >= month_days[month])
            day -= month_days[month++];
        char amount[32];
        std::string_view cents = amount_text(amount, b.cents);
        const account& debit = chart[b.debit];
        const account& credit = chart[b.credit];
        std::fprintf(journal, "2024/%02d/%02d Beleg %llu\n    %s:%s  %.*s DM\n    %s:%s  -%.*s DM\n\n", month + 1,
                     day + 1, static_cast<unsigned long long>(i + 1), debit.income ? "GuV" : "Bilanz", debit.name,
                     static_cast<int>(cents.size()), cents.data(), credit.income ? "GuV" : "Bilanz", credit.name,
                     static_cast<int>(cents.size()), cents.data());
    }
    if (std::fclose(journal) != 0)
        fail("cannot write the journal");

    if (with_journal)
        write_books_journal(root / "books" / "Journal", chart, bookings);

    char profit[32];
    std::string_view profit_text = amount_text(profit, profit_cents);
    text.assign("Gewinn ");
    append_padded(text, profit_text, 10, false);
    text.append(" DM\r\n");
    write_file(root / "profit.txt", text);
    return 0;
}
