#include "shell/WorkingFolder.h"

#include "settings/SettingsFile.h"
#include "shell/StartupFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace shell {

namespace {
std::string& Current()
{
    static std::string folder;
    return folder;
}

bool CopyMissing(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (fs::is_directory(from, ec)) {
        fs::create_directories(to, ec);
        if (ec)
            return false;
        bool ok = true;
        for (const auto& entry : fs::directory_iterator(from, ec))
            ok = CopyMissing(entry.path(), to / entry.path().filename()) && ok;
        return ok && !ec;
    }
    if (!fs::is_regular_file(from, ec))
        return true;  // not delivered: nothing to copy
    if (fs::exists(to, ec))
        return true;  // the user's own copy stays
    return fs::copy_file(from, to, fs::copy_options::skip_existing, ec) && !ec;
}
} // namespace

std::vector<std::string> DeliveredData()
{
    std::vector<std::string> items(kStartupFiles.begin(), kStartupFiles.end());
    items.push_back(settings::kFileName);
    items.push_back("CoreList.xls");
    items.push_back("Volcrest帮助.html");
    items.push_back("Code");
    return items;
}

bool IsWritableFolder(const std::string& folder)
{
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        return false;
    const fs::path probe = fs::path(folder) / ".volcrest-write-probe";
    const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    fs::remove(probe, ec);
    return true;
}

bool FillFromDelivered(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec || !fs::is_directory(to, ec))
        return false;
    bool ok = true;
    for (const auto& item : DeliveredData())
        ok = CopyMissing(fs::path(from) / item, fs::path(to) / item) && ok;
    return ok;
}

WorkingFolderChoice ChooseWorkingFolder(const std::string& programFolder,
                                        const std::string& dataFolder)
{
    if (IsWritableFolder(programFolder))
        return {programFolder, false};
    if (dataFolder.empty())
        return {};
    FillFromDelivered(programFolder, dataFolder);
    if (IsWritableFolder(dataFolder))
        return {dataFolder, true};
    return {};
}

std::string WorkingFolder()
{
    if (Current().empty()) {
        std::error_code ec;
        return fs::current_path(ec).string();
    }
    return Current();
}

void SetWorkingFolder(const std::string& path)
{
    Current() = path;
}

} // namespace shell
