// What the calculator pages, the two sheets and the chip designers ask of the toolkit, each shown
// with a small window of its own.

#include "platform/ui/Dialog.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/System.h"
#include "platform/ui/TestDriver.h"

#include "ui/QtTestApp.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// A calculator page: an exchange flag lets the sheet's exchanges through only when the page asks.

ui::DialogTemplate CalcTemplate(int id, const std::string& caption)
{
    return {id, caption, 180, 80, "宋体", 9, 0,
            {{1030, ui::Ctl::Edit, "", 10, 10, 60, 12},
             {1031, ui::Ctl::Edit, "", 10, 30, 60, 12, ui::kReadOnly},
             {1000, ui::Ctl::Button, "计算(&C)", 100, 10, 50, 14}}};
}

class CalcPage : public ui::PropertyPage {
public:
    CalcPage(int id, const std::string& caption) : ui::PropertyPage(CalcTemplate(id, caption)) {}
    float in = 80, out = 0;
    bool exchange = true, shown = false;
    int firstShows = 0;

protected:
    void DoDataExchange(ui::Exchange& dx) override
    {
        if (exchange) {
            dx.ddx(1030, in);
            dx.ddx(1031, out);
            exchange = false;
        }
        if (!shown) {
            ++firstShows;
            GetDlgItem(1031).SetText("");
            shown = true;
        }
    }
    void OnClicked(int id) override
    {
        if (id != 1000)
            return;
        SetDlgItemText(1031, "0");
        exchange = true;
        if (!UpdateData(true)) {
            exchange = false;
            SetDlgItemText(1031, "");
            return;
        }
        out = in * 2;
        exchange = true;
        UpdateData(false);
    }
};

TEST(CalculatorSheet, TwelvePagesWithTheirCaptionsAndTabSwitchesThatExchangeNothing)
{
    ui::TestDriver drv;
    std::vector<std::unique_ptr<CalcPage>> pages;
    ui::PropertySheet sheet("Volcrest Kits", nullptr, 700);
    std::vector<std::string> captions;
    for (int i = 0; i < 12; ++i) {
        captions.push_back("页" + std::to_string(i + 1));
        pages.push_back(std::make_unique<CalcPage>(701 + i, captions.back()));
        sheet.AddPage(pages.back().get());
    }
    drv.OnModal(700, [&](ui::Dialog& d) {
        auto& s = static_cast<ui::PropertySheet&>(d);
        EXPECT_EQ(s.GetWindowText(), "Volcrest Kits");
        auto* tabs = s.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        std::vector<std::string> shown;
        for (int i = 0; i < tabs->count(); ++i)
            shown.push_back(tabs->tabText(i).toStdString());
        EXPECT_EQ(shown, captions);
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_EQ(s.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).size(), 2);

        CalcPage& first = *pages[0];
        EXPECT_EQ(first.GetDlgItemText(1030), "80");
        EXPECT_EQ(first.GetDlgItemText(1031), "");  // empty until the first calculation
        // What the user typed stays as typed across tab switches, even when it is no number.
        drv.Type(first, 1030, " 7.50");
        EXPECT_TRUE(s.SetActivePage(11));
        EXPECT_TRUE(s.SetActivePage(0));
        EXPECT_EQ(first.GetDlgItemText(1030), " 7.50");
        drv.Type(first, 1030, "x");
        EXPECT_TRUE(s.SetActivePage(5));
        EXPECT_TRUE(s.SetActivePage(0));
        EXPECT_TRUE(drv.messages.empty());

        drv.Press(first, 1000);  // a failed read tells the user and leaves the result empty
        ASSERT_EQ(drv.messages.size(), 1u);
        EXPECT_EQ(drv.messages[0].text, "请键入一个数。");
        EXPECT_EQ(first.GetDlgItemText(1031), "");
        drv.Type(first, 1030, "7.5");
        drv.Press(first, 1000);
        EXPECT_EQ(first.GetDlgItemText(1031), "15");
        EXPECT_EQ(first.firstShows, 1);
        drv.Press(s, ui::IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), ui::IDOK);
    EXPECT_EQ(pages[0]->in, 7.5f);
}

// ---------------------------------------------------------------------------------------------
// Chip designers: modeless windows owned by a page of the sheet, hidden by Cancel, destroyed and
// freed with the sheet. Their timers run while the sheet is modal.

const ui::DialogTemplate kChip{780, "Chip", 120, 60, "宋体", 9, ui::kCaption | ui::kSysMenu,
                               {{1030, ui::Ctl::Edit, "", 10, 10, 50, 12},
                                {ui::IDCANCEL, ui::Ctl::Button, "返回(&B)", 60, 40, 50, 14}}};

