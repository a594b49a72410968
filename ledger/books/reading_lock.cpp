/*
 * Tries for the shared lock quietly at short intervals, and only after about a second reports the
 * wait and hands over to the blocking call.
 */
#include "books/reading_lock.h"

#include "text/field_write.h"
#include "kit/messages.h"

namespace ledger {

namespace {

constexpr unsigned quiet_wait_milliseconds = 1000;
constexpr unsigned try_every_milliseconds = 10;

}  // namespace

bool lock_books_for_reading(folder_lock& lock, text_writer& errors) noexcept
{
    for (unsigned waited = 0;; waited += try_every_milliseconds) {
        switch (try_lock_current_folder_shared(lock)) {
        case shared_lock_outcome::locked:
            return true;
        case shared_lock_outcome::unavailable:
            return false;
        case shared_lock_outcome::busy:
            break;
        }
        // Checked before the pause: tries at waited 0, 10, ... 1000 make 101, with 100 pauses
        // between them.
        if (waited >= quiet_wait_milliseconds)
            break;
        pause_for(try_every_milliseconds);
    }
    write_message(errors, messages::waiting_for_booking);
    return wait_for_current_folder_shared(lock);
}

}  // namespace ledger
