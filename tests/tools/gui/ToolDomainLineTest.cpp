// The red line of the tool pages: an impossible input named after the calculation, without a
// message box; gone after a sound calculation, and gone when a box does not parse.

#include "cores/CCorePages.h"
#include "platform/ui/DomainLine.h"
#include "tools/CEMI.h"
#include "tools/CEMIDM.h"
#include "tools/CJifu.h"
#include "tools/CPFC.h"
#include "tools/CWire.h"
#include "tools/CYIJIE.h"

#include "TempFolder.h"
#include "tools/gui/ToolSheetSupport.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <string>

TEST(ToolPages, DomainLineAppearsAfterAnImpossibleInputAndGoes)
{
    struct Case {
        int page, calculate, box;
        const char* impossible;
        const char* sound;
        const char* line;
    };
    const Case cases[] = {
        {CCore::IDD, 1000, 1030, "-80", "80", "磁芯承载功率 必须大于 0"},
        {CCore2::IDD, 1000, 1031, "0", "100", "开关频率 必须大于 0"},
        {CCore3::IDD, 1000, 1200, "-0.15", "0.15", "△B 必须大于 0"},
        {CJifu::IDD, 1000, 1031, "-250", "80", "集肤深度 无法计算（nan）"},
        {CWire::IDD, 1000, 1031, "0", "0.6", "导线直径 必须大于 0"},
        {CPFC::IDD, 1000, 1031, "150", "92", "效率 必须大于 0 且不大于 100"},
        {CEMI::IDD, 1000, 1036, "0", "50", "测试阻抗 必须大于 0"},
        {CEMIDM::IDD, 1328, 1033, "-50", "50", "电网频率 必须大于 0"},
        {CYIJIE::IDD, 1328, 1332, "0", "100", "电阻 必须大于 0"},
    };
    TempFolder dir;
    ui::TestDriver drv;
    tooltest::RunSheet(drv, [&](CTool& sheet) {
        for (const Case& c : cases) {
            ui::PropertyPage* page = tooltest::Show(sheet, c.page);
            ASSERT_NE(page, nullptr) << c.page;
            EXPECT_EQ(page->GetDlgItemText(ui::kDomainLine), "") << c.page;
            drv.Type(*page, c.box, c.impossible);
            drv.Press(*page, c.calculate);
            EXPECT_EQ(page->GetDlgItemText(ui::kDomainLine), c.line) << c.page;
            drv.messages.clear();  // the DM page's own capacitor warning, if any
            drv.Type(*page, c.box, "");
            drv.Press(*page, c.calculate);  // does not parse: no calculation, no line
            EXPECT_EQ(page->GetDlgItemText(ui::kDomainLine), "") << c.page;
            drv.messages.clear();
            drv.Type(*page, c.box, c.impossible);
            drv.Press(*page, c.calculate);
            drv.Type(*page, c.box, c.sound);
            drv.Press(*page, c.calculate);
            EXPECT_EQ(page->GetDlgItemText(ui::kDomainLine), "") << c.page;
            EXPECT_TRUE(drv.messages.empty()) << c.page;
        }
        drv.Press(sheet, ui::IDOK);
    });
}
