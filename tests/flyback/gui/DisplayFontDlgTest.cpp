// The display-font dialog: the face list and the stored face, the accepted size range with its two
// messages, and the '&' padding of bytes 7 to 9.

#include "flyback/CDisplayFontDlg.h"

#include "TempFolder.h"
#include "platform/ui/TestDriver.h"
#include "settings/SettingsFile.h"
#include "ui/QtTestApp.h"

#include <gtest/gtest.h>

namespace {

struct FontRun {
    int result = 0;
    std::vector<std::string> faces;
    int selected = -1;
    std::string sizeShown;
};

// Runs the dialog once: `input` typed into the size box and entry `face` picked (unless -1), then
// "确定" (and "取消" when it refused); with no input it is only looked at and cancelled.
FontRun RunFontDialog(ui::TestDriver& drv, const std::string& input, int face)
{
    FontRun run;
    drv.OnModal(IDD_DISPLAY_FONT, [&](ui::Dialog& d) {
        ui::Control faces = d.GetDlgItem(IDC_FONT_FACE);
        for (int i = 0; i < faces.GetCount(); ++i)
            run.faces.push_back(faces.GetLBText(i));
        run.selected = faces.GetCurSel();
        run.sizeShown = d.GetDlgItemText(IDC_FONT_SIZE);
        if (face >= 0)
            drv.Select(d, IDC_FONT_FACE, face);
        if (input.empty()) {
            drv.Press(d, ui::IDCANCEL);
            return;
        }
        drv.Type(d, IDC_FONT_SIZE, input);
        drv.Press(d, ui::IDOK);
        if (!drv.messages.empty())
            drv.Press(d, ui::IDCANCEL);
    });
    CDisplayFontDlg dlg;
    run.result = dlg.DoModal();
    return run;
}

TEST(DisplayFontDlg, SizeRangeMessagesAndStoredBytes)
{
    const struct {
        const char* input;
        int face;
        const char* message;  // nullptr: accepted
        std::string bytes;    // bytes 6 to 9 afterwards
    } cases[] = {
        {"10", 3, kMsgFontSizeRange, "0140"},
        {"11", 3, nullptr, "311&"},
        {"200", 1, nullptr, "1200"},
        {"201", 2, kMsgFontSizeRange, "0140"},
        {"0", 0, kMsgFontSizeRange, "0140"},
        {"-15", 0, kMsgFontSizeRange, "0140"},
        {"12.5", 0, kMsgBadFontSize, "0140"},
        {"abc", 0, kMsgBadFontSize, "0140"},
        {" 99 ", 2, nullptr, "299&"},
        {"100", 0, nullptr, "0100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        TempFolder folder;
        ui::TestDriver drv;
        settings::WriteBytes(settings::kFontFace, "0140");
        const FontRun run = RunFontDialog(drv, c.input, c.face);
        if (c.message) {
            ASSERT_EQ(drv.messages.size(), 1u);
            EXPECT_EQ(drv.messages[0].text, c.message);
            EXPECT_EQ(drv.messages[0].title, "Volcrest");
            EXPECT_EQ(run.result, ui::IDCANCEL);
        } else {
            EXPECT_TRUE(drv.messages.empty());
            EXPECT_EQ(run.result, ui::IDOK);
        }
        EXPECT_EQ(settings::ReadBytes(settings::kFontFace, 4), c.bytes);
    }
}

TEST(DisplayFontDlg, OpensWithTheStoredFaceAndSize)
{
    const struct {
        std::string bytes;  // 6 to 9
        int selected;
        const char* size;
        const char* faceUsed;  // what the designer paints with
    } cases[] = {
        {"3140", 3, "140", "宋体"},
        {"7140", 0, "140", ""},   // an unknown face: the list shows 黑体, the designer the default
        {"11&&", 1, "1", "华文行楷"},
        {"2&&&", 2, "0", "楷体"},
        {"", 0, "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        TempFolder folder;
        ui::TestDriver drv;
        if (!c.bytes.empty())
            settings::WriteBytes(settings::kFontFace, c.bytes);
        const FontRun run = RunFontDialog(drv, "", -1);
        EXPECT_EQ(run.faces, (std::vector<std::string>{"黑体", "华文行楷", "楷体", "宋体"}));
        EXPECT_EQ(run.selected, c.selected);
        EXPECT_EQ(run.sizeShown, c.size);
        EXPECT_EQ(settings::ReadFontFace(), c.faceUsed);
    }
}

TEST(DisplayFontDlg, CancelWritesNothing)
{
    TempFolder folder;
    ui::TestDriver drv;
    settings::WriteBytes(settings::kFontFace, "7&&&");
    drv.OnModal(IDD_DISPLAY_FONT, [&](ui::Dialog& d) {
        drv.Select(d, IDC_FONT_FACE, 3);
        drv.Type(d, IDC_FONT_SIZE, "120");
        drv.Press(d, ui::IDCANCEL);
    });
    CDisplayFontDlg dlg;
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(settings::ReadBytes(settings::kFontFace, 4), "7&&&");
}

} // namespace
