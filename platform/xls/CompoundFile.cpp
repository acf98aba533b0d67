// Compound file reading and writing.
//
// Layout: a 512-byte header, then sectors of 512 (version 3) or 4096 (version 4) bytes. The FAT
// links the sectors of each stream; the sectors holding the FAT are listed by the first 109
// entries of the header and then by a chain of DIFAT sectors. Streams shorter than the cut-off
// (4096 bytes) live in 64-byte mini sectors inside the root entry's stream, linked by the
// mini FAT.
#include "platform/xls/CompoundFile.h"

#include <algorithm>
#include <cstring>

namespace xls::cfb {
namespace {

constexpr std::uint32_t kFree = 0xFFFFFFFFu;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kFatSect = 0xFFFFFFFDu;
constexpr std::uint32_t kDifSect = 0xFFFFFFFCu;
constexpr std::uint32_t kMaxRegSect = 0xFFFFFFFAu;
constexpr std::uint32_t kNoStream = 0xFFFFFFFFu;
constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kHeaderSize = 512;
constexpr std::uint32_t kMiniCutoff = 4096;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

class Reader {
public:
    Reader(const std::uint8_t* file, std::size_t size, std::string& error)
        : file_(file), size_(size), error_(error) {}

    Problem problem() const { return problem_; }

    bool open()
    {
        if (size_ < kHeaderSize)
            return fail("file shorter than a compound file header",
                        size_ >= sizeof kSignature && std::memcmp(file_, kSignature, sizeof kSignature) == 0
                            ? Problem::Truncated
                            : Problem::NotCompound);
        if (std::memcmp(file_, kSignature, sizeof kSignature) != 0)
            return fail("not a compound file (signature)", Problem::NotCompound);
        const std::uint16_t major = U16(file_ + 26);
        const std::uint16_t shift = U16(file_ + 30);
        const std::uint16_t miniShift = U16(file_ + 32);
        if (shift != 9 && shift != 12)
            return fail("unsupported sector size");
        if (miniShift != 6)
            return fail("unsupported mini sector size");
        major3_ = major != 4;
        sector_ = std::size_t{1} << shift;
        // Sectors that start inside the file; a short last sector is read as far as it goes.
        sectorCount_ = (size_ - kHeaderSize + sector_ - 1) / sector_;
        if (sector_ == 4096 && size_ < 4096)
            return fail("file shorter than its header sector", Problem::Truncated);
        if (sector_ == 4096)
            sectorCount_ = (size_ - 4096 + sector_ - 1) / sector_;
        firstDir_ = U32(file_ + 48);
        miniCutoff_ = U32(file_ + 56);
        firstMiniFat_ = U32(file_ + 60);
        const std::uint32_t fatCount = U32(file_ + 44);
        const std::uint32_t firstDifat = U32(file_ + 68);
        if (fatCount > sectorCount_)
            return fail("more FAT sectors than the file holds");
        return readFat(fatCount, firstDifat) && readDirectory();
    }

    bool stream(const std::string& name, std::vector<std::uint8_t>& out)
    {
        const Entry* found = nullptr;
        for (const Entry& e : entries_) {
            if (e.type == 2 && SameName(e.name, name)) {
                found = &e;
                break;
            }
        }
        if (!found)
            return fail("no " + name + " stream", Problem::NoStream);
        if (found->size < miniCutoff_)
            return readMini(found->start, found->size, out);
        return readChain(fat_, found->start, found->size, out);
    }

private:
    struct Entry {
        std::u16string name;
        std::uint8_t type = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    bool fail(const std::string& why, Problem problem = Problem::Damaged)
    {
        error_ = why;
        problem_ = problem;
        return false;
    }

    // Offset of a sector in the file; sectors start after the header sector.
    std::size_t offset(std::uint32_t sect) const { return sector_ * (static_cast<std::size_t>(sect) + 1); }

    // Copies one sector, zero-filling what lies past the end of the file.
    bool copySector(std::uint32_t sect, std::uint8_t* dst) const
    {
        if (sect >= sectorCount_)
            return false;
        const std::size_t off = offset(sect);
        const std::size_t n = std::min(sector_, size_ - off);
        std::memcpy(dst, file_ + off, n);
        std::memset(dst + n, 0, sector_ - n);
        return true;
    }

