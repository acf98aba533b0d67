/*
 * Splits a table of paths with panels::SplitPath and checks drive, directory and file name, which
 * joined again give the path.
 */
#include "platform/panels/Panels.h"

#include <gtest/gtest.h>

#include <string>

TEST(SplitPath, DriveDirectoryAndFileName)
{
    struct Case {
        std::string path, drive, dir, file;
    };
    // The directory keeps its closing separator, and a drive is a letter with a colon, so "1:x" is
    // all file name.
    const Case cases[] = {
        {"/home/eng/projects/boost.ini", "", "/home/eng/projects/", "boost.ini"},
        {"boost.ini", "", "", "boost.ini"},
        {"C:\\designs\\pfc\\boost.ini", "C:", "\\designs\\pfc\\", "boost.ini"},
        {"d:boost.txt", "d:", "", "boost.txt"},
        {"/tmp/dir/", "", "/tmp/dir/", ""},
        {"/boost", "", "/", "boost"},
        {"rel/a.b.ini", "", "rel/", "a.b.ini"},
        {"", "", "", ""},
        {"1:x", "", "", "1:x"},
    };
    for (const Case& c : cases) {
        // Each part starts as "?" so an output left unwritten shows.
        std::string drive = "?", dir = "?", file = "?";
        panels::SplitPath(c.path, drive, dir, file);
        EXPECT_EQ(drive, c.drive) << c.path;
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(file, c.file) << c.path;
    }
}
