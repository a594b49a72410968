// The list of the raw system calls of the kit, each declared once. From it come the hook points of the
// platform layer (system_NAME of system_file_platform.h, through which the kit's functions make the call),
// the calls of a system of the test build's seam (system_seam.h), their forwarding to the platform there, and the fault rules that
// the seam's faulting system applies to each call. Routing one more call through the seam takes a row here
// and its plain form in plain_calls of system_file_posix.cpp (or system_file_windows.cpp), which stays the
// only place that calls the platform.
//
// LEDGER_SYSTEM_CALLS(CALL, POSIX_CALL) gives a row for each call, as
//   CALL(RESULT, NAME, (PARAMETERS), (ARGUMENTS), KIND, RULE, TARGET)
// where POSIX_CALL marks the calls that the kit makes on POSIX systems only. The shapes and results are the
// platform's (POSIX): -1, a negative count or nullptr with errno set on failure.
//   KIND    the word of its fault rules (call_kind of system_seam.h)
//   RULE    how the faulting system picks it: by_file (by the name its descriptor TARGET was opened with),
//           by_name (by the path TARGET), or own (a fault rule of its own, written out in system_seam.cpp)
//   TARGET  the argument that by_file and by_name match against (none for own)
#pragma once

#define LEDGER_SYSTEM_CALLS(CALL, POSIX_CALL)                                                                  \
    CALL(int, open, (const char* name, int flags, int mode), (name, flags, mode), open, own, none)             \
    CALL(long, read, (int file, char* into, std::size_t capacity), (file, into, capacity), read, own, none)    \
    CALL(long, write, (int file, const char* bytes, std::size_t size), (file, bytes, size), write, own, none)  \
    CALL(int, close, (int file), (file), close, own, none)                                                     \
    CALL(int, remove, (const char* name), (name), remove, own, none)                                           \
    /* fstat(file): a regular file, a folder, or anything else (a FIFO, a device, a socket), and its size */   \
    CALL(int, kind_of_file, (int file, file_kind& kind, unsigned long long& size), (file, kind, size), type,   \
         by_file, file)                                                                                        \
    /* unlinkat(folder, name, 0) */                                                                            \
    POSIX_CALL(int, remove_in_folder, (int folder, const char* name), (folder, name), remove, by_name, name)   \
    /* lseek(file, offset, SEEK_SET) */                                                                        \
    POSIX_CALL(long long, seek, (int file, unsigned long long offset), (file, offset), seek, by_file, file)    \
    /* fsync(file) */                                                                                          \
    POSIX_CALL(int, sync, (int file), (file), sync, by_file, file)                                             \
    /* fdatasync(file): its data, and only what reading it back needs of its metadata (a call of the kind sync) */ \
    POSIX_CALL(int, sync_data, (int file), (file), sync, by_file, file)                                        \
    /* syncfs(folder) */                                                                                       \
    POSIX_CALL(int, sync_file_system, (int folder), (folder), sync, by_file, folder)                           \
    /* ftruncate(file, length) */                                                                              \
    POSIX_CALL(int, truncate, (int file, unsigned long long length), (file, length), truncate, by_file, file)  \
    /* fstat(file): the device and the file's number on it */                                                 \
    POSIX_CALL(int, identity, (int file, unsigned long long& device, unsigned long long& number),              \
               (file, device, number), stat, by_file, file)                                                    \
    /* fstat(file): its size in bytes */                                                                       \
    POSIX_CALL(int, length, (int file, unsigned long long& size), (file, size), stat, by_file, file)           \
    /* lstat(name) == 0 */                                                                                     \
    POSIX_CALL(int, look, (const char* name), (name), stat, by_name, name)                                     \
    /* flock(file, operation) */                                                                               \
    POSIX_CALL(int, lock, (int file, int operation), (file, operation), lock, by_file, file)                   \
    /* opendir(name); fdopendir(dup(folder)); readdir(listing), nullptr with errno 0 at the end; closedir */   \
    POSIX_CALL(void*, open_listing, (const char* name), (name), list, own, none)                               \
    POSIX_CALL(void*, open_listing_of, (int folder), (folder), list, own, none)                                \
    POSIX_CALL(const char*, next_in_listing, (void* listing), (listing), list, own, none)                      \
    POSIX_CALL(int, close_listing, (void* listing), (listing), list, own, none)                                \
    /* mkdtemp(pattern) */                                                                                     \
    POSIX_CALL(char*, make_private_folder, (char* pattern), (pattern), mkdir, own, none)                       \
    /* chmod(name, mode) */                                                                                    \
    POSIX_CALL(int, chmod, (const char* name, unsigned mode), (name, mode), chmod, by_name, name)              \
    /* renameat2(from, to, RENAME_NOREPLACE) where replace is false, else rename(from, to); its target is to */ \
    POSIX_CALL(int, rename, (const char* from, const char* to, bool replace), (from, to, replace), rename,     \
               by_name, to)                                                                                    \
    /* rmdir(name) */                                                                                          \
    POSIX_CALL(int, remove_folder, (const char* name), (name), rmdir, by_name, name)                           \
    /* open(folder, flags | O_TMPFILE, mode): a file without a name that is to be called name (a call of the   \
       kind open, whose target is name) */                                                                     \
    POSIX_CALL(int, open_unnamed, (const char* folder, const char* name, int flags, int mode),                 \
               (folder, name, flags, mode), open, own, none)                                                   \
    /* linkat of that file to name, never over anything (a call of the kind rename) */                        \
    POSIX_CALL(int, link_unnamed, (int file, const char* name), (file, name), rename, by_name, name)

// A row left out.
#define LEDGER_NO_SYSTEM_CALL(result, name, parameters, arguments, kind, rule, target)
