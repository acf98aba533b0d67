#pragma once
// A private temporary folder, made once per fuzzing process, that becomes the current folder:
// the engine reads its files by name from there.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline void EnterFuzzFolder()
{
    static bool entered = false;
    if (entered)
        return;
    // A memory file system keeps the file round trip of every input cheap.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "volcrest-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()) || ::chdir(tmpl.c_str()) != 0) {
        std::perror("fuzz folder");
        std::abort();
    }
    static const std::string folder = tmpl;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    entered = true;
}

inline void WriteInput(const char* name, const unsigned char* data, std::size_t size)
{
    std::remove(name); // a new file each time: rewriting one in place is slow on some disks
    std::FILE* f = std::fopen(name, "wb");
    if (!f)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}
