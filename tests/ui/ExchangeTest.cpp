#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"

#include "ui/QtTestApp.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

const ui::DialogTemplate kBoxes{
    900, "boxes", 200, 100, "宋体", 9, ui::kCaption | ui::kSysMenu,
    {{1001, ui::Ctl::Edit, "", 10, 10, 60, 12},
     {1002, ui::Ctl::Edit, "", 10, 30, 60, 12},
     {1003, ui::Ctl::Edit, "", 10, 50, 60, 12},
     {1004, ui::Ctl::Edit, "", 10, 70, 60, 12},
     {1, ui::Ctl::DefButton, "确定", 100, 70, 40, 14},
     {2, ui::Ctl::Button, "取消", 150, 70, 40, 14}}};

// A record of a float, an int and a double bound to three boxes; a string to the fourth.
class Boxes : public ui::Dialog {
public:
    Boxes() : ui::Dialog(kBoxes) {}
    float f = 1.5f;
    int i = 7;
    double d = 1.0 / 3.0;
    std::string s = "text";
    bool reachedEnd = false;
    std::vector<int> changes;

protected:
    void DoDataExchange(ui::Exchange& dx) override
    {
        reachedEnd = false;
        dx.ddx(1001, f);
        dx.ddx(1002, i);
        dx.ddx(1003, d);
        dx.ddx(1004, s);
        reachedEnd = true;
    }
    void OnEditChange(int id) override { changes.push_back(id); }
    void PostNcDestroy() override {}
};

TEST(Exchange, WritingShowsTheShortestFormsWithoutNotifications)
{
    ui::TestDriver drv;
    Boxes dlg;
    dlg.Create();
    EXPECT_EQ(dlg.GetDlgItemText(1001), "1.5");
    EXPECT_EQ(dlg.GetDlgItemText(1002), "7");
    EXPECT_EQ(dlg.GetDlgItemText(1003), "0.333333333333333");
    EXPECT_EQ(dlg.GetDlgItemText(1004), "text");
    EXPECT_TRUE(dlg.changes.empty());  // the toolkit's own writes are not user edits

    dlg.f = 1234567.0f;
    ASSERT_TRUE(dlg.UpdateData(false));
    EXPECT_EQ(dlg.GetDlgItemText(1001), "1.23457e+06");
    EXPECT_TRUE(dlg.changes.empty());

    drv.Type(dlg, 1001, "2");                 // a user edit is notified
    dlg.SetDlgItemText(1002, "8");            // so is a program's write outside an exchange
    EXPECT_EQ(dlg.changes, (std::vector<int>{1001, 1002}));
    dlg.DestroyWindow();
}

TEST(Exchange, AWrittenBoxShowsItsTextFromTheStart)
{
    ui::TestDriver drv;
    Boxes dlg;
    dlg.d = -4.78551234567891e-14;  // "-4.78551234567891e-14": wider than its box
    dlg.Create();
    auto* box = qobject_cast<QLineEdit*>(dlg.ControlWidget(1003));
    ASSERT_NE(box, nullptr);
    const auto ShownFromStart = [&] {
        drv.Grab(dlg);  // the box lays its text out when it paints
        return box->cursorPosition() == 0 && box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 4;
    };
    ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width());
    EXPECT_TRUE(ShownFromStart());

    // A box the user typed into (cursor at the end) goes back to the start when a result is
    // written, and a text written outside an exchange does the same.
    drv.Type(dlg, 1003, "12345678901234567890");
    box->end(false);
    dlg.d = 2.0 / 3.0;
    ASSERT_TRUE(dlg.UpdateData(false));
    EXPECT_EQ(dlg.GetDlgItemText(1003), "0.666666666666667");
    EXPECT_TRUE(ShownFromStart());
    box->end(false);
    dlg.SetDlgItemText(1003, "4.7855e+14 4.7855e+14 4.7855e+14");
    EXPECT_TRUE(ShownFromStart());
    dlg.DestroyWindow();
}

