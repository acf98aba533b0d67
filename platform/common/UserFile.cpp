#include "platform/common/UserFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace userfile {

namespace {

void Set(Failure* why, Failure f)
{
    if (why)
        *why = f;
}

} // namespace

int Open(const std::string& path, int flags, Failure* why, unsigned mode)
{
    Set(why, Failure::None);
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer, and a
    // terminal line for its carrier. O_NOCTTY: a terminal never becomes the program's own.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        // A folder opened for writing, or a pipe or device that cannot be opened without waiting.
        Set(why, errno == EISDIR || errno == ENXIO || errno == ENODEV ? Failure::NotAFile
                                                                      : Failure::CannotOpen);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Set(why, Failure::NotAFile);
        return -1;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
        ::close(fd);
        Set(why, Failure::CannotOpen);
        return -1;
    }
    return fd;
}

Failure ReadRest(int fd, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Failure::ReadError;
        }
        if (n == 0)
            return Failure::None;
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size())
            return Failure::TooLarge;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
}

Failure ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    Failure why = Failure::None;
    const int fd = Open(path, O_RDONLY, &why);
    if (fd < 0)
        return why;
    struct stat st {};
    Failure f = Failure::None;
    if (::fstat(fd, &st) != 0)
        f = Failure::ReadError;
    else if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        f = Failure::TooLarge;
    else {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        f = ReadRest(fd, maxBytes, bytes);
    }
    ::close(fd);
    if (f != Failure::None)
        bytes.clear();
    return f;
}

std::FILE* OpenStream(const std::string& path, const char* mode, Failure* why)
{
    const bool write = mode[0] == 'w';
    const int fd = Open(path, write ? O_WRONLY | O_CREAT : O_RDONLY, why, 0666);
    if (fd < 0)
        return nullptr;
    std::FILE* f = nullptr;
    if (!write || ::ftruncate(fd, 0) == 0)
        f = ::fdopen(fd, mode);
    if (!f) {
        ::close(fd);
        Set(why, Failure::CannotOpen);
    }
    return f;
}

bool NobodyMayWrite(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace userfile
