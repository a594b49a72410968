// The unit of the books: the unit word that most entry lines read in a run carry; of units carried by
// equally many lines, the one met first (in chart order, and in line order within a file); DM where the
// run read no entry line. The closing writes its profit in it and the carry-forward books the profit in
// it. A booking without --einheit takes its unit from the environment variable BUCHHALTUNG_EINHEIT, else
// from the last entry line of the debit account's file, else of the credit account's, else EUR.
#pragma once

#include "text/field_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ledger {

// The unit of books in which no entry line was read: the closing's profit line was always in DM.
inline constexpr std::string_view unit_without_entries = "DM";
// The unit of a booking into two accounts that have no entry line yet, where nothing else names one.
inline constexpr std::string_view unit_of_new_books = "EUR";
inline constexpr const char* unit_variable = "BUCHHALTUNG_EINHEIT";

// The unit words of the entry lines, in the order they are first met, and how many lines carry each.
class unit_tally {
public:
    static constexpr std::uint32_t no_unit = UINT32_MAX;

    // Counts one line of that unit (or as many lines as given). Gives the unit's index. Most lines carry
    // the unit of the line before them, a word of fewer than eight characters: that is told by one
    // comparison, without a look-up.
    std::uint32_t count(const word& unit, std::uint64_t lines = 1)
    {
        if (unit.length < 8 && unit.length == last_length_ && first_bytes(unit) == last_eight_) {
            counts_[last_] += lines;
            return last_;
        }
        return count_other(unit, lines);
    }
    // The same for a word of one to seven characters given as a short_word.
    std::uint32_t count_short(short_word unit)
    {
        if (last_length_ < 8 && unit == last_eight_) {
            ++counts_[last_];
            return last_;
        }
        word text;
        store_short_word(unit, text);
        return count_other(text, 1);
    }
    // The unit that most lines carry; of units carried equally often, the one met first. no_unit without
    // lines.
    std::uint32_t most_used() const noexcept;
    std::string_view unit(std::uint32_t index) const noexcept { return units_[index].view(); }
    // How many units were met, and how many lines carry the unit of that index.
    std::uint32_t size() const noexcept { return static_cast<std::uint32_t>(units_.size()); }
    std::uint64_t lines(std::uint32_t index) const noexcept { return counts_[index]; }
    // The books' unit: the most used one, or unit_without_entries.
    std::string_view books_unit() const noexcept;

private:
    // The first length bytes of a word of fewer than eight characters, the first in the lowest byte.
    static std::uint64_t first_bytes(const word& unit) noexcept
    {
        std::uint64_t eight = 0;
        std::memcpy(&eight, unit.text.data(), sizeof eight);
        if constexpr (std::endian::native == std::endian::big)
            eight = __builtin_bswap64(eight);
        return eight & ((std::uint64_t{1} << (8 * unit.length)) - 1);
    }
    std::uint32_t count_other(const word& unit, std::uint64_t lines);

    std::vector<word> units_;
    std::vector<std::uint64_t> counts_;
    std::unordered_map<std::string, std::uint32_t> indexes_;
    std::uint32_t last_ = no_unit;  // the unit of the line before: most lines repeat it
    std::uint64_t last_eight_ = 0;  // its first bytes, where it is a word of fewer than eight characters
    std::uint8_t last_length_ = UINT8_MAX;  // its length there; UINT8_MAX otherwise
};

// A run of entry lines of the same unit word, counted into the books' unit tally at once when it ends: the
// units are met in the same order all the same.
class same_unit_lines {
public:
    void take(const word& unit, unit_tally& units)
    {
        if (lines_ > 0 && same_bytes(unit)) {
            ++lines_;
            return;
        }
        count_into(units);
        unit_ = unit;
        std::memcpy(&first_eight_, unit.text.data(), sizeof first_eight_);
        lines_ = 1;
    }
    // The same for lines in a row of a unit word of one to seven characters (on a little-endian processor,
    // where its value is its first eight bytes).
    void take_short_lines(short_word unit, std::uint64_t lines, unit_tally& units)
    {
        if (lines_ > 0 && unit == first_eight_) {
            lines_ += lines;
            return;
        }
        count_into(units);
        store_short_word(unit, unit_);
        first_eight_ = unit;
        lines_ = lines;
    }
    void count_into(unit_tally& units)
    {
        if (lines_ > 0)
            units.count(unit_, lines_);
        lines_ = 0;
    }

private:
    // All 16 bytes alike: the same word (where the bytes behind its text differ, the run ends early, which
    // counts the same).
    bool same_bytes(const word& unit) const noexcept
    {
        std::uint64_t now[2];
        std::uint64_t before[2];
        std::memcpy(now, unit.text.data(), sizeof now);
        std::memcpy(before, unit_.text.data(), sizeof before);
        return unit.length == unit_.length && ((now[0] ^ before[0]) | (now[1] ^ before[1])) == 0;
    }

    word unit_;
    // unit_'s first eight bytes as they lie: those of a short unit word only where it is that word (its
    // eighth byte is its terminating zero or a zero behind it).
    std::uint64_t first_eight_ = 0;
    std::uint64_t lines_ = 0;
};

// Stores the value of BUCHHALTUNG_EINHEIT into unit and gives true where it is set and not empty.
bool unit_from_environment(std::string_view& unit) noexcept;

}  // namespace ledger
