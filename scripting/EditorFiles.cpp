#include "scripting/EditorFiles.h"

#include <filesystem>

namespace scripting {

namespace {
template <std::size_t N>
const EditorEntry* Find(const std::array<EditorEntry, N>& entries, const std::string& text)
{
    for (const auto& e : entries)
        if (text == e.text)
            return &e;
    return nullptr;
}
} // namespace

const EditorEntry* FindFormulaEntry(const std::string& text)
{
    return Find(kFormulaEntries, text);
}

const EditorEntry* FindLayoutEntry(const std::string& text)
{
    return Find(kLayoutEntries, text);
}

std::string PicturePath(const std::string& folder, const char* picture)
{
    return (std::filesystem::path(folder) / kCodeFolder / picture).string();
}

} // namespace scripting