struct ChipLog {
    int destroyed = 0, freed = 0, ticks = 0;
};

class ChipDlg : public ui::Dialog {
public:
    ChipDlg(ui::Dialog* owner, ChipLog& log) : ui::Dialog(kChip, owner), log_(log) {}
    ~ChipDlg() override { ++log_.freed; }
    float value = 48;

protected:
    bool OnInitDialog() override
    {
        ui::Dialog::OnInitDialog();
        SetTimer(1, 1000);
        return true;
    }
    void DoDataExchange(ui::Exchange& dx) override { dx.ddx(1030, value); }
    void OnTimer(int id) override
    {
        KillTimer(id);
        ++log_.ticks;
    }
    void OnDestroy() override { ++log_.destroyed; }

private:
    ChipLog& log_;
};

const ui::DialogTemplate kList{760, "通用方案", 150, 100, "宋体", 9, 0,
                               {{1436, ui::Ctl::ListView, "", 5, 15, 140, 80, ui::kListMode}}};

class ListPage : public ui::PropertyPage {
public:
    explicit ListPage(ChipLog& log) : ui::PropertyPage(kList), log_(log) {}
    std::vector<ChipDlg*> opened;
    std::vector<int> launches;

protected:
    bool OnInitDialog() override
    {
        ui::Control list = GetDlgItem(1436);
        list.SetListStyle(true, true);
        list.InsertColumn(0, "类型", 90);
        list.InsertItem(0, "B");
        list.InsertItem(0, "A");
        return ui::PropertyPage::OnInitDialog();
    }
    void OnItemClick(int id) override
    {
        ui::Control list = GetDlgItem(id);
        const int row = list.GetSelectedIndex();
        if (row >= 0) {
            launches.push_back(row);
            auto* chip = new ChipDlg(this, log_);
            chip->Create();
            opened.push_back(chip);
        }
        list.SetSelectedIndex(-1);  // clicking the same entry again launches again
    }

private:
    ChipLog& log_;
};

TEST(ChipDesigners, OwnedByAPageHiddenByCancelAndFreedWithTheSheet)
{
    ChipLog log;
    {
        ui::TestDriver drv;
        ListPage page(log);
        CalcPage other(751, "磁芯计算1");
        ui::PropertySheet sheet("Volcrest Kits", nullptr, 750);
        sheet.AddPage(&page);
        sheet.AddPage(&other);
        drv.OnModal(750, [&](ui::Dialog& s) {
            auto* table = qobject_cast<QTableWidget*>(page.ControlWidget(1436));
            ASSERT_NE(table, nullptr);
            EXPECT_TRUE(table->horizontalHeader()->isHidden());  // a plain list
            EXPECT_EQ(page.GetDlgItem(1436).GetItemText(0, 0), "A");

            drv.Select(page, 1436, 0);
            drv.Select(page, 1436, 0);
            drv.Select(page, 1436, 1);
            EXPECT_EQ(page.launches, (std::vector<int>{0, 0, 1}));
            EXPECT_EQ(page.GetDlgItem(1436).GetSelectedIndex(), -1);
            ASSERT_EQ(page.opened.size(), 3u);
            ChipDlg& first = *page.opened[0];
            EXPECT_EQ(first.GetParent(), &page);
            EXPECT_TRUE(first.isWindow());  // a window of its own, not a part of the page
            EXPECT_EQ(first.GetDlgItemText(1030), "48");

            drv.Type(first, 1030, "60");
            drv.Press(first, ui::IDCANCEL);  // hides; the window and what was typed stay
            drv.SysCommand(*page.opened[1], ui::SC_CLOSE);
            EXPECT_TRUE(first.IsCreated());
            EXPECT_TRUE(first.isHidden());
            EXPECT_TRUE(page.opened[1]->isHidden());
            EXPECT_FALSE(page.opened[2]->isHidden());
            EXPECT_EQ(first.GetDlgItemText(1030), "60");
            EXPECT_EQ(log.destroyed, 0);

            drv.Advance(1000);
            EXPECT_EQ(log.ticks, 3);
            // Another tab hides the page, not the windows it owns.
            EXPECT_TRUE(static_cast<ui::PropertySheet&>(s).SetActivePage(1));
            EXPECT_FALSE(page.opened[2]->isHidden());
            drv.Press(s, ui::IDOK);
        });
        sheet.DoModal();
        EXPECT_EQ(log.destroyed, 3);
        // The sheet and its page go before the deferred deletions run.
    }
    ui::TestDriver::ProcessEvents();
    EXPECT_EQ(log.freed, 3);
}

// ---------------------------------------------------------------------------------------------
// Drop-down lists that take typing, labels that report clicks, focus notifications, edit colours.

