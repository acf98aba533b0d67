// Text files of the panel runtime: open and close by handle, arrays of numbers one per line, and
// splitting paths. Only regular files are opened: a folder, a named pipe or a device fails at once.

#include "platform/common/UserFile.h"
#include "platform/numeric/NumberColumn.h"
#include "platform/panels/RuntimeImpl.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <sys/stat.h>

namespace panels {

namespace {

// A file nobody may write is read-only, for the super-user too.
bool ReadOnly(const std::string& path)
{
    struct stat st {};
    // A path that stat cannot examine, such as a file not yet there, does not count as read-only,
    // so new files can be created. Mode 0444 is read-only; 0644 is not.
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

int OpenFile(const std::string& path, FileMode mode)
{
    if (path.empty())
        return -1;
    // Checked before opening, because mode "w" empties the file at once.
    if (mode == FileMode::WriteTruncate && ReadOnly(path))
        return -1;
    std::FILE* f = userfile::OpenStream(path, mode == FileMode::Read ? "r" : "w");
    if (!f)
        return -1;
    Runtime& r = R();
    const int h = r.nextFile++;
    r.files[h] = f;
    return h;
}

int CloseFile(int handle)
{
    Runtime& r = R();
    const auto it = r.files.find(handle);
    if (it == r.files.end())
        return -1;
    std::FILE* f = it->second;
    // The entry goes before the close, so the handle is dead even when fclose fails; the stream
    // may not be used again after fclose in either case.
    r.files.erase(it);
    return std::fclose(f) == 0 ? 0 : -1;
}

int ArrayToFile(const std::string& path, const double* values, int count)
{
    if (count < 0 || (count > 0 && !values) || path.empty())
        return kErrFailure;
    const std::string out = num::WriteNumberColumn(values, count);
    if (ReadOnly(path))
        return kErrFailure;
    std::FILE* f = userfile::OpenStream(path, "w");
    if (!f)
        return kErrFailure;
    // Two separate results, so the stream is closed after a short write too. Buffered text may be
    // written out only in fclose, so its failure counts as well.
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    const bool closed = std::fclose(f) == 0;
    return written && closed ? kNoError : kErrFailure;
}

int FileToArray(const std::string& path, double* values, int count)
{
    if (count < 0 || (count > 0 && !values) || path.empty())
        return kErrFailure;
    std::FILE* f = userfile::OpenStream(path, "rb");
    if (!f)
        return kErrFailure;
    std::string text;
    char buf[4096];
    std::size_t n = 0;
    // The whole file is gathered before parsing, since a number may straddle two blocks.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return num::ReadNumberColumn(text, values, count);
}

void SplitPath(const std::string& path, std::string& drive, std::string& directory,
               std::string& fileName)
{
    // For "C:\data\run.txt" the parts are "C:", "\data\" and "run.txt"; joined they give the path
    // again. The outputs are cleared before path is read, so path must not be one of them.
    drive.clear();
    directory.clear();
    fileName.clear();
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':' &&
        ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
        drive = rest.substr(0, 2);
        rest = rest.substr(2);
    }
    const std::size_t cut = rest.find_last_of("/\\");
    if (cut == std::string::npos) {
        fileName = rest;
    } else {
        // A path ending in a separator leaves fileName empty.
        directory = rest.substr(0, cut + 1);
        fileName = rest.substr(cut + 1);
    }
}

} // namespace panels
