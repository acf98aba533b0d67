#pragma once
// The file name a save dialog hands back: a name typed without an extension gets the extension of
// the filter the user chose, so that the file shows under that filter when it is opened again.
//
// A filter entry is "Description (*.a *.b)" or just "*.a *.b"; its first pattern "*.ext" whose
// extension has no wildcard gives the extension. An entry without one ("All files (*)") gives the
// fallback. A name that already has an extension, or an empty name, is left as it is; a name
// ending in a point gets the extension after that point.

#include <algorithm>
#include <string>
#include <string_view>

namespace files {

// The first "*.ext" extension of a filter entry, "" when it has none.
inline std::string FilterExtension(std::string_view filter)
{
    const auto open = filter.rfind('(');
    const auto close = filter.rfind(')');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
        filter = filter.substr(open + 1, close - open - 1);
    std::size_t at = 0;
    while (at < filter.size()) {
        const std::size_t end = std::min(filter.find(' ', at), filter.size());
        const std::string_view pattern = filter.substr(at, end - at);
        if (pattern.size() > 2 && pattern.substr(0, 2) == "*." &&
            pattern.substr(2).find_first_of("*?") == std::string_view::npos)
            return std::string(pattern.substr(2));
        at = end + 1;
    }
    return {};
}

inline std::string WithSaveExtension(const std::string& path, std::string_view chosenFilter,
                                     std::string_view fallbackExtension)
{
    const auto slash = path.find_last_of('/');
    const std::string_view name =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.empty())
        return path;
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos && dot + 1 < name.size())
        return path;  // it has an extension
    std::string extension = FilterExtension(chosenFilter);
    if (extension.empty())
        extension = std::string(fallbackExtension);
    if (extension.empty())
        return path;
    return (dot == name.size() - 1 && dot != std::string_view::npos ? path : path + '.') + extension;
}

} // namespace files
