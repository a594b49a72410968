// The bookings of a journal kept for judging them against each other and against the account files: their
// Nummern, accounts, amounts and reversals, 44 bytes a booking (with its place in the order by Nummer) and
// none of its text, found by Nummer.
#pragma once

#include "journal/journal_line.h"

#include <cstdint>
#include <vector>

namespace ledger {

inline constexpr std::uint32_t no_index = UINT32_MAX;

// One booking as kept: the accounts as the caller's indices of their files (no_index: a file it does not
// know).
struct kept_booking {
    std::int64_t cents = 0;
    std::int32_t nummer = 0;
    std::int32_t reverses = 0;  // 0: none
    std::uint32_t line = 0;     // its journal line (the head is line 1)
    std::uint32_t debit = no_index;
    std::uint32_t credit = no_index;
    std::uint32_t reversed_at = 0;  // the journal line of the first booking that reverses it; 0: none
    std::uint32_t place = 0;        // its place among the bookings by Nummer
    bool debit_found = false;       // its line in the debit account file was found
    bool credit_found = false;
};

// What the bookings of a journal, taken together, are found to be wanting.
enum class booking_fault : std::uint8_t {
    nummer_twice,      // the Nummer stands at an earlier line (other_line) already
    reverses_nothing,  // the reversal names a Nummer that no booking of the journal has
    reversed_twice,    // the booking it reverses was reversed at an earlier line (other_line) already
};

struct booking_finding {
    booking_fault fault = booking_fault::nummer_twice;
    std::uint32_t line = 0;  // the journal line it is found at
    std::uint32_t other_line = 0;
    std::int32_t nummer = 0;  // the booking's Nummer; for a reversal the Nummer it names
};

static_assert(sizeof(kept_booking) == 40, "the bytes a kept booking takes");

class journal_index {
public:
    void add(const kept_booking& booking) { bookings_.push_back(booking); }
    // Sorts the bookings by Nummer for find and gives, in journal order, every Nummer used a second time
    // and every reversal that names no booking or a booking reversed before.
    void judge(std::vector<booking_finding>& findings);
    // The first booking of that Nummer in journal order, or nullptr (only after judge).
    kept_booking* find(std::int32_t nummer) noexcept;
    // The booking behind booking (one that find gave, or this) of the same Nummer, or nullptr.
    kept_booking* next_of_nummer(const kept_booking& booking) noexcept;
    std::vector<kept_booking>& bookings() noexcept { return bookings_; }

private:
    std::vector<kept_booking> bookings_;  // in journal order
    std::vector<std::uint32_t> by_nummer_;  // indices into bookings_, by Nummer and then journal order
};

}  // namespace ledger