    bool readFat(std::uint32_t fatCount, std::uint32_t firstDifat)
    {
        std::vector<std::uint32_t> fatSectors;
        for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i) {
            const std::uint32_t s = U32(file_ + 76 + 4 * i);
            if (s > kMaxRegSect)
                break;
            fatSectors.push_back(s);
        }
        std::vector<std::uint8_t> buf(sector_);
        const std::size_t perDifat = sector_ / 4 - 1;
        std::uint32_t difat = firstDifat;
        std::size_t hops = 0;
        while (fatSectors.size() < fatCount && difat <= kMaxRegSect) {
            if (++hops > sectorCount_)
                return fail("DIFAT chain loops");
            if (!copySector(difat, buf.data()))
                return fail("DIFAT sector outside the file", Problem::Truncated);
            for (std::size_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i) {
                const std::uint32_t s = U32(buf.data() + 4 * i);
                if (s > kMaxRegSect)
                    continue;
                fatSectors.push_back(s);
            }
            difat = U32(buf.data() + 4 * perDifat);
        }
        if (fatSectors.empty())
            return fail("no FAT sectors");
        const std::size_t perSector = sector_ / 4;
        fat_.resize(fatSectors.size() * perSector);
        for (std::size_t k = 0; k < fatSectors.size(); ++k) {
            if (!copySector(fatSectors[k], buf.data()))
                return fail("FAT sector outside the file", Problem::Truncated);
            for (std::size_t i = 0; i < perSector; ++i)
                fat_[k * perSector + i] = U32(buf.data() + 4 * i);
        }
        return true;
    }

    // Follows a chain and copies `want` bytes (all of the chain when want is unbounded).
    bool readChain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t want,
                   std::vector<std::uint8_t>& out, bool wholeChain = false)
    {
        out.clear();
        if (!wholeChain && want > size_)
            return fail("stream larger than the file", Problem::Truncated);
        if (!wholeChain)
            out.reserve(static_cast<std::size_t>(want));
        std::vector<std::uint8_t> buf(sector_);
        std::vector<bool> seen(table.size(), false);
        std::uint32_t s = start;
        while (wholeChain || out.size() < want) {
            if (s == kEndOfChain && wholeChain)
                break;
            if (s > kMaxRegSect || s >= table.size())
                return fail("sector chain leaves the file");
            if (seen[s])
                return fail("sector chain loops");
            seen[s] = true;
            if (!copySector(s, buf.data()))
                return fail("sector outside the file", Problem::Truncated);
            const std::size_t n = wholeChain ? sector_
                                             : static_cast<std::size_t>(std::min<std::uint64_t>(sector_, want - out.size()));
            out.insert(out.end(), buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n));
            s = table[s];
        }
        return true;
    }

