#include "books/entry_write.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ledger::entry_side;
using ledger::layout_outcome;

const std::string standard_head = "      _________Soll  ________Haben  Konto___  Nummer\n";

std::int16_t haben_column_of(const std::string& head)
{
    return static_cast<std::int16_t>(head.find("Haben"));
}

struct laid_out {
    layout_outcome outcome;
    std::string line;
};

laid_out lay_out(const std::string& head, const ledger::entry_fields& entry)
{
    ledger::entry_text out;
    layout_outcome outcome = ledger::lay_out_entry_line(head, haben_column_of(head), entry, out);
    return {outcome, std::string(out.view())};
}

TEST(LayOutEntryLine, FollowsTheFilesOwnColumnHead)
{
    struct row {
        std::string head;
        ledger::entry_fields entry;
        layout_outcome outcome;
        std::string line;
    };
    const std::string tabs = "\tSoll\tHaben\tKonto\tNummer\n";
    const std::string long_text(200, 'x');  // outlives the rows, whose text only views it
    const row rows[] = {
        // The lines of the example books.
        {standard_head, {entry_side::debit, 850.0, "DM", "Vortrag", 1, ""}, layout_outcome::laid_out,
         "          850.00 DM                 Vortrag        1"},
        {standard_head, {entry_side::credit, 86.4, "DM", "Telefon", 14, ""}, layout_outcome::laid_out,
         std::string(26, ' ') + "86.40 DM  Telefon       14"},
        {standard_head, {entry_side::debit, 480.0, "DM", "Erloese", 43, "Auftrag Schmidt"}, layout_outcome::laid_out,
         "          480.00 DM                 Erloese       43  Auftrag Schmidt"},
        {standard_head, {entry_side::debit, 12.5, "EUR", "Kasse", 5, ""}, layout_outcome::laid_out,
         std::string(10, ' ') + "12.50 EUR" + std::string(17, ' ') + "Kasse" + std::string(10, ' ') + "5"},
        // A long unit word would begin before the Haben column: the credit moves right to it.
        {standard_head, {entry_side::credit, 1.0, "Verrechnungsein", "Kasse", 7, ""}, layout_outcome::laid_out,
         std::string(24, ' ') + "1.00 Verrechnungsein  Kasse" + std::string(5, ' ') + "7"},
        // A Nummer too long for its column keeps two blanks behind the Konto field.
        {standard_head, {entry_side::credit, 1.0, "DM", "Forderun", 2147483647, ""}, layout_outcome::laid_out,
         std::string(27, ' ') + "1.00 DM  Forderun  2147483647"},
        // Titles moved left and right.
        {"  Soll  Haben  Konto  Nummer\n", {entry_side::debit, 5.0, "DM", "Bank", 12, ""}, layout_outcome::laid_out,
         "5.00 DM" + std::string(8, ' ') + "Bank" + std::string(7, ' ') + "12"},
        {std::string(40, ' ') + "Soll   Haben  Nummer\n", {entry_side::credit, 5.0, "DM", "Bank", 12, ""},
         layout_outcome::laid_out, std::string(45, ' ') + "5.00 DM  Bank" + std::string(6, ' ') + "12"},
        // Soll behind Haben: the debit moves left to begin before the Haben column.
        {"        Haben   Soll\n", {entry_side::debit, 5.0, "DM", "Bank", 1, "x"}, layout_outcome::laid_out,
         "  5.00 DM" + std::string(6, ' ') + "Bank" + std::string(11, ' ') + "1  x"},
        // Tabs count as one character each.
        {tabs, {entry_side::credit, 12.5, "DM", "Kasse", 3, ""}, layout_outcome::laid_out, "   12.50 DM  Kasse     3"},
        {tabs, {entry_side::debit, 1.0, "DM", "Kasse", 3, ""}, layout_outcome::laid_out, "1.00 DM      Kasse     3"},
        {tabs, {entry_side::debit, 12.5, "DM", "Kasse", 3, ""}, layout_outcome::side_out_of_reach, ""},
        // No room for the line in one bounded read.
        {standard_head, {entry_side::debit, 1.0, "DM", "Kasse", 1, long_text}, layout_outcome::too_long,
         ""},
        {standard_head, {entry_side::credit, 1e300, "DM", "Kasse", 1, ""}, layout_outcome::too_long, ""},
        // Fields that would not be read back as given.
        {standard_head, {entry_side::debit, 1.0, "DM", "Ka sse", 1, ""}, layout_outcome::read_back_differs, ""},
        // The unit word 0 would first be found inside the amount, left of the Haben column.
        {tabs, {entry_side::credit, 100.0, "0", "Kasse", 1, ""}, layout_outcome::read_back_differs, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.head + r.line);
        laid_out result = lay_out(r.head, r.entry);
        EXPECT_EQ(result.outcome, r.outcome);
        EXPECT_EQ(result.line, r.line);
    }
}

