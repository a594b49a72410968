/*
 * Judges the bookings of a journal against each other and finds them by Nummer. judge builds
 * by_nummer_, a sorted order of indices that leaves bookings_ in journal order, and notes each
 * booking's place in it. find searches that order and next_of_nummer steps along it, so both need
 * judge to have run after the last add.
 */
#include "journal/journal_index.h"

#include <algorithm>

namespace ledger {

void journal_index::judge(std::vector<booking_finding>& findings)
{
    by_nummer_.resize(bookings_.size());
    for (std::uint32_t i = 0; i < by_nummer_.size(); ++i)
        by_nummer_[i] = i;
    auto before = [this](std::uint32_t a, std::uint32_t b) {
        // Equal Nummern go by index, so lower_bound in find lands on the earliest line.
        return bookings_[a].nummer != bookings_[b].nummer ? bookings_[a].nummer < bookings_[b].nummer : a < b;
    };
    // A journal written by the kit is in the order of its Nummern already: then there is nothing to sort.
    if (!std::is_sorted(by_nummer_.begin(), by_nummer_.end(), before))
        std::sort(by_nummer_.begin(), by_nummer_.end(), before);

    for (std::uint32_t i = 0; i < by_nummer_.size(); ++i)
        bookings_[by_nummer_[i]].place = i;
    std::size_t first_found = findings.size();
    for (std::size_t i = 1; i < by_nummer_.size(); ++i) {
        const kept_booking& first = bookings_[by_nummer_[i - 1]];
        const kept_booking& again = bookings_[by_nummer_[i]];
        if (again.nummer == first.nummer)
            findings.push_back({booking_fault::nummer_twice, again.line, find(again.nummer)->line, again.nummer});
    }
    for (const kept_booking& booking : bookings_) {
        if (booking.reverses == 0)
            continue;
        // reversed_at doubles as the mark of a reversal seen, so a second judge over the same
        // bookings would report them as reversed twice.
        kept_booking* reversed = find(booking.reverses);
        if (reversed == nullptr)
            findings.push_back({booking_fault::reverses_nothing, booking.line, 0, booking.reverses});
        else if (reversed->reversed_at != 0)
            findings.push_back({booking_fault::reversed_twice, booking.line, reversed->reversed_at, booking.reverses});
        else
            reversed->reversed_at = booking.line;
    }
    // Findings the caller had before stay in front, unsorted.
    std::stable_sort(findings.begin() + static_cast<std::ptrdiff_t>(first_found), findings.end(),
                     [](const booking_finding& a, const booking_finding& b) { return a.line < b.line; });
}

kept_booking* journal_index::find(std::int32_t nummer) noexcept
{
    auto at = std::lower_bound(by_nummer_.begin(), by_nummer_.end(), nummer,
                               [this](std::uint32_t index, std::int32_t n) { return bookings_[index].nummer < n; });
    if (at == by_nummer_.end() || bookings_[*at].nummer != nummer)
        return nullptr;
    return &bookings_[*at];
}

kept_booking* journal_index::next_of_nummer(const kept_booking& booking) noexcept
{
    std::size_t next = std::size_t{booking.place} + 1;
    if (next >= by_nummer_.size() || bookings_[by_nummer_[next]].nummer != booking.nummer)
        return nullptr;
    return &bookings_[by_nummer_[next]];
}

}  // namespace ledger
