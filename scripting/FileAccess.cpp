#include "scripting/FileAccess.h"

#include "platform/common/UserFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace file {

namespace {

// A stream on a regular file opened for reading and writing; anything else (a folder, a named
// pipe, a device) is refused before it is read.
std::FILE* OpenRegular(const std::string& name, int flags)
{
    int fd = userfile::Open(name, flags & ~O_CREAT, nullptr, 0666);
    if (fd < 0 && errno == ENOENT && (flags & O_CREAT)) {
        // A new file holds the end marker alone: the built-in formulas and labels, no warning.
        fd = userfile::Open(name, flags | O_EXCL, nullptr, 0666);
        if (fd >= 0 && ::pwrite(fd, "#", 1, 0) != 1) {
            ::close(fd);
            ::unlink(name.c_str());
            return nullptr;
        }
        if (fd < 0 && errno == EEXIST) // made by someone else in between: theirs stands
            fd = userfile::Open(name, flags & ~O_CREAT, nullptr, 0666);
    }
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, "r+b");
    if (!f)
        ::close(fd);
    return f;
}

} // namespace

std::FILE* OpenExisting(const std::string& name)
{
    return OpenRegular(name, O_RDWR);
}

std::FILE* OpenOrCreate(const std::string& name)
{
    return OpenRegular(name, O_RDWR | O_CREAT);
}

bool ReadAll(std::FILE* f, std::string& bytes)
{
    bytes.clear();
    if (std::fseek(f, 0, SEEK_SET) != 0)
        return false;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    return !std::ferror(f);
}

bool AppendByte(std::FILE* f, char c)
{
    if (std::fseek(f, 0, SEEK_END) != 0)
        return false;
    if (std::fputc(static_cast<unsigned char>(c), f) == EOF)
        return false;
    return std::fflush(f) == 0;
}

void ShowOpenError(const std::string& name, MessageSink& sink)
{
    sink.show("无法以读写方式打开文件“" + name + "”，操作未进行。", "错误", MsgIcon::Error);
}

bool ReadToEndMarker(std::FILE* f, const std::string& name, const char* warning,
                     MessageSink& sink, std::string& bytes)
{
    if (!ReadAll(f, bytes)) {
        std::fclose(f);
        ShowOpenError(name, sink);
        return false;
    }
    std::size_t end = bytes.find('#');
    if (end == std::string::npos) {
        const bool written = AppendByte(f, '#');
        std::fclose(f);
        if (!written) {
            ShowOpenError(name, sink);
            return false;
        }
        sink.show(warning, "注意", MsgIcon::Warning);
        end = bytes.size();
    } else {
        std::fclose(f);
    }
    bytes.resize(end);
    return true;
}

} // namespace file
