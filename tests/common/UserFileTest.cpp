// Opening a user-named file: every kind of file that is no regular file is refused at once, and a
// regular one is read up to the reader's limit.

#include "platform/common/UserFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using userfile::Failure;

TEST(UserFile, OnlyRegularFilesOpenAndNothingWaits)
{
    TempFolder dir;
    std::ofstream("file.txt") << "0123456789";
    std::ofstream("empty.txt").close();
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    std::filesystem::create_directory("folder");
    const struct {
        const char* path;
        int flags;
        Failure failure;
    } cases[] = {
        {"file.txt", O_RDONLY, Failure::None},
        {"file.txt", O_RDWR, Failure::None},
        {"empty.txt", O_RDONLY, Failure::None},
        {"new.txt", O_RDWR | O_CREAT, Failure::None},
        {"missing.txt", O_RDONLY, Failure::CannotOpen},
        {"pipe", O_RDONLY, Failure::NotAFile},       // would wait for a writer
        {"pipe", O_RDWR, Failure::NotAFile},         // would wait in its first read
        {"pipe", O_WRONLY, Failure::NotAFile},       // would wait for a reader
        {"folder", O_RDONLY, Failure::NotAFile},
        {"folder", O_RDWR | O_CREAT, Failure::NotAFile},
        {"/dev/null", O_RDONLY, Failure::NotAFile},
    };
    for (const auto& c : cases) {
        Failure why = Failure::ReadError;
        const int fd = userfile::Open(c.path, c.flags, &why);
        EXPECT_EQ(why, c.failure) << c.path << " " << c.flags;
        EXPECT_EQ(fd >= 0, c.failure == Failure::None) << c.path;
        if (fd >= 0) {
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << c.path;  // blocks as files do
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << c.path;
            ::close(fd);
        }
    }
    EXPECT_TRUE(std::filesystem::is_regular_file("new.txt"));
}

TEST(UserFile, WholeFilesUpToTheReadersLimit)
{
    TempFolder dir;
    std::ofstream("file.txt") << "0123456789";
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    const struct {
        const char* path;
        std::size_t max;
        Failure failure;
        std::string bytes;
    } cases[] = {
        {"file.txt", 10, Failure::None, "0123456789"},
        {"file.txt", 9, Failure::TooLarge, ""},
        {"file.txt", 0, Failure::TooLarge, ""},
        {"pipe", 100, Failure::NotAFile, ""},
        {"missing", 100, Failure::CannotOpen, ""},
    };
    for (const auto& c : cases) {
        std::string bytes = "old";
        EXPECT_EQ(userfile::ReadAll(c.path, c.max, bytes), c.failure) << c.path << " " << c.max;
        EXPECT_EQ(bytes, c.bytes) << c.path << " " << c.max;
    }
}

TEST(UserFile, StreamsForWritingTruncateOnlyRegularFiles)
{
    TempFolder dir;
    std::ofstream("file.txt") << "0123456789";
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    // A pipe with a reader at its other end opens for writing at once, and is refused all the same.
    const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Failure why = Failure::None;
    EXPECT_EQ(userfile::OpenStream("pipe", "w", &why), nullptr);
    EXPECT_EQ(why, Failure::NotAFile);
    ::close(reader);
    EXPECT_EQ(userfile::OpenStream("pipe", "w", &why), nullptr);  // no reader: refused as well
    EXPECT_EQ(userfile::OpenStream("pipe", "r", &why), nullptr);

    std::FILE* f = userfile::OpenStream("file.txt", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("ab", f);
    std::fclose(f);
    std::string bytes;
    EXPECT_EQ(userfile::ReadAll("file.txt", 100, bytes), Failure::None);
    EXPECT_EQ(bytes, "ab");
    f = userfile::OpenStream("new.txt", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(std::filesystem::is_regular_file("new.txt"));
}

TEST(UserFile, NobodyMayWriteGoesByThePermissions)
{
    TempFolder dir;
    std::ofstream("file.txt") << "x";
    const int fd = ::open("file.txt", O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(userfile::NobodyMayWrite(fd));
    ::fchmod(fd, 0444);
    EXPECT_TRUE(userfile::NobodyMayWrite(fd));
    ::fchmod(fd, 0464);
    EXPECT_FALSE(userfile::NobodyMayWrite(fd));
    ::close(fd);
}

} // namespace
