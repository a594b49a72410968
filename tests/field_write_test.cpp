#include "text/field_write.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits>
#include <string>

namespace {

std::string formatted(std::string_view format, std::initializer_list<ledger::format_argument> arguments)
{
    return test::written_by([&](ledger::text_writer& writer) { ledger::write_conversions(writer, format, arguments); });
}

TEST(WriteFormatted, WidthsAreLeastWidths)
{
    struct row {
        std::string expected;
        std::string format;
        ledger::format_argument argument;
    };
    const row rows[] = {
        {"    100.00", "%10.2f", 100.0},
        {"     -5.00", "%10.2f", -5.0},
        {"1234567890.00", "%10.2f", 1234567890.0},
        {"      0.00", "%10.2f", -0.0},
        {"       inf", "%10.2f", std::numeric_limits<double>::infinity()},
        {"      -inf", "%10.2f", -std::numeric_limits<double>::infinity()},
        {"-0.00", "%.2f", -0.001},
        {"0.01", "%.2f", 0.005},
        {"  1000", "%6ld", 1000},
        {"   -42", "%6ld", -42},
        {"1234567", "%6ld", 1234567},
        {"-2147483648", "%6ld", std::numeric_limits<std::int32_t>::min()},
        {"8000", "%ld", 8000},
        {"Kasse   ", "%-8s", "Kasse"},
        {"Forderungen", "%-8s", "Forderungen"},
        {"Kasse              ", "%-19s", "Kasse"},
        {"Bilanz", "%s", "Bilanz"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.format + " " + r.expected);
        EXPECT_EQ(formatted(r.format, {r.argument}), r.expected);
    }
}

TEST(WriteFormatted, LineFeedsBecomeCarriageReturnAndLineFeed)
{
    EXPECT_EQ(formatted("Saldo %.2f %s auf falschem Konto %ld\n", {-20.0, "DM", 8000}),
              "Saldo -20.00 DM auf falschem Konto 8000\r\n");
    EXPECT_EQ(formatted("\n\na\rb\n", {}), "\r\n\r\na\rb\r\n");
    EXPECT_EQ(formatted("Fehler im Kontenrahmen: %s", {"Kasse"}), "Fehler im Kontenrahmen: Kasse");
}

// A literal whose conversions do not match its arguments is refused at compile time.
static_assert(ledger::format_matches<double, std::string_view, std::int32_t>("Saldo %.2f %s auf falschem Konto %ld\n"));
static_assert(ledger::format_matches<>("Fehler in Bilanz oder GuV:\n"));
static_assert(ledger::format_matches<const char*>("%-8s"));
static_assert(!ledger::format_matches<double>("Gewinn %10.2f DM %s\n"));       // an argument missing
static_assert(!ledger::format_matches<double, double>("Gewinn %10.2f DM\n"));  // one too many
static_assert(!ledger::format_matches<std::int32_t>("%s"));                      // the wrong kind
static_assert(!ledger::format_matches<std::string_view>("%d"));                  // no conversion of the books
static_assert(!ledger::format_matches<>("100%"));

TEST(WriteFormatted, CheckedLiteralsWriteTheirArguments)
{
    std::string written = test::written_by([](ledger::text_writer& writer) {
        ledger::write_formatted(writer, "  %-8s  %6ld\n", std::string_view("Kasse"), std::int32_t{1000});
    });
    EXPECT_EQ(written, "  Kasse       1000\r\n");
}

// A checked literal is written by its plan made at compile time; the walk of the format at run time is the
// definition, and the two must give the same bytes, also where the writer's buffer is nearly full (then the
// plan hands the line to the walk) and for the amounts that the shortcut of format_amount leaves alone.
template <class... Args>
void expect_plan_agrees(std::size_t fill, ledger::checked_format<std::type_identity_t<Args>...> format,
                        const Args&... arguments)
{
    auto write = [&](bool planned) {
        return test::written_by([&](ledger::text_writer& writer) {
            ledger::write_text(writer, std::string(fill, 'x'));
            if (planned)
                ledger::write_formatted<Args...>(writer, format, arguments...);
            else
                ledger::write_conversions(writer, format.text, {ledger::format_argument(arguments)...});
        });
    };
    std::string general = write(false);
    SCOPED_TRACE(general.substr(fill));
    EXPECT_EQ(write(true), general);
}

TEST(WriteFormatted, PlannedLiteralsWriteWhatTheWalkWrites)
{
    const double amounts[] = {0.0, -0.0, 0.005, -0.001, 12.345, -5.0, 9999999999999.99, 1e13, -1e300,
                              std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    const std::string_view texts[] = {"", "DM", "Kasse", "Forderungen", "zwei\nZeilen", "\n"};
    const std::int32_t numbers[] = {0, 1000, -42, 1234567, std::numeric_limits<std::int32_t>::min()};
    // Empty, part full, and so full that only the walk can write the line (it flushes on the way).
    for (std::size_t fill : {std::size_t{0}, std::size_t{100}, ledger::write_chunk_size - 330,
                             ledger::write_chunk_size - 40, ledger::write_chunk_size - 1}) {
        SCOPED_TRACE(fill);
        for (double amount : amounts)
            for (std::string_view text : texts) {
                expect_plan_agrees<double, std::string_view>(fill, "        %10.2f %s", amount, text);
                expect_plan_agrees<double, std::string_view>(fill, "Saldo %.2f %s\n", amount, text);
            }
        for (std::string_view text : texts)
            for (std::int32_t number : numbers) {
                expect_plan_agrees<std::string_view, std::int32_t>(fill, "  %-8s  %6ld\n", text, number);
                expect_plan_agrees<std::int32_t, std::string_view>(fill, "%ld%s", number, text);
            }
        expect_plan_agrees<>(fill, "\n\na\rb\n");
        expect_plan_agrees<>(fill, "");
        expect_plan_agrees<double, double>(fill, "Bilanzgewinn %10.2f DM  GuVGewinn %10.2f DM\n", -20.0, 1e20);
    }
}

TEST(TextWriter, LongOutputPassesTheBufferWhole)
{
    std::string line(999, 'x');
    line += '\n';
    std::string expected;
    std::string written = test::written_by([&](ledger::text_writer& writer) {
        for (int i = 0; i < 100; ++i)
            ledger::write_text(writer, line);
    });
    for (int i = 0; i < 100; ++i)
        expected += std::string(999, 'x') + "\r\n";
    EXPECT_EQ(written, expected);
}

// A long text that leaves the buffer full to its last byte or nearly so (a line feed at the edge takes two),
// then short pieces: each must land whole, behind the rest.
TEST(TextWriter, ShortPiecesBehindAFullBufferLandWhole)
{
    for (std::size_t fill = ledger::write_chunk_size - 6; fill <= ledger::write_chunk_size + 2; ++fill) {
        SCOPED_TRACE(fill);
        std::string written = test::written_by([&](ledger::text_writer& writer) {
            ledger::write_text(writer, std::string(fill, 'x') + "\n");
            for (std::string_view piece : {"ab", "\n", "Gewinn\n", "", "  "})
                ledger::write_text(writer, piece);
        });
        EXPECT_EQ(written, std::string(fill, 'x') + "\r\nab\r\nGewinn\r\n  ");
    }
}

TEST(TextWriter, FailedWriteIsRemembered)
{
    int full = ::open("/dev/full", O_WRONLY);
    if (full < 0)
        GTEST_SKIP() << "no /dev/full on this system";
    ledger::text_writer writer;
    ledger::start_writing(writer, full);
    ledger::write_text(writer, "Gewinn\n");
    EXPECT_FALSE(ledger::close_text_file(writer));
}

}  // namespace
