// Reads the comma- and line-delimited fields of a text file, front to back, through a buffer.
#pragma once

#include <optional>
#include <string>
#include <vector>

class FieldReader {
public:
    explicit FieldReader(int fd);

    // The next field, or nothing when the file ends before one begins. After a failed read of
    // the file read_error() holds its errno and the field is not to be used.
    std::optional<std::string> next_field();
    int read_error() const { return read_error_; }

private:
    static constexpr int end_of_file = -1;

    int peek();
    void skip() { ++next_; }
    void skip_line_end();
    bool skip_delimiter(int byte);
    void skip_blanks();
    std::string quoted_field();
    std::string unquoted_field();

    int fd_;
    std::vector<unsigned char> buffer_;
    size_t next_ = 0;
    size_t filled_ = 0;
    int read_error_ = 0;
};
