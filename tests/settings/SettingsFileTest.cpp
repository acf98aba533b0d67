#include "settings/SettingsFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string fileBytes()
{
    std::ifstream in(settings::kFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SettingsFile, MissingBytesReadAsZeroAndWritesExtendWithZeros)
{
    TempFolder dir;
    EXPECT_EQ(settings::ReadByte(settings::kWelcomeDone), '\0');
    ASSERT_TRUE(std::filesystem::exists(settings::kFileName)); // opening creates it
    EXPECT_EQ(std::filesystem::file_size(settings::kFileName), 0u);

    ASSERT_TRUE(settings::WriteByte(settings::kSchematicVariant, '1'));
    EXPECT_EQ(fileBytes(), std::string("\0\0\0\0\0" "1", 6));
    EXPECT_EQ(settings::ReadByte(5), '1');
    EXPECT_EQ(settings::ReadByte(6), '\0');

    ASSERT_TRUE(settings::WriteByte(0, '@'));
    EXPECT_EQ(fileBytes(), std::string("@\0\0\0\0" "1", 6)); // never truncated
}

TEST(SettingsFile, EnsureSeedsTheBackgroundsOfANewFileOnly)
{
    TempFolder dir;
    ASSERT_TRUE(settings::Ensure());
    const std::string seeded = std::string(10, '\0') + "000";
    EXPECT_EQ(fileBytes(), seeded);
    EXPECT_EQ(settings::ReadByte(settings::kWelcomeDone), '\0');  // the rest reads as "not set"
    EXPECT_EQ(settings::ReadByte(settings::kCorePickerCaller), '\0');

    // An existing file, empty or not, is kept as it is.
    ASSERT_TRUE(settings::WriteByte(settings::kRccBackground, '1'));
    ASSERT_TRUE(settings::Ensure());
    EXPECT_EQ(fileBytes(), std::string(10, '\0') + "010");
    std::ofstream(settings::kFileName, std::ios::trunc).close();
    ASSERT_TRUE(settings::Ensure());
    EXPECT_EQ(fileBytes(), "");
}

TEST(SettingsFile, FontSizeDigitsAndPadding)
{
    TempFolder dir;
    EXPECT_EQ(settings::ReadFontSize(), 0);
    ASSERT_TRUE(settings::WriteFontSize(11));
    EXPECT_EQ(settings::ReadBytes(7, 3), "11&");
    EXPECT_EQ(settings::ReadFontSize(), 11);
    ASSERT_TRUE(settings::WriteFontSize(200));
    EXPECT_EQ(settings::ReadBytes(7, 3), "200");
    ASSERT_TRUE(settings::WriteBytes(7, "1&&"));
    EXPECT_EQ(settings::ReadFontSize(), 1);
    ASSERT_TRUE(settings::WriteBytes(7, "&&&"));
    EXPECT_EQ(settings::ReadFontSize(), 0);
    ASSERT_TRUE(settings::WriteBytes(7, "1&4"));
    EXPECT_EQ(settings::ReadFontSize(), 1); // the first non-digit ends the number
    ASSERT_TRUE(settings::WriteBytes(7, "&12"));
    EXPECT_EQ(settings::ReadFontSize(), 0);
    ASSERT_TRUE(settings::WriteBytes(7, " 12"));
    EXPECT_EQ(settings::ReadFontSize(), 0); // a blank is no digit either

    // Shorter sizes overwrite the digits of a longer one with '&'.
    ASSERT_TRUE(settings::WriteFontSize(200));
    ASSERT_TRUE(settings::WriteFontSize(5));
    EXPECT_EQ(settings::ReadBytes(7, 3), "5&&");
    ASSERT_TRUE(settings::WriteFontSize(99));
    EXPECT_EQ(settings::ReadBytes(7, 3), "99&");
    EXPECT_EQ(settings::ReadFontSize(), 99);
    EXPECT_EQ(fileBytes().size(), 10u); // bytes 7 to 9 only
}

TEST(SettingsFile, FaceByIndexOtherwiseDefault)
{
    TempFolder dir;
    EXPECT_EQ(settings::ReadFontFace(), "");
    settings::WriteByte(6, '3');
    EXPECT_EQ(settings::ReadFontFace(), "宋体");
    settings::WriteByte(6, '0');
    EXPECT_EQ(settings::ReadFontFace(), "黑体");
    settings::WriteByte(6, '7');
    EXPECT_EQ(settings::ReadFontFace(), "");
}

} // namespace
