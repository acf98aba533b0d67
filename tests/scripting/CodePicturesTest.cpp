// The reference pictures the editor page opens are delivered in the Code folder beside the
// program, as JPEG files under the names the page asks for.

#include "scripting/EditorFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

TEST(CodePictures, EveryPictureTheEditorOpensIsADeliveredJpeg)
{
    std::set<std::string> wanted;
    for (const auto& e : scripting::kFormulaEntries)
        wanted.insert(e.picture);
    for (const auto& e : scripting::kLayoutEntries)
        wanted.insert(e.picture);
    EXPECT_EQ(wanted, std::set<std::string>(scripting::kReferencePictures.begin(),
                                            scripting::kReferencePictures.end()));
    for (const std::string& name : wanted) {
        const std::string path = scripting::PicturePath(VOLCREST_PROGRAM_DIR, name.c_str());
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        char magic[3] = {};
        in.read(magic, 3);
        EXPECT_EQ(std::string(magic, 3), "\xFF\xD8\xFF") << path;  // a JPEG's start of image
        EXPECT_GT(std::filesystem::file_size(path), 20000u) << path << " is drawn, not a placeholder";
    }
}

} // namespace
