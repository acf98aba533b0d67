#include "settings/SettingsFile.h"

#include "platform/common/UserFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace settings {

namespace {

// An open descriptor of the file, closed with the object.
class File {
public:
    enum Purpose { Reading, Writing };
    // Both purposes open the file for reading and writing, creating it when missing and never
    // truncating it. A file that can be read but not written is opened for reading alone, so that
    // its settings still hold; it is refused for writing, also when no one may write it but the
    // super-user could. A folder, a named pipe or a device is never opened as the file.
    explicit File(Purpose purpose) : fd_(userfile::Open(kFileName, O_RDWR | O_CREAT))
    {
        if (fd_ >= 0 && purpose == Writing && userfile::NobodyMayWrite(fd_)) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0 && purpose == Reading)
            fd_ = userfile::Open(kFileName, O_RDONLY);
    }
    ~File()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool Ensure()
{
    // A new file starts with the light background pictures chosen (bytes 10 to 12), so that the
    // schematic designer shows its picture from the first start and "背景(&C)" can toggle it; every
    // other byte reads as "not set", as in an empty file.
    const int fd = ::open(kFileName, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const ssize_t n = ::pwrite(fd, kNewFileBackgrounds, 3, kPwmBackground);
        ::close(fd);
        return n == 3;
    }
    return File(File::Reading).ok();
}

bool CanWrite()
{
    return File(File::Writing).ok();
}

std::string ReadBytes(int pos, int count)
{
    std::string out(static_cast<std::size_t>(count), '\0');
    File f(File::Reading);
    if (!f.ok() || pos < 0 || count <= 0)
        return out;
    const ssize_t n = ::pread(f.fd(), out.data(), static_cast<std::size_t>(count), pos);
    for (ssize_t i = n < 0 ? 0 : n; i < count; ++i)
        out[static_cast<std::size_t>(i)] = '\0';
    return out;
}

char ReadByte(int pos)
{
    return ReadBytes(pos, 1)[0];
}

bool WriteBytes(int pos, const std::string& bytes)
{
    File f(File::Writing);
    if (!f.ok() || pos < 0)
        return false;
    // pwrite past the end leaves a hole that reads as 0 bytes.
    return ::pwrite(f.fd(), bytes.data(), bytes.size(), pos) == static_cast<ssize_t>(bytes.size());
}

bool WriteByte(int pos, char value)
{
    return WriteBytes(pos, std::string(1, value));
}

int ReadFontSize()
{
    const std::string raw = ReadBytes(kFontSize, 3);
    int size = 0;
    for (char c : raw) {
        if (c < '0' || c > '9')
            break;
        size = size * 10 + (c - '0');
    }
    return size;
}

bool WriteFontSize(int size)
{
    const std::string digits = std::to_string(size < 0 ? 0 : size).substr(0, 3);
    bool ok = true;
    for (int i = static_cast<int>(digits.size()); i < 3; ++i)
        ok = WriteByte(kFontSize + i, '&') && ok;
    return WriteBytes(kFontSize, digits) && ok;
}

std::string ReadFontFace()
{
    const char c = ReadByte(kFontFace);
    if (c >= '0' && c <= '3')
        return kFaceList[c - '0'];
    return {};
}

} // namespace settings
