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

// A file that can be read but not written: every reader sees its bytes, every write fails and
// leaves it as it was (also for the super-user, who could open it for writing).
TEST(SettingsFile, AReadOnlyFileIsReadAndNeverWritten)
{
    TempFolder dir;
    const std::string bytes = std::string("@0\0" "1\0\0" "3" "14&", 10);
    std::ofstream(settings::kFileName, std::ios::binary) << bytes;
    std::filesystem::permissions(settings::kFileName, std::filesystem::perms::owner_read);
    EXPECT_TRUE(settings::Ensure());
    EXPECT_FALSE(settings::CanWrite());
    EXPECT_EQ(settings::ReadByte(settings::kWelcomeDone), '@');
    EXPECT_EQ(settings::ReadBytes(1, 3), std::string("0\0" "1", 3));
    EXPECT_EQ(settings::ReadFontFace(), "宋体");
    EXPECT_EQ(settings::ReadFontSize(), 14);
    EXPECT_FALSE(settings::WriteByte(settings::kWelcomeDone, 'x'));
    EXPECT_FALSE(settings::WriteFontSize(100));
    EXPECT_EQ(fileBytes(), bytes);

    std::filesystem::permissions(settings::kFileName, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_TRUE(settings::CanWrite());
    EXPECT_TRUE(settings::WriteByte(settings::kWelcomeDone, 'x'));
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
