#include "pfc_tool/calc/ProjectFile.h"

#include "platform/common/UserFile.h"
#include "platform/numeric/NumberColumn.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <sys/stat.h>

namespace pfc {

namespace {

int truncateToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace

ProjectArray readProjectText(std::string_view text, int* count)
{
    ProjectArray a{};
    const int n = num::ReadNumberColumn(text, a.data(), kProjectEntries);
    if (count)
        *count = n;
    return a;
}

std::string writeProjectText(const ProjectArray& a)
{
    return num::WriteNumberColumn(a.data(), static_cast<int>(a.size()));
}

ProjectArray projectFromDesign(const Design& d)
{
    ProjectArray a = d.project;
    const double carried[kProjectCarried - 7] = {
        d.Vin_min, d.Vin_max, d.line_freq, d.Vout, d.Pout, d.effic, d.pwm_freq, d.PFC, d.Tmax,
        d.Rparallele, d.single, d.trueL, d.Ron, d.Tf, d.Cd, d.Vf, d.Rd, d.truCin, d.truCout,
        d.Rlowmult, d.trueRupmult, d.zcd, d.actR, d.Rzcd, d.OVP, d.RHeff, d.RLeff, d.VAC, d.Po,
        static_cast<double>(d.load), static_cast<double>(d.top), d.C1, d.R1, d.C2};
    for (int i = 0; i < kProjectCarried - 7; ++i)
        a[i] = carried[i];
    for (int k = 0; k < 7; ++k)
        a[34 + k] = d.ant[k];
    return a;
}

void designFromProject(Design& d, const ProjectArray& a)
{
    double* carried[] = {
        &d.Vin_min, &d.Vin_max, &d.line_freq, &d.Vout, &d.Pout, &d.effic, &d.pwm_freq, &d.PFC,
        &d.Tmax, &d.Rparallele, &d.single, &d.trueL, &d.Ron, &d.Tf, &d.Cd, &d.Vf, &d.Rd,
        &d.truCin, &d.truCout, &d.Rlowmult, &d.trueRupmult, &d.zcd, &d.actR, &d.Rzcd, &d.OVP,
        &d.RHeff, &d.RLeff, &d.VAC, &d.Po};
    for (int i = 0; i < 29; ++i)
        *carried[i] = a[i];
    d.load = truncateToInt(a[29]);
    d.top = truncateToInt(a[30]);
    d.C1 = a[31];
    d.R1 = a[32];
    d.C2 = a[33];
    for (int k = 0; k < 7; ++k)
        d.ant[k] = a[34 + k];
    d.project = a;
}

bool saveProjectFile(const std::string& path, const ProjectArray& a)
{
    // A file that nobody may write is read-only, also for the super-user (who could open it).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    // A folder, a named pipe or a device is no project file, and is never waited for.
    std::FILE* fp = userfile::OpenStream(path, "w");
    if (!fp)
        return false;
    const std::string text = writeProjectText(a);
    const bool written = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
    const bool closed = std::fclose(fp) == 0;
    return written && closed;
}

std::optional<ProjectArray> loadProjectFile(const std::string& path)
{
    // Only a regular file is a project (a folder, a named pipe or a device is refused unread), and
    // a file that nobody may read cannot be opened, also for the super-user.
    std::FILE* fp = userfile::OpenStream(path, "r");
    if (!fp)
        return std::nullopt;
    struct stat st {};
    if (::fstat(::fileno(fp), &st) != 0 || (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0) {
        std::fclose(fp);
        return std::nullopt;
    }
    std::string text;
    char buf[4096];
    std::size_t got;
    // A project is a few kilobytes; more than a megabyte cannot hold anything of it past the
    // 100th number, so reading stops there.
    while ((got = std::fread(buf, 1, sizeof buf, fp)) > 0 && text.size() < (1u << 20))
        text.append(buf, got);
    const bool failed = std::ferror(fp) != 0;
    std::fclose(fp);
    if (failed)
        return std::nullopt;
    return readProjectText(text);
}

std::string fileNamePart(std::string_view path)
{
    const auto pos = path.find_last_of("/\\");
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

} // namespace pfc
