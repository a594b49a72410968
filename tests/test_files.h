// Test helpers: a reader over given bytes and a writer whose bytes can be read back, both on temporary
// files, so that the ledger layer is tested through the same system calls the programs make.
#pragma once

#include "system/system_file.h"
#include "text/text_stream.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace test {

class temporary_file {
public:
    temporary_file() : file_(std::tmpfile()) {}
    explicit temporary_file(std::string_view bytes) : temporary_file()
    {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::fflush(file_);
        std::rewind(file_);
    }
    ~temporary_file() { std::fclose(file_); }
    temporary_file(const temporary_file&) = delete;
    temporary_file& operator=(const temporary_file&) = delete;

    int descriptor() const { return fileno(file_); }

    std::string contents() const
    {
        std::rewind(file_);
        std::string bytes;
        for (int c; (c = std::fgetc(file_)) != EOF;)
            bytes.push_back(static_cast<char>(c));
        return bytes;
    }

private:
    std::FILE* file_;
};

// A reader over bytes: the file lives as long as the reader.
struct reader_over {
    explicit reader_over(std::string_view bytes) : file(bytes) { ledger::start_reading(reader, file.descriptor()); }
    temporary_file file;
    ledger::text_reader reader;
};

// Gives the bytes that write puts through a text_writer.
template <class Write>
std::string written_by(Write write)
{
    temporary_file file;
    ledger::text_writer writer;
    ledger::start_writing(writer, file.descriptor());
    write(writer);
    ledger::flush_text(writer);
    return file.contents();
}

// A fresh private folder made the current folder for the helper's lifetime (where the books' programs
// look for their files), removed with all it holds afterwards. made tells whether it could be made.
class current_folder_of_its_own {
public:
    explicit current_folder_of_its_own(const char* pattern) : previous_(std::filesystem::current_path())
    {
        std::string path = (std::filesystem::temp_directory_path() / pattern).string();
        made = ledger::make_private_folder(path.data());
        if (made) {
            folder_ = path;
            std::filesystem::current_path(folder_);
        }
    }
    ~current_folder_of_its_own()
    {
        std::filesystem::current_path(previous_);
        if (!folder_.empty())
            std::filesystem::remove_all(folder_);
    }
    current_folder_of_its_own(const current_folder_of_its_own&) = delete;
    current_folder_of_its_own& operator=(const current_folder_of_its_own&) = delete;

    bool made = false;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

}  // namespace test
