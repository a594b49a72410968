// A folder and the three standard streams held in memory, as a system of the seam (system_seam.h): once
// installed, the ledger layer of the test build opens, reads, writes, closes and removes the files of this
// folder instead of the current folder's, and its standard streams are these. It answers as Linux does
// for a flat folder of plain files and folders: a folder opens for reading and gives EISDIR at the first
// read, and EISDIR for writing; a name with '/' names nothing; an exclusive create of any name that is
// there gives EEXIST; a new descriptor takes the lowest free number. Made for the fuzz target of the whole
// closing, which runs many thousand closings a second in it.
#pragma once

#include "system/system_seam.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ledger::seam {

class memory_folder final : public system {
public:
    struct entry {
        bool folder = false;
        std::string content;
    };
    using listing = std::map<std::string, entry, std::less<>>;

    // Empties the folder, closes every file, and opens the standard streams anew: standard input reads
    // input, standard output and standard error are empty.
    void reset(std::string_view input);
    // Gives back all the memory that the folder holds: it is empty, with no file open, not even the
    // standard streams (a fuzz target that frees what it took in a run is not suspected of a leak).
    void clear() noexcept;
    void add_file(std::string_view name, std::string_view content);
    void add_folder(std::string_view name);

    // What the folder holds now.
    listing list() const;
    const std::string& standard_output() const noexcept { return output_->content; }
    const std::string& standard_error() const noexcept { return errors_->content; }

    int open(const char* name, int flags, int mode) noexcept override;
    long read(int file, char* into, std::size_t capacity) noexcept override;
    long write(int file, const char* bytes, std::size_t size) noexcept override;
    int close(int file) noexcept override;
    int remove(const char* name) noexcept override;
    int kind_of_file(int file, file_kind& kind, unsigned long long& size) noexcept override;
    int look(const char* name) noexcept override;
    int lock(int file, int operation) noexcept override;
    int rename(const char* from, const char* to, bool replace) noexcept override;

private:
    using node = std::shared_ptr<entry>;  // an open file keeps its content when its name is removed
    struct open_file {
        node target;
        std::size_t position = 0;
        bool readable = false;
        bool writable = false;
    };

    int take_descriptor(node target, bool readable, bool writable);
    open_file* find(int file) noexcept;

    std::map<std::string, node, std::less<>> names_;
    std::vector<open_file> files_;  // by descriptor; a free one has no target
    node input_, output_, errors_;
};

}  // namespace ledger::seam
