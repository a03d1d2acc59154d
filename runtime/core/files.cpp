// Files under numbers 1-255 on POSIX descriptors, named relative to the working directory.
//
// Nothing is cached that could hide what another program writes to the same file: byte and
// random access read and write at the offset every time, and each line written goes out at
// once. Only a file open for input reads ahead, through its field reader.
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "field_reader.h"
#include "internal.h"

namespace {

constexpr int highest_file_number = 255;
constexpr double highest_position = 9007199254740992.0; // 2^53: every offset below is exact

struct OpenFile {
    int fd = -1;
    FileMode mode = FileMode::input;
    std::optional<FieldReader> reader; // input only
};

std::array<OpenFile, highest_file_number + 1> open_files; // [0] stays unused

bool is_open(const OpenFile& file) { return file.fd >= 0; }

// The slot of a file number: the nearest whole number, when it is 1-255.
OpenFile* slot_of(float number)
{
    const double whole = std::round(static_cast<double>(number));
    if (!(whole >= 1 && whole <= highest_file_number)) return nullptr;
    return &open_files[static_cast<size_t>(whole)];
}

void close_file(OpenFile& file)
{
    if (!is_open(file)) return;
    ::close(file.fd);
    file = OpenFile{};
}

int error_for_errno(int error)
{
    switch (error) {
    case ENOENT: return file_not_found;
    case ENOTDIR: return path_not_found;
    case EACCES:
    case EPERM:
    case EROFS: return permission_denied;
    case ENAMETOOLONG: return bad_file_name;
    case EMFILE:
    case ENFILE: return too_many_files;
    case ENOSPC: return disk_full;
    default: return path_file_access_error;
    }
}

// A missing folder on the way to the file is another error than a missing file.
int open_error(int error, const std::string& name)
{
    if (error != ENOENT) return error_for_errno(error);
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    std::error_code ignored;
    return folder.empty() || std::filesystem::is_directory(folder, ignored) ? file_not_found
                                                                            : path_not_found;
}

// What a file open in a mode serves: byte and random access alike hold 4-byte values at
// byte positions.
enum class FileUse { values_at_positions, reading_fields, writing_lines };

FileUse use_of(FileMode mode)
{
    switch (mode) {
    case FileMode::input: return FileUse::reading_fields;
    case FileMode::output: return FileUse::writing_lines;
    case FileMode::byte_access:
    case FileMode::random_access: break;
    }
    return FileUse::values_at_positions;
}

int open_flags(FileMode mode)
{
    switch (use_of(mode)) {
    case FileUse::reading_fields: return O_RDONLY;
    case FileUse::writing_lines: return O_WRONLY | O_CREAT | O_TRUNC;
    case FileUse::values_at_positions: break;
    }
    return O_RDWR | O_CREAT;
}

bool is_folder(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

bool is_usable_name(const std::string& name)
{
    return !name.empty() && name.find('\0') == std::string::npos;
}

// The file under `number` when its mode serves `use`; otherwise raises the error and gives null.
OpenFile* open_file_for(float number, FileUse use)
{
    OpenFile* file = slot_of(number);
    if (!file || !is_open(*file)) {
        set_pending_error(bad_file_name_or_number);
        return nullptr;
    }
    if (use_of(file->mode) != use) {
        set_pending_error(bad_file_mode);
        return nullptr;
    }
    return file;
}

// The byte offset of a 1-based position (the nearest whole number).
std::optional<off_t> offset_of(float position)
{
    const double whole = std::round(static_cast<double>(position));
    if (!(whole >= 1 && whole <= highest_position)) return std::nullopt;
    return static_cast<off_t>(whole) - 1;
}

using FourBytes = std::array<unsigned char, 4>;

// Reads what lies at the offset; bytes at or past the end of the file stay zero.
bool read_at(int fd, off_t offset, FourBytes& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                      offset + static_cast<off_t>(done));
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(count);
    }
    return true;
}