    bool readDirectory()
    {
        std::vector<std::uint8_t> dir;
        if (!readChain(fat_, firstDir_, 0, dir, true))
            return fail("directory: " + error_, problem_);
        for (std::size_t off = 0; off + 128 <= dir.size(); off += 128) {
            const std::uint8_t* p = dir.data() + off;
            Entry e;
            const std::size_t nameBytes = std::min<std::size_t>(U16(p + 64), 64);
            for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
                const char16_t c = static_cast<char16_t>(U16(p + i));
                if (c == 0)
                    break;
                e.name.push_back(c);
            }
            e.type = p[66];
            e.start = U32(p + 116);
            e.size = U32(p + 120);
            if (!major3_)
                e.size |= static_cast<std::uint64_t>(U32(p + 124)) << 32;
            entries_.push_back(std::move(e));
        }
        if (entries_.empty() || entries_[0].type != 5)
            return fail("directory has no root entry");
        return true;
    }

    bool readMini(std::uint32_t start, std::uint64_t want, std::vector<std::uint8_t>& out)
    {
        // The mini FAT and the mini stream (the root entry's stream) are read once.
        if (!miniLoaded_) {
            std::vector<std::uint8_t> raw;
            if (firstMiniFat_ != kEndOfChain && firstMiniFat_ != kFree) {
                if (!readChain(fat_, firstMiniFat_, 0, raw, true))
                    return fail("mini FAT: " + error_, problem_);
            }
            miniFat_.resize(raw.size() / 4);
            for (std::size_t i = 0; i < miniFat_.size(); ++i)
                miniFat_[i] = U32(raw.data() + 4 * i);
            const Entry& root = entries_[0];
            if (root.start != kEndOfChain && root.size > 0) {
                if (!readChain(fat_, root.start, root.size, ministream_))
                    return fail("mini stream: " + error_, problem_);
            }
            miniLoaded_ = true;
        }
        out.clear();
        if (want > ministream_.size())
            return fail("stream larger than the mini stream");
        out.reserve(static_cast<std::size_t>(want));
        std::vector<bool> seen(miniFat_.size(), false);
        std::uint32_t s = start;
        while (out.size() < want) {
            if (s >= miniFat_.size())
                return fail("mini sector chain leaves the mini stream");
            if (seen[s])
                return fail("mini sector chain loops");
            seen[s] = true;
            const std::size_t off = static_cast<std::size_t>(s) * 64;
            if (off >= ministream_.size())
                return fail("mini sector outside the mini stream");
            const std::size_t n = std::min<std::size_t>({64, static_cast<std::size_t>(want) - out.size(),
                                                         ministream_.size() - off});
            out.insert(out.end(), ministream_.begin() + static_cast<std::ptrdiff_t>(off),
                       ministream_.begin() + static_cast<std::ptrdiff_t>(off + n));
            s = miniFat_[s];
        }
        return true;
    }

    static bool SameName(const std::u16string& a, const std::string& b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char16_t x = a[i];
            char16_t y = static_cast<unsigned char>(b[i]);
            if (x >= u'A' && x <= u'Z')
                x = static_cast<char16_t>(x - u'A' + u'a');
            if (y >= u'A' && y <= u'Z')
                y = static_cast<char16_t>(y - u'A' + u'a');
            if (x != y)
                return false;
        }
        return true;
    }

    const std::uint8_t* file_;
    std::size_t size_;
    std::string& error_;
    Problem problem_ = Problem::None;
    bool major3_ = true;
    std::size_t sector_ = 512;
    std::size_t sectorCount_ = 0;
    std::uint32_t firstDir_ = 0;
    std::uint32_t miniCutoff_ = kMiniCutoff;
    std::uint32_t firstMiniFat_ = kEndOfChain;
    std::vector<std::uint32_t> fat_;
    std::vector<Entry> entries_;
    bool miniLoaded_ = false;
    std::vector<std::uint32_t> miniFat_;
    std::vector<std::uint8_t> ministream_;
};

void Put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One 128-byte directory entry.
void PutEntry(std::uint8_t* p, const std::u16string& name, std::uint8_t type, std::uint32_t child,
              std::uint32_t start, std::uint32_t size)
{
    std::memset(p, 0, 128);
    for (std::size_t i = 0; i < name.size() && i < 31; ++i)
        Put16(p + 2 * i, name[i]);
    Put16(p + 64, name.empty() ? 0 : static_cast<std::uint32_t>(2 * (std::min<std::size_t>(name.size(), 31) + 1)));
    p[66] = type;
    p[67] = 1;  // black
    Put32(p + 68, kNoStream);
    Put32(p + 72, kNoStream);
    Put32(p + 76, child);
    Put32(p + 116, start);
    Put32(p + 120, size);
}

}  // namespace

bool ReadStream(const std::uint8_t* file, std::size_t size, const std::string& name,
                std::vector<std::uint8_t>& out, std::string& error, Problem* problem)
{
    Reader r(file, size, error);
    const bool ok = r.open() && r.stream(name, out);
    if (problem)
        *problem = r.problem();
    return ok;
}

