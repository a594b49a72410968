// The chart of accounts as the two floors of the benchmark read it: standard input taken by read(2) in
// chunks, one line at a time, with the first two words of each line and nothing else looked at.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace bench {

class chart_lines {
public:
    // Gives the next line's first word (name) and second word (number), false at the end of the input.
    bool next(std::string_view& name, std::string_view& number)
    {
        for (;;) {
            const char* start = buffer_ + next_;
            const void* end = std::memchr(start, '\n', limit_ - next_);
            if (end != nullptr) {
                std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - start);
                next_ += length + 1;
                split({start, length}, name, number);
                return true;
            }
            if (!fill()) {
                if (next_ == limit_)
                    return false;
                split({start, limit_ - next_}, name, number);  // a last line without a line feed
                next_ = limit_;
                return true;
            }
        }
    }

private:
    static constexpr std::size_t capacity = 64 * 1024;
    char buffer_[capacity];
    std::size_t next_ = 0;
    std::size_t limit_ = 0;
    bool at_end_ = false;

    // Moves the rest of the buffer to its start and reads behind it. Gives false at the end.
    bool fill()
    {
        if (at_end_ || (next_ == 0 && limit_ == capacity))
            return false;
        std::memmove(buffer_, buffer_ + next_, limit_ - next_);
        limit_ -= next_;
        next_ = 0;
        ssize_t got = ::read(0, buffer_ + limit_, capacity - limit_);
        if (got <= 0) {
            at_end_ = true;
            return false;
        }
        limit_ += static_cast<std::size_t>(got);
        return true;
    }

    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

    static void split(std::string_view line, std::string_view& name, std::string_view& number)
    {
        std::size_t at = 0;
        auto word = [&]() {
            while (at < line.size() && blank(line[at]))
                ++at;
            std::size_t from = at;
            while (at < line.size() && !blank(line[at]))
                ++at;
            return line.substr(from, at - from);
        };
        name = word();
        number = word();
    }
};

// The account file name: the first 8 characters of the name and ".hb". Gives its length.
inline std::size_t account_file_name(std::string_view name, char (&out)[12])
{
    std::size_t length = name.size() < 8 ? name.size() : 8;
    std::memcpy(out, name.data(), length);
    std::memcpy(out + length, ".hb", 4);
    return length + 3;
}

}  // namespace bench
