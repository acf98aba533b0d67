#pragma once
// Helpers of the designer window tests: a fresh current folder with the test driver installed,
// the formula and layout files written as bytes, and designers opened modeless as the main
// window opens them.

#include "TempFolder.h"
#include "designers/DesignerFrame.h"
#include "platform/ui/TestDriver.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace designertest {

inline void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every formula and layout file, as a first start leaves them after the user marked them '#'.
inline const std::vector<std::string>& AllFiles()
{
    static const std::vector<std::string> names = {
        "CCM反激变换器 cfg.txt", "DCM反激变换器 cfg.txt", "RCC cfg.txt", "正激变换器 cfg.txt",
        "推挽变换器 cfg.txt", "半桥变换器 cfg.txt", "全桥变换器 cfg.txt", "CCM Buck cfg.txt",
        "DCM Buck cfg.txt", "CCM Boost cfg.txt", "DCM Boost cfg.txt", "CCM Buck-Boost cfg.txt",
        "DCM Buck-Boost cfg.txt", "Flyback Interface.txt", "RCC Interface.txt",
        "Forward Interface.txt", "Push-Pull Interface.txt", "Half Bridge Interface.txt",
        "Full Bridge Interface.txt", "DC-DC Interface.txt"};
    return names;
}

// Opens a designer modeless, as the main window does, for tables of designers.
using Factory = std::function<CDesignerFrame*()>;
template <class Dlg>
Factory Make()
{
    return [] {
        auto* d = new Dlg;
        d->Create();
        return static_cast<CDesignerFrame*>(d);
    };
}

class DesignerWindowTest : public ::testing::Test {
protected:
    DesignerWindowTest()
    {
        for (const std::string& n : AllFiles())
            WriteFile(n, "#");
    }
    ~DesignerWindowTest() override
    {
        for (ui::Dialog* w : drv.Windows())
            if (!w->GetParent())
                w->DestroyWindow();
        ui::TestDriver::ProcessEvents();
    }

    // A designer opened modeless, as the main window opens it.
    template <class Dlg>
    Dlg& Open()
    {
        auto* dlg = new Dlg;
        dlg->Create();
        return *dlg;
    }

    // The texts of the messages shown so far, and forgets them.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (const Message& m : drv.messages)
            out.push_back(m.text);
        drv.messages.clear();
        return out;
    }

    TempFolder folder;
    ui::TestDriver drv;
};

} // namespace designertest
