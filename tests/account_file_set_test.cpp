#include "books/account_file_set.h"

#include "sanitizers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace {

using ledger::account_file_key;
using ledger::file_name_rules;

TEST(AccountFileKey, SameFileSameKey)
{
    struct row {
        std::string a;
        std::string b;
        bool same_on_posix;
        bool same_on_windows;
    };
    const row rows[] = {
        {"Kasse", "Kasse", true, true},
        {"Umsatzer", "Umsatzerloese7", true, true},  // only the first 8 characters name the file
        {"Kasse", "KASSE", false, true},
        {"kasse", "kAsSe", false, true},
        {"Kfz", "KFZ", false, true},  // the fold reaches the end of the alphabet
        {"abcdefgh", "ABCDEFGH", false, true},
        {"ijklmnop", "IJKLMNOP", false, true},
        {"qrstuvwx", "QRSTUVWX", false, true},
        {"yz", "YZ", false, true},
        {"Ka", "Kas", false, false},
        {"Konto001", "Konto002", false, false},  // the 8th character counts
        {"\xe4nderung", "\xc4nderung", false, false},  // only ASCII letters are folded
        {"@[`{", "@[`{", true, true},
        {"@[", "`{", false, false},  // the neighbours of the letters are no letters
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.a + " / " + r.b);
        EXPECT_EQ(account_file_key(r.a, file_name_rules::posix) == account_file_key(r.b, file_name_rules::posix),
                  r.same_on_posix);
        EXPECT_EQ(account_file_key(r.a, file_name_rules::windows) == account_file_key(r.b, file_name_rules::windows),
                  r.same_on_windows);
    }
}

TEST(AccountFileSet, InsertGivesTrueOnlyForANewFile)
{
    ledger::account_file_set set;
    const std::string zero_name(1, '\0');  // the one name whose key is that of a free slot
    EXPECT_FALSE(set.contains("Kasse"));
    EXPECT_TRUE(set.insert("Kasse"));
    EXPECT_FALSE(set.insert("Kasse"));
    EXPECT_TRUE(set.insert("Umsatzer"));
    EXPECT_FALSE(set.insert("Umsatzerloese7"));
    EXPECT_TRUE(set.insert("Ka"));
    EXPECT_FALSE(set.contains(zero_name));
    EXPECT_TRUE(set.insert(zero_name));
    EXPECT_FALSE(set.insert(zero_name));
    EXPECT_EQ(set.size(), 4u);
    EXPECT_TRUE(set.contains("Kasse"));
    EXPECT_TRUE(set.contains(zero_name));
    EXPECT_FALSE(set.contains("Kas"));
    EXPECT_EQ(set.contains("KASSE"), ledger::native_file_name_rules == file_name_rules::windows);

    set.clear();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(set.contains("Kasse"));
    EXPECT_FALSE(set.contains(zero_name));
    EXPECT_TRUE(set.insert("Kasse"));
}

// A short name of 1 to 8 bytes for every number, each byte from 1 to 255.
std::string name_of(std::uint32_t number)
{
    std::string name;
    do {
        name += static_cast<char>(1 + number % 255);
        number /= 255;
    } while (number != 0);
    return name;
}

TEST(AccountFileSet, ManyFilesAtMostTwoSlotsEach)
{
    constexpr std::uint32_t files = 200000;
    // File 0 has the name whose key is that of a free slot.
    auto file = [](std::uint32_t i) { return i == 0 ? std::string(1, '\0') : name_of(i); };
    ledger::account_file_set set;
    for (std::uint32_t i = 0; i < files; ++i) {
        ASSERT_TRUE(set.insert(file(i))) << i;
        if (set.size() > 12) {
            ASSERT_LE(set.slot_count(), 2 * set.size()) << i;
        }
    }
    EXPECT_EQ(set.size(), files);
    const std::size_t grown = set.slot_count();
    for (std::uint32_t i = 0; i < files; ++i)
        ASSERT_FALSE(set.insert(file(i))) << i;
    for (std::uint32_t i = files; i < files + 1000; ++i)
        ASSERT_FALSE(set.contains(file(i))) << i;
    EXPECT_EQ(set.size(), files);

    // A second run with the same files keeps the table it has: nothing is allocated again.
    set.clear();
    for (std::uint32_t i = 0; i < files; ++i)
        ASSERT_TRUE(set.insert(file(i))) << i;
    EXPECT_EQ(set.slot_count(), grown);
}

// The address sanitizer reserves far more address space than the limit below leaves (sanitizers.h).
#if defined(__linux__) && !defined(BOOKS_WITH_ADDRESS_SANITIZER)
#define BOOKS_CAN_LIMIT_MEMORY 1
#endif

#ifdef BOOKS_CAN_LIMIT_MEMORY
// A set that cannot grow stops the program with its message, rather than forget a file.
void fill_with_little_memory()
{
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1)
        return;
    std::fclose(statm);
    rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (8u << 20);
    rlimit memory{limit, limit};
    if (setrlimit(RLIMIT_AS, &memory) != 0)
        return;
    ledger::account_file_set set;
    for (std::uint32_t i = 0; i < 16000000; ++i)
        set.insert(name_of(i));
}

TEST(AccountFileSetDeathTest, AbortsWithItsMessageWhenMemoryRunsOut)
{
    EXPECT_DEATH(fill_with_little_memory(), "^Zu wenig Speicher fuer die Liste der Kontendateien dieses Laufs; Abbruch\n$");
}
#endif

}  // namespace