// All `size` bytes, at the offset or (without one) at the file position.
bool write_all(int fd, const void* data, size_t size, std::optional<off_t> offset)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t count =
            offset ? ::pwrite(fd, bytes + done, size - done, *offset + static_cast<off_t>(done))
                   : ::write(fd, bytes + done, size - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(count);
    }
    return true;
}

float from_little_endian(const FourBytes& bytes)
{
    uint32_t bits = 0;
    for (size_t i = bytes.size(); i-- > 0;) bits = bits << 8 | bytes[i];
    return std::bit_cast<float>(bits);
}

FourBytes to_little_endian(float value)
{
    uint32_t bits = std::bit_cast<uint32_t>(value);
    FourBytes bytes{};
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(bits & 0xFF);
        bits >>= 8;
    }
    return bytes;
}

// The file of values under `number` and the offset of `position`, or null with the error.
OpenFile* values_file_at(float number, float position, off_t& offset)
{
    OpenFile* file = open_file_for(number, FileUse::values_at_positions);
    if (!file) return nullptr;
    const std::optional<off_t> found = offset_of(position);
    if (!found) {
        set_pending_error(bad_record_number);
        return nullptr;
    }
    offset = *found;
    return file;
}

} // namespace

void close_all_files()
{
    for (OpenFile& file : open_files) close_file(file);
}

void file_open(const std::string& name, FileMode mode, float number, SourceLine at)
{
    run_step(at, [&] {
        OpenFile* file = slot_of(number);
        if (!file) return set_pending_error(bad_file_name_or_number);
        if (is_open(*file)) return set_pending_error(file_already_open);
        if (!is_usable_name(name)) return set_pending_error(bad_file_name);
        const int fd = ::open(name.c_str(), open_flags(mode) | O_CLOEXEC, 0644);
        if (fd < 0) return set_pending_error(open_error(errno, name));
        if (is_folder(fd)) {
            ::close(fd);
            return set_pending_error(path_file_access_error);
        }
        file->fd = fd;
        file->mode = mode;
        if (mode == FileMode::input) file->reader.emplace(fd);
    });
}

void file_read_at(float number, float position, float& into, SourceLine at)
{
    run_step(at, [&] {
        off_t offset = 0;
        const OpenFile* file = values_file_at(number, position, offset);
        if (!file) return;
        FourBytes bytes{};
        if (!read_at(file->fd, offset, bytes)) return set_pending_error(error_for_errno(errno));
        into = from_little_endian(bytes);
    });
}

void file_write_at(float number, float position, float value, SourceLine at)
{
    run_step(at, [&] {
        off_t offset = 0;
        const OpenFile* file = values_file_at(number, position, offset);
        if (!file) return;
        const FourBytes bytes = to_little_endian(value);
        if (!write_all(file->fd, bytes.data(), bytes.size(), offset))
            set_pending_error(error_for_errno(errno));
    });
}

void file_read_field(float number, std::string& into, SourceLine at)
{
    run_step(at, [&] {
        OpenFile* file = open_file_for(number, FileUse::reading_fields);
        if (!file) return;
        std::optional<std::string> field = file->reader->next_field();
        if (file->reader->read_error() != 0)
            return set_pending_error(error_for_errno(file->reader->read_error()));
        if (!field) {
            into.clear();
            return set_pending_error(input_past_end_of_file);
        }
        into = std::move(*field);
    });
}

void file_write_line(float number, const std::string& text, SourceLine at)
{
    run_step(at, [&] {
        const OpenFile* file = open_file_for(number, FileUse::writing_lines);
        if (!file) return;
        const std::string line = text + "\r\n";
        if (!write_all(file->fd, line.data(), line.size(), std::nullopt))
            set_pending_error(error_for_errno(errno));
    });
}

void file_close(float number, SourceLine at)
{
    run_step(at, [&] {
        if (OpenFile* file = slot_of(number)) close_file(*file);
    });
}

bool file_exists(const std::string& name, SourceLine at)
{
    return run_step(at, [&] {
        struct stat status {};
        return is_usable_name(name) && ::stat(name.c_str(), &status) == 0 &&
               S_ISREG(status.st_mode);
    });
}
