// Every reader of a file the user names or the working folder holds, given a named pipe, a folder
// or an empty file under that file's name: each ends within a second with what it says of a file
// it cannot use. Each read runs in a child process, which is ended when it waits longer.

#include "cores/CoreList.h"
#include "flyback/SavedDesign.h"
#include "pfc_tool/calc/ProjectFile.h"
#include "platform/common/MessageSink.h"
#include "platform/panels/Panels.h"
#include "scripting/FormulaEngine.h"
#include "scripting/FormulaSet.h"
#include "settings/SettingsFile.h"

#include "TempFolder.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// What `read` returned, or "hung" when it had not ended a second after it started, or "crashed".
std::string InChild(const std::function<std::string()>& read)
{
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        const std::string said = read();
        const ssize_t n = ::write(out[1], said.data(), said.size());
        ::_exit(n == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(out[1]);
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    bool ended = false;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{out[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buf[512];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n > 0)
            said.append(buf, static_cast<std::size_t>(n));
        ended = n <= 0;
    }
    ::close(out[0]);
    if (!ended)
        ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!ended)
        return "hung";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : "crashed";
}

std::string Said(const RecordingSink& sink)
{
    std::string out;
    for (const Message& m : sink.messages)
        out += " | " + m.text;
    return out;
}

struct Reader {
    const char* what;
    const char* file;  // its name in the working folder
    std::function<std::string(const std::string& file)> read;
    // What it does with a named pipe or a folder under that name, and with an empty file.
    std::string refused;
    std::string empty;
};

std::string EndMarkerWarning(const char* warning)
{
    return std::string(" | ") + warning;
}

TEST(NonRegularFiles, EveryReaderRefusesWhatIsNoRegularFileAtOnce)
{
    ASSERT_EQ(panels::InitRuntime(), panels::kNoError);
    const char* kFormulaWarning =
        "公式文本内未发现结束符号'#'，程序自动在末尾加入了结束符,请重新计算结果!";
    const char* kLayoutWarning = "界面文本内未发现结束符, 程序自动在最后写入了结束符 '#' !";
    const std::string openError = " | 无法以读写方式打开文件“CCM反激变换器 cfg.txt”，操作未进行。";
    const Reader readers[] = {
        {"design report", "r.xls",
         [](const std::string& f) { return flyback::ReportReadMessage(flyback::ReadReport(f), f); },
         "错误：无法读取文件“r.xls”，没有打开。",
         "错误：文件“r.xls”不是Excel 97-2003工作簿(.xls)，没有打开。"},
        {"core list", "CoreList.xls",
         [](const std::string& f) {
             RecordingSink sink;
             const std::size_t rows = cores::LoadShape(0, sink, f).rowCount();
             return std::to_string(rows) + Said(sink);
         },
         "0 | 错误:没有找到磁芯数据表!", "0 | 错误:没有找到磁芯数据表!"},
        {"formula file", "CCM反激变换器 cfg.txt",
         [](const std::string& f) {
             RecordingSink sink;
             CFormulaEngine engine;
             const bool ran = engine.RunFormulaFile(f, {}, sink);
             return std::to_string(ran) + Said(sink);
         },
         "0" + openError, "1" + EndMarkerWarning(kFormulaWarning)},
        {"formula source", "CCM反激变换器 cfg.txt",
         [](const std::string& f) {
             RecordingSink sink;
             const formula::FormulaSource source = formula::ChooseFormulaSource(f, sink);
             return std::to_string(static_cast<int>(source)) + Said(sink);
         },
         "2" + openError, "1"},
        {"layout file", "Flyback Interface.txt",
         [](const std::string& f) {
             RecordingSink sink;
             CFormulaEngine engine;
             const bool applied = engine.ApplyLayoutFile(f, 3, [](int, const std::string&) {}, sink);
             return std::to_string(applied) + Said(sink);
         },
         "0 | 无法以读写方式打开文件“Flyback Interface.txt”，操作未进行。",
         "0" + EndMarkerWarning(kLayoutWarning)},
        {"settings", settings::kFileName,
         [](const std::string&) {
             // Created, writable, a byte written, the byte read back.
             std::string out = std::to_string(settings::Ensure());
             out += std::to_string(settings::CanWrite());
             out += std::to_string(settings::WriteByte(0, '@'));
             return out + std::to_string(settings::ReadByte(0));
         },
         "0000", "11164"},
        {"project load", "boost.ini",
         [](const std::string& f) { return std::to_string(pfc::loadProjectFile(f).has_value()); },
         "0", "1"},
        {"project save", "boost.ini",
         [](const std::string& f) { return std::to_string(pfc::saveProjectFile(f, {})); }, "0", "1"},
        {"panel definition", "Corvane.uir",
         [](const std::string& f) {
             return std::to_string(panels::LoadPanel(0, std::filesystem::absolute(f).string(), 18));
         },
         std::to_string(panels::kErrFileNotFound), std::to_string(panels::kErrBadDefinition)},
    };
    for (const Reader& r : readers) {
        for (const char* kind : {"pipe", "folder", "empty"}) {
            SCOPED_TRACE(std::string(r.what) + ", " + kind);
            TempFolder dir;
            const std::string k = kind;
            if (k == "pipe")
                ASSERT_EQ(::mkfifo(r.file, 0644), 0);
            else if (k == "folder")
                std::filesystem::create_directory(r.file);
            else
                std::ofstream(r.file).close();
            EXPECT_EQ(InChild([&] { return r.read(r.file); }), k == "empty" ? r.empty : r.refused);
            if (k == "pipe") {  // still a pipe: nothing replaced it
                EXPECT_TRUE(std::filesystem::is_fifo(r.file));
            }
        }
    }
}

} // namespace
