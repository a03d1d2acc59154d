#include "field_reader.h"

#include <cerrno>
#include <unistd.h>

namespace {

constexpr size_t buffer_size = 4096;
constexpr int ctrl_z = 26; // ends a text file wherever it stands

bool is_blank(int byte) { return byte == ' ' || byte == '\t'; }
bool is_line_end(int byte) { return byte == '\r' || byte == '\n'; }

} // namespace

FieldReader::FieldReader(int fd) : fd_(fd), buffer_(buffer_size) {}

// The byte at the read position; Ctrl-Z and a failed read count as the end of the file.
int FieldReader::peek()
{
    while (next_ == filled_) {
        const ssize_t count = ::read(fd_, buffer_.data(), buffer_.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            if (count < 0) read_error_ = errno;
            return end_of_file;
        }
        next_ = 0;
        filled_ = static_cast<size_t>(count);
    }
    const int byte = buffer_[next_];
    return byte == ctrl_z ? end_of_file : byte;
}

// CR LF, LF CR, CR or LF: one line end each.
void FieldReader::skip_line_end()
{
    const int first = peek();
    skip();
    const int second = peek();
    if (is_line_end(second) && second != first) skip();
}

// Consumes `byte` (the one at the read position) when it is a comma or begins a line end.
bool FieldReader::skip_delimiter(int byte)
{
    if (byte == ',')
        skip();
    else if (is_line_end(byte))
        skip_line_end();
    else
        return false;
    return true;
}

void FieldReader::skip_blanks()
{
    while (is_blank(peek())) skip();
}

// From after the opening quote to the closing one, then everything up to and including the
// next comma or line end.
std::string FieldReader::quoted_field()
{
    std::string text;
    for (int byte = peek(); byte != end_of_file && byte != '"'; byte = peek()) {
        text.push_back(static_cast<char>(byte));
        skip();
    }
    if (peek() == '"') skip();
    for (int byte = peek(); byte != end_of_file && !skip_delimiter(byte); byte = peek()) skip();
    return text;
}

std::string FieldReader::unquoted_field()
{
    std::string text;
    for (int byte = peek(); byte != end_of_file && byte != ',' && !is_line_end(byte); byte = peek()) {
        text.push_back(static_cast<char>(byte));
        skip();
    }
    skip_delimiter(peek());
    while (!text.empty() && is_blank(text.back())) text.pop_back();
    return text;
}

std::optional<std::string> FieldReader::next_field()
{
    skip_blanks();
    const int first = peek();
    if (first == end_of_file) return std::nullopt;
    if (first != '"') return unquoted_field();
    skip();
    return quoted_field();
}