TEST(LayOutEntryLine, LongestLineFitsOneBoundedRead)
{
    ledger::entry_fields entry{entry_side::debit, 1.0, "DM", "Kasse", 1, ""};
    std::string fixed = lay_out(standard_head, entry).line;
    std::string text(ledger::max_entry_line - fixed.size() - 2, 'x');
    entry.text = text;
    laid_out longest = lay_out(standard_head, entry);
    ASSERT_EQ(longest.outcome, layout_outcome::laid_out);
    EXPECT_EQ(longest.line.size(), 253u);

    text.push_back('x');
    entry.text = text;
    EXPECT_EQ(lay_out(standard_head, entry).outcome, layout_outcome::too_long);
}

// Every side, unit length from 1 to 15 and column head: the line is read back on the side meant, or a debit
// is refused exactly where the amount and a blank reach the Haben column.
TEST(LayOutEntryLine, ReadBackOnTheSideMeant)
{
    const std::string heads[] = {
        standard_head,
        "Soll Haben\n",
        "Soll  Haben  Konto  Nummer\n",
        std::string(60, ' ') + "_________Soll  ________Haben  Konto___  Nummer\n",
        "\tSoll\tHaben\tKonto\tNummer\n",
        "\t\t\tSoll\t\tHaben\n",
        "  Soll  Haben  Haben  Nummer\n",
        "   Haben Soll\n",
    };
    const std::string units = "Verrechnungsein";
    const double amounts[] = {0.01, 480.0, 9999999999999.99};
    for (const std::string& head : heads) {
        std::int16_t haben_column = haben_column_of(head);
        for (std::size_t length = 1; length <= units.size(); ++length) {
            for (double amount : amounts) {
                for (entry_side side : {entry_side::debit, entry_side::credit}) {
                    std::string unit = units.substr(0, length);
                    ledger::entry_fields entry{side, amount, unit, "Konto", 42, "Text der Buchung"};
                    laid_out result = lay_out(head, entry);
                    SCOPED_TRACE(head + result.line);
                    std::size_t amount_length = std::to_string(static_cast<long long>(amount)).size() + 3;
                    bool reachable = side == entry_side::credit || amount_length + 1 < std::size_t(haben_column);
                    ASSERT_EQ(result.outcome, reachable ? layout_outcome::laid_out : layout_outcome::side_out_of_reach);
                    if (!reachable)
                        continue;
                    ledger::entry_line back;
                    ledger::entry_scan found;
                    EXPECT_EQ(ledger::scan_entry_line(result.line, haben_column, back, found), side);
                    EXPECT_EQ(found.fields, 4);
                    EXPECT_EQ(back.amount, amount);
                    EXPECT_EQ(back.unit.view(), unit);
                    EXPECT_EQ(back.konto.view(), "Konto");
                    EXPECT_EQ(back.nummer, 42);
                    EXPECT_EQ(result.line.find('\t'), std::string::npos);
                }
            }
        }
    }
}

TEST(WriteEntryLine, EndsTheLineWithCarriageReturnAndLineFeed)
{
    ledger::entry_text line;
    ASSERT_EQ(ledger::lay_out_entry_line(standard_head, 29, {entry_side::debit, 1.0, "DM", "Kasse", 1, ""}, line),
              layout_outcome::laid_out);
    std::string bytes = test::written_by([&](ledger::text_writer& writer) { ledger::write_entry_line(writer, line); });
    EXPECT_EQ(bytes, "            1.00 DM                 Kasse          1\r\n");
}

}  // namespace
