#pragma once
// Points the per-user folders (settings, caches, data, state) at a private temporary folder that
// goes away with the object. The test programs and the gallery programs make one before anything
// else runs, so nothing they do (Qt's file dialog keeps its history in ~/.config/QtProject.conf,
// fonts and pictures leave caches) ever lands in the home folder of whoever runs them.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class PrivateUserFolders {
public:
    PrivateUserFolders()
    {
        std::error_code ec;
        std::string tmpl = (std::filesystem::temp_directory_path(ec) / "volcrest-home-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            return;
        root_ = tmpl;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
            const std::filesystem::path dir = root_ / name;
            std::filesystem::create_directory(dir, ec);
            ::setenv(name, dir.c_str(), 1);
        }
        // Whatever ignores the XDG folders and writes below $HOME directly lands here as well.
        const std::filesystem::path home = root_ / "home";
        std::filesystem::create_directory(home, ec);
        ::setenv("HOME", home.c_str(), 1);
    }
    ~PrivateUserFolders()
    {
        std::error_code ec;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ec);
    }
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

private:
    std::filesystem::path root_;
};