TEST(Exchange, ReadingBoxesByTheEditRules)
{
    struct Case {
        int box;
        const char* text;
        bool ok;
        const char* message;  // shown when the read fails
    };
    const Case cases[] = {
        {1001, " 12.5\t", true, ""},   {1001, "0", true, ""},       {1001, "\t0 ", true, ""},
        {1001, "1e3", true, ""},       {1001, ".0", false, "请键入一个数。"},
        {1001, "-0", false, "请键入一个数。"}, {1001, "", false, "请键入一个数。"},
        {1001, "abc", false, "请键入一个数。"}, {1001, "1 2", false, "请键入一个数。"},
        {1001, "3.5e38", false, "请键入一个数。"},  // too large for a float
        {1002, " 42 ", true, ""},      {1002, "1.5", false, "请键入一个整数。"},
        {1002, "1e3", false, "请键入一个整数。"},
        {1003, "3.5e38", true, ""},    {1003, "0x10", false, "请键入一个数。"},
        {1001, "+0", false, "请键入一个数。"}, {1001, "00", true, ""},
        {1001, "-.5", true, ""},       {1001, "1e", false, "请键入一个数。"},
        {1001, "1e-400", false, "请键入一个数。"},  // converts to 0 without a leading '0'
        {1001, "0e-400", true, ""},    {1001, "inf", false, "请键入一个数。"},
        {1001, "1,5", false, "请键入一个数。"},
        // Only the first 31 characters are read: what stands after them does not count.
        {1001, "1.5                            x", true, ""},
        {1001, "1.5                           x", false, "请键入一个数。"},
        {1002, "-0", false, "请键入一个整数。"}, {1002, "+7", true, ""},
        {1002, "0", true, ""},         {1002, "99999999999", false, "请键入一个整数。"},
    };
    for (const auto& c : cases) {
        ui::TestDriver drv;
        Boxes dlg;
        dlg.Create();
        drv.Type(dlg, 1001, "2.5");
        drv.Type(dlg, 1002, "3");
        drv.Type(dlg, 1003, "4");
        drv.Type(dlg, c.box, c.text);
        EXPECT_EQ(dlg.UpdateData(true), c.ok) << c.text;
        if (c.ok) {
            EXPECT_TRUE(drv.messages.empty()) << c.text;
            EXPECT_TRUE(dlg.reachedEnd);
        } else {
            ASSERT_EQ(drv.messages.size(), 1u) << c.text;
            EXPECT_EQ(drv.messages[0].text, c.message);
            EXPECT_EQ(drv.messages[0].title, "Volcrest");
            // The box that failed has the focus with its whole text selected.
            auto* edit = qobject_cast<QLineEdit*>(dlg.ControlWidget(c.box));
            EXPECT_EQ(dlg.focusWidget(), edit) << c.text;
            EXPECT_EQ(edit->selectedText(), edit->text()) << c.text;
            EXPECT_FALSE(dlg.reachedEnd);  // the rest of the exchange did not run
        }
        dlg.DestroyWindow();
    }
}

TEST(Exchange, AFailedReadAbandonsTheRestAndKeepsEarlierFields)
{
    ui::TestDriver drv;
    Boxes dlg;
    dlg.Create();
    drv.Type(dlg, 1001, "9.25");
    drv.Type(dlg, 1002, "x");
    drv.Type(dlg, 1003, "5");
    drv.Type(dlg, 1004, "new");
    EXPECT_FALSE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.f, 9.25f);       // read before the failing box
    EXPECT_EQ(dlg.i, 7);           // the failing box leaves its field alone
    EXPECT_EQ(dlg.d, 1.0 / 3.0);   // later boxes are not read
    EXPECT_EQ(dlg.s, "text");
    dlg.DestroyWindow();
}

TEST(Exchange, ReadingTakesTheFirst31Characters)
{
    ui::TestDriver drv;
    Boxes dlg;
    dlg.Create();
    drv.Type(dlg, 1003, "12345678901234567890123456789012345");
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.d, 1234567890123456789012345678901.0);
    dlg.DestroyWindow();
}

TEST(Exchange, DoublesReadWithFullPrecision)
{
    ui::TestDriver drv;
    Boxes dlg;
    dlg.Create();
    drv.Type(dlg, 1003, "0.1234567890123");
    ASSERT_TRUE(dlg.UpdateData(true));
    EXPECT_EQ(dlg.d, 0.1234567890123);
    ASSERT_TRUE(dlg.UpdateData(false));
    EXPECT_EQ(dlg.GetDlgItemText(1003), "0.1234567890123");
    dlg.DestroyWindow();
}

} // namespace
