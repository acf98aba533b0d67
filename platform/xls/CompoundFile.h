#pragma once
// The compound file container that holds a workbook's streams (sectors, FAT, directory).
// Internal to the codec; Xls.h is the public interface.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xls::cfb {

// What kind of fault made a read fail.
enum class Problem {
    None,
    NotCompound, // no compound file at all
    Truncated,   // the file ends before what it describes
    Damaged,     // sizes, chains or the directory make no sense
    NoStream,    // a sound compound file without the stream asked for
};

// Finds the stream of the given name (compared without regard to ASCII case) in a compound file
// held in memory and copies its bytes to `out`. Returns false, with `error` set, when the file is
// damaged (bad signature, chains that loop or leave the file, sizes beyond the file) or the
// stream is missing; `problem`, when given, says which kind of fault it was.
bool ReadStream(const std::uint8_t* file, std::size_t size, const std::string& name,
                std::vector<std::uint8_t>& out, std::string& error, Problem* problem = nullptr);

// A compound file (512-byte sectors) holding one stream of the given name in regular sectors.
// Streams shorter than 4096 bytes are padded with zero bytes up to 4096 so that the file needs no
// mini stream.
std::vector<std::uint8_t> WriteSingleStream(const std::string& name,
                                            const std::vector<std::uint8_t>& stream);

}  // namespace xls::cfb
