// Splitting paths into drive, directory and file name.

#include "platform/panels/Panels.h"

#include <string>

namespace panels {

// The three parts joined in order give the path back: "C:\a\b.txt" becomes "C:", "\a\" and
// "b.txt".
void SplitPath(const std::string& path, std::string& drive, std::string& directory,
               std::string& fileName)
{
    drive.clear();
    directory.clear();
    fileName.clear();
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':' &&
        ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
        drive = rest.substr(0, 2);
        rest = rest.substr(2);
    }
    // Both slashes count as separators, and the last one stays with the directory, so "a/b/" has
    // an empty file name.
    const std::size_t cut = rest.find_last_of("/\\");
    if (cut == std::string::npos) {
        fileName = rest;
    } else {
        directory = rest.substr(0, cut + 1);
        fileName = rest.substr(cut + 1);
    }
}

} // namespace panels