const ui::DialogTemplate kForm{
    790, "form", 200, 120, "宋体", 9, ui::kCaption,
    {{1314, ui::Ctl::Combo, "", 10, 10, 80, 60, ui::kEditable},
     {1324, ui::Ctl::Combo, "", 100, 10, 80, 60},
     {1229, ui::Ctl::Static, "不知道如何确定电容的ESR？请点击这里", 10, 40, 120, 10, ui::kNotify},
     {1230, ui::Ctl::Static, "说明", 10, 55, 60, 10},
     {1361, ui::Ctl::Edit, "", 10, 70, 50, 12},
     {1362, ui::Ctl::Edit, "", 70, 70, 50, 12}}};

class Form : public ui::Dialog {
public:
    Form() : ui::Dialog(kForm) {}
    std::vector<std::string> log;

protected:
    void OnCommand(int id, ui::Notify code) override
    {
        static const char* const kCodes[] = {"clicked", "change", "sel", "dbl", "click", "focus", "blur"};
        log.push_back(std::to_string(id) + " " + kCodes[static_cast<int>(code)]);
        ui::Dialog::OnCommand(id, code);
    }
    void OnLButtonDown(int x, int y) override
    {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    }
    void PostNcDestroy() override {}
};

TEST(EditableLists, TypingLeavesNoEntrySelectedAndPickingOneShowsIt)
{
    ui::TestDriver drv;
    Form dlg;
    dlg.Create();
    ui::Control combo = dlg.GetDlgItem(1314);
    for (const char* t : {"CCM Buck", "DCM Buck", "CCM 反激"})
        combo.AddString(t);
    combo.SetCurSel(0);
    EXPECT_EQ(combo.GetText(), "CCM Buck");

    struct Case {
        const char* step;
        std::string typed;  // typed text, or empty to pick entry `pick`
        int pick;
        int sel;
        std::string text;
    };
    const Case cases[] = {
        {"typing a text of no entry", "CCM 反", -1, -1, "CCM 反"},
        {"typing an entry's very text", "DCM Buck", -1, -1, "DCM Buck"},
        {"picking from the list", "", 2, 2, "CCM 反激"},
        {"typing after a pick", "x", -1, -1, "x"},
    };
    for (const auto& c : cases) {
        dlg.log.clear();
        if (c.typed.empty())
            drv.Select(dlg, 1314, c.pick);
        else
            drv.Type(dlg, 1314, c.typed);
        EXPECT_EQ(combo.GetCurSel(), c.sel) << c.step;
        EXPECT_EQ(combo.GetText(), c.text) << c.step;
        EXPECT_EQ(dlg.log, std::vector<std::string>{c.typed.empty() ? "1314 sel" : "1314 change"})
            << c.step;
    }
    // Entries added later keep the typed text; setting a text selects the entry of that text.
    combo.AddString("RCC 变换器");
    EXPECT_EQ(combo.GetText(), "x");
    EXPECT_EQ(combo.GetCurSel(), -1);
    combo.SetText("DCM Buck");
    EXPECT_EQ(combo.GetCurSel(), 1);
    combo.SetText("nothing");
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetText(), "nothing");

    // A plain drop-down list takes no typing.
    ui::Control plain = dlg.GetDlgItem(1324);
    plain.AddString("正激拓扑");
    plain.SetCurSel(0);
    drv.Type(dlg, 1324, "abc");
    EXPECT_EQ(plain.GetText(), "正激拓扑");
    EXPECT_EQ(plain.GetCurSel(), 0);
}

TEST(Labels, AStaticThatReportsClicksTakesThemAndAPlainOneLetsThemThrough)
{
    ui::TestDriver drv;
    Form dlg;
    dlg.Create();
    const ui::Rect link = dlg.GetDlgItem(1229).GetRect();
    const ui::Rect note = dlg.GetDlgItem(1230).GetRect();

    const auto mouse = [&] {
        std::vector<std::string> out;
        for (const auto& l : dlg.log)
            if (!l.ends_with(" focus") && !l.ends_with(" blur"))
                out.push_back(l);
        return out;
    };
    drv.Click(dlg, link.left + 3, link.top + 3);
    drv.Click(dlg, note.left + 3, note.top + 3);
    EXPECT_EQ(mouse(), (std::vector<std::string>{
                           "1229 clicked",
                           "down " + std::to_string(note.left + 3) + "," + std::to_string(note.top + 3)}));

    dlg.log.clear();
    drv.Press(dlg, 1229);
    dlg.GetDlgItem(1229).Enable(false);
    drv.Press(dlg, 1229);
    drv.Click(dlg, link.left + 3, link.top + 3);
    const auto after = mouse();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "1229 clicked");
    EXPECT_EQ(std::count(after.begin(), after.end(), "1229 clicked"), 1);  // not once disabled
}

