// The readers of the books (pruefen, abschluss, vortragen) read under the folder's lock, shared with one
// another, so that they never see a booking half written.
#pragma once

#include "system/system_file.h"
#include "text/text_stream.h"

namespace ledger {

// Takes the current folder's lock shared, waiting while a booking holds it; while it waits longer than a
// second it says so once on errors. Where the lock cannot be had at all (a file system without locks) the
// books are read without it. Gives true when the lock is held (let it go with unlock_folder).
bool lock_books_for_reading(folder_lock& lock, text_writer& errors) noexcept;

}  // namespace ledger
