#include "sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool is_readable_size(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_size >= 0 &&
           static_cast<size_t>(status.st_size) <= max_sound_file_bytes;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Up to bytes.size() bytes; the string ends where the file does, should it have shrunk.
bool read_into(int fd, std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return true;
}

} // namespace

std::optional<std::string> read_sound_file(const std::string& file) {
    // The name is looked at before it is opened: opening a device can act on it, and a FIFO
    // opened for reading waits for a writer. Non-blocking and checked again once open, since
    // the name may have changed in between.
    struct stat status {};
    if (stat(file.c_str(), &status) != 0 || !is_readable_size(status)) return std::nullopt;
    const FileDescriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || fstat(fd.get(), &status) != 0 || !is_readable_size(status))
        return std::nullopt;
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    if (!read_into(fd.get(), bytes)) return std::nullopt;
    return bytes;
}