TEST(Focus, EditBoxesAndEditableListsTellWhenTheyGetTheFocus)
{
    ui::TestDriver drv;
    Form dlg;
    dlg.Create();
    dlg.log.clear();
    drv.Focus(dlg, 1362);
    drv.Focus(dlg, 1314);
    drv.Focus(dlg, 1229);  // a static text takes no focus
    std::vector<std::string> focus;
    for (const auto& l : dlg.log)
        if (l.ends_with(" focus"))
            focus.push_back(l);
    EXPECT_EQ(focus, (std::vector<std::string>{"1362 focus", "1314 focus"}));
}

TEST(Colours, AnEditBoxTurnsRedAndBackToItsOwnColour)
{
    // A read-only box keeps the face behind its text that marks it as a result.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        ui::TestDriver drv;
        Form dlg;
        dlg.Create();
        QWidget* edit = dlg.ControlWidget(1361);
        ui::Control box = dlg.GetDlgItem(1361);
        box.SetReadOnly(readOnly);
        const QColor normal = edit->palette().color(QPalette::Text);
        const QColor base = edit->palette().color(QPalette::Base);
        EXPECT_EQ(base == edit->palette().color(QPalette::Window), readOnly);
        box.SetTextColor({255, 0, 0});
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(255, 0, 0));
        EXPECT_EQ(edit->palette().color(QPalette::Base), base);
        box.SetDefaultTextColor();
        EXPECT_EQ(edit->palette().color(QPalette::Text), normal);
        EXPECT_EQ(edit->palette().color(QPalette::Base), base);
        EXPECT_NE(normal, QColor(255, 0, 0));
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures copied unscaled with a copy area.

TEST(Pictures, CopiedUnscaledWithinTheirCopyArea)
{
    const ui::Picture pic(128, 40, 40);
    ASSERT_FALSE(pic.IsNull());
    QImage ref(40, 40, QImage::Format_RGB32);
    ref.fill(Qt::white);
    {
        QPainter p(&ref);
        p.drawImage(0, 0, pic.Image());
    }
    struct Case {
        int x, y, w, h, sx, sy;
    };
    const Case cases[] = {
        {5, 7, 10, 12, 0, 0},    // the top-left part
        {3, 2, 20, 25, 12, 10},  // a part inside
        {50, 40, 30, 30, 25, 25}, // reaching beyond the picture: only its own pixels come
    };
    for (const auto& c : cases) {
        QImage img(90, 90, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            ui::Painter dc(p, QFont());
            dc.CopyPicture(c.x, c.y, c.w, c.h, pic, c.sx, c.sy);
        }
        bool ink = false;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 90; ++x) {
                const int px = x - c.x + c.sx, py = y - c.y + c.sy;
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h &&
                                    px < 40 && py < 40;
                const QRgb want = inside ? ref.pixel(px, py) : qRgb(255, 255, 255);
                ASSERT_EQ(img.pixel(x, y), want) << "at " << x << "," << y;
                ink = ink || (inside && want != qRgb(255, 255, 255));
            }
        EXPECT_TRUE(ink) << c.x << "," << c.y;  // the case copies some of the drawing
    }
}

// ---------------------------------------------------------------------------------------------
// The shell and process starts with their show states; the program's own path.

TEST(Shell, OpensAndStartsCarryHowTheWindowShows)
{
    ui::TestDriver drv;
    drv.SetProgramFolder("/opt/volcrest");
    EXPECT_EQ(ui::ProgramFile(), "/opt/volcrest/Volcrest");
    ui::ShellOpen("./DCM反激变换器 cfg.txt");
    ui::ShellOpen("/opt/volcrest/Code/反激变换器.JPG", ui::ShowState::Minimized);
    ui::StartProcess(ui::ProgramFolder() + "/Corvane/Corvane", {}, ui::ShowState::Minimized);
    ASSERT_EQ(drv.shellRequests.size(), 2u);
    EXPECT_EQ(drv.shellRequests[0].path, "./DCM反激变换器 cfg.txt");
    EXPECT_EQ(drv.shellRequests[0].show, ui::ShowState::Normal);
    EXPECT_EQ(drv.shellRequests[1].show, ui::ShowState::Minimized);
    EXPECT_EQ(drv.shellOpens,
              (std::vector<std::string>{"./DCM反激变换器 cfg.txt", "/opt/volcrest/Code/反激变换器.JPG"}));
    ASSERT_EQ(drv.processStarts.size(), 1u);
    EXPECT_EQ(drv.processStarts[0].program, "/opt/volcrest/Corvane/Corvane");
    EXPECT_EQ(drv.processStarts[0].show, ui::ShowState::Minimized);
}

} // namespace
