/*
 * Builds the path of the separate PFC program and the message naming it.
 */
#include "chips/SchemeList.h"

namespace chips {

std::string CorvanePath(const std::string& programFile)
{
    const auto slash = programFile.rfind('/');
    // "/opt/app" gives "/opt/Corvane/Corvane"; a bare "app" gives "./Corvane/Corvane".
    const std::string folder = slash == std::string::npos ? std::string("./") : programFile.substr(0, slash + 1);
    return folder + "Corvane/Corvane";
}

std::string CorvaneMissingText(const std::string& path)
{
    return "没有找到功率因数校正设计程序Corvane，它应在:\n" + path;
}

} // namespace chips
