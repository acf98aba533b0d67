#pragma once
// Opening a file that the user names or that the working folder holds, so that no kind of file can
// keep the program waiting: a named pipe, a folder, a device or a socket is refused before a byte
// is read, and it is opened in a way that never blocks (a pipe with no writer, a terminal line)
// while the program finds out what it is. A regular file is then used as usual.
//
//     std::string bytes;
//     switch (userfile::ReadAll("CoreList.xls", 4u << 20, bytes)) { ... }

#include <cstddef>
#include <cstdio>
#include <string>

namespace userfile {

enum class Failure {
    None,
    CannotOpen, // missing, or not permitted
    NotAFile,   // a folder, a named pipe, a device, a socket
    TooLarge,   // larger than the reader takes (nothing of it was read)
    ReadError,  // opened, but reading failed
};

// Opens `path` (UTF-8) with the open(2) `flags` (O_RDONLY or O_RDWR, with O_CREAT if wanted, which
// creates it with `mode`) and returns the descriptor of a regular file, or -1 with `why` set. The
// descriptor is closed on exec and blocks again as a regular file's does.
int Open(const std::string& path, int flags, Failure* why = nullptr, unsigned mode = 0644);

// Reads the whole regular file `path`. A file larger than `maxBytes` is refused as TooLarge before
// anything is read (and also when it grows past that while being read).
Failure ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes);

// Reads from the open descriptor to its end, at most `maxBytes` (more: TooLarge).
Failure ReadRest(int fd, std::size_t maxBytes, std::string& bytes);

// A stdio stream on the regular file `path` as std::fopen gives one for `mode` "r", "rb", "w" or
// "wb" (for writing: created when missing with 0666 less the umask, and truncated only once it is
// known to be a regular file); null for anything else, with `why` set when given.
std::FILE* OpenStream(const std::string& path, const char* mode, Failure* why = nullptr);

// Whether no one may write the open file: no write permission for its owner, its group or anyone
// else. Such a file is read-only also for the super-user, who could open it for writing anyway.
bool NobodyMayWrite(int fd);

} // namespace userfile