std::vector<std::uint8_t> WriteSingleStream(const std::string& name, const std::vector<std::uint8_t>& stream)
{
    constexpr std::size_t kSector = 512;
    constexpr std::size_t kPerFat = kSector / 4;
    constexpr std::size_t kPerDifat = kPerFat - 1;
    const std::size_t streamSize = std::max<std::size_t>(stream.size(), kMiniCutoff);
    const std::size_t dataSectors = (streamSize + kSector - 1) / kSector;
    const std::size_t dirSectors = 1;
    // FAT and DIFAT sectors describe themselves too: grow until the counts settle.
    std::size_t fatSectors = 1, difatSectors = 0;
    for (;;) {
        const std::size_t total = dataSectors + dirSectors + fatSectors + difatSectors;
        const std::size_t needFat = (total + kPerFat - 1) / kPerFat;
        const std::size_t needDifat = needFat > 109 ? (needFat - 109 + kPerDifat - 1) / kPerDifat : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const std::size_t total = dataSectors + dirSectors + fatSectors + difatSectors;
    const std::uint32_t dirStart = static_cast<std::uint32_t>(dataSectors);
    const std::uint32_t fatStart = dirStart + static_cast<std::uint32_t>(dirSectors);
    const std::uint32_t difatStart = fatStart + static_cast<std::uint32_t>(fatSectors);

    std::vector<std::uint8_t> out(kHeaderSize + total * kSector, 0);
    std::uint8_t* h = out.data();
    std::memcpy(h, kSignature, sizeof kSignature);
    Put16(h + 24, 0x003E);
    Put16(h + 26, 0x0003);
    Put16(h + 28, 0xFFFE);
    Put16(h + 30, 9);
    Put16(h + 32, 6);
    Put32(h + 44, static_cast<std::uint32_t>(fatSectors));
    Put32(h + 48, dirStart);
    Put32(h + 56, kMiniCutoff);
    Put32(h + 60, kEndOfChain);
    Put32(h + 64, 0);
    Put32(h + 68, difatSectors ? difatStart : kEndOfChain);
    Put32(h + 72, static_cast<std::uint32_t>(difatSectors));
    for (std::size_t i = 0; i < 109; ++i)
        Put32(h + 76 + 4 * i, i < fatSectors ? fatStart + static_cast<std::uint32_t>(i) : kFree);

    auto sectorAt = [&](std::size_t s) { return out.data() + kHeaderSize + s * kSector; };
    std::copy(stream.begin(), stream.end(), sectorAt(0));

    std::uint8_t* dir = sectorAt(dirStart);
    PutEntry(dir, u"Root Entry", 5, 1, kEndOfChain, 0);
    std::u16string wname(name.begin(), name.end());
    PutEntry(dir + 128, wname, 2, kNoStream, 0, static_cast<std::uint32_t>(streamSize));
    for (int i = 2; i < 4; ++i) {
        PutEntry(dir + 128 * i, u"", 0, kNoStream, 0, 0);
        dir[128 * i + 67] = 0;
    }

    std::vector<std::uint32_t> fat(fatSectors * kPerFat, kFree);
    for (std::size_t s = 0; s < dataSectors; ++s)
        fat[s] = s + 1 < dataSectors ? static_cast<std::uint32_t>(s + 1) : kEndOfChain;
    fat[dirStart] = kEndOfChain;
    for (std::size_t i = 0; i < fatSectors; ++i)
        fat[fatStart + i] = kFatSect;
    for (std::size_t i = 0; i < difatSectors; ++i)
        fat[difatStart + i] = kDifSect;
    for (std::size_t i = 0; i < fat.size(); ++i)
        Put32(sectorAt(fatStart + i / kPerFat) + 4 * (i % kPerFat), fat[i]);

    for (std::size_t d = 0; d < difatSectors; ++d) {
        std::uint8_t* p = sectorAt(difatStart + d);
        for (std::size_t i = 0; i < kPerDifat; ++i) {
            const std::size_t k = 109 + d * kPerDifat + i;
            Put32(p + 4 * i, k < fatSectors ? fatStart + static_cast<std::uint32_t>(k) : kFree);
        }
        Put32(p + 4 * kPerDifat, d + 1 < difatSectors ? difatStart + static_cast<std::uint32_t>(d + 1) : kEndOfChain);
    }
    return out;
}

}  // namespace xls::cfb
