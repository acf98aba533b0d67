// The scheme list page in a sheet of its own, driven as a user drives it: each entry opens what it
// names, the windows it opens belong to the page and go with the sheet, Corvane is started as a
// program with no arguments or, when missing, the user is told where it should be.
#include "chips/CICMODE.h"
#include "chips/CLedDriverDlg.h"
#include "chips/CMT7930Dlg.h"
#include "chips/CPeakBuckDlg.h"
#include "chips/CSingleStagePfcDlg.h"

#include "ChipGuiSupport.h"
#include "flyback/CSchematicDlg.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/System.h"
#include "settings/SettingsFile.h"

#include <QPointer>
#include <QTableWidget>

#include <fstream>

using namespace chips;

namespace {

constexpr int IDD_TEST_SHEET = 9700;

class SchemeList : public chipstest::ChipWindowTest {
protected:
    // Runs the page in a sheet; `steps` gets the page while the sheet is open, then the sheet is
    // closed with "确定".
    void RunSheet(const std::function<void(CICMODE&, ui::PropertySheet&)>& steps)
    {
        CICMODE page;
        ui::PropertySheet sheet("Volcrest Kits", nullptr, IDD_TEST_SHEET);
        sheet.AddPage(&page);
        drv.OnModal(IDD_TEST_SHEET, [&](ui::Dialog& s) {
            steps(page, static_cast<ui::PropertySheet&>(s));
            drv.Press(s, ui::IDOK);
        });
        sheet.DoModal();
    }
    // The windows the page owns now, of a template id.
    std::vector<ui::Dialog*> Owned(CICMODE& page, int id)
    {
        std::vector<ui::Dialog*> out;
        for (ui::Dialog* w : drv.Windows())
            if (w->GetParent() == &page && w->TemplateId() == id)
                out.push_back(w);
        return out;
    }
    std::string CorvanePath() const { return (folder.path() / "Corvane" / "Corvane").string(); }
};

} // namespace

TEST_F(SchemeList, SixEntriesInDisplayOrderInAPlainList)
{
    RunSheet([&](CICMODE& page, ui::PropertySheet&) {
        EXPECT_EQ(page.GetWindowText(), "通用方案");
        ui::Control list = page.GetDlgItem(IDC_SCHEME_LIST);
        ASSERT_EQ(list.GetItemCount(), 6);
        const char* const order[] = {"临界模式限峰值BUCK", "LED恒流驱动类", "原边反馈(PSR)",
                                     "Corvane单端反激", "Corvane升压功率因数校正", "美芯晟MT7930"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(list.GetItemText(i, 0), order[i]);
        ASSERT_EQ(list.GetColumnCount(), 1);
        auto* table = qobject_cast<QTableWidget*>(page.ControlWidget(IDC_SCHEME_LIST));
        EXPECT_EQ(table->horizontalHeaderItem(0)->text().toStdString(), "类型");
        EXPECT_GE(table->columnWidth(0), kSchemeColumnWidth);
        // Every entry reads whole in its column.
        for (int i = 0; i < 6; ++i)
            EXPECT_LE(table->fontMetrics().horizontalAdvance(table->item(i, 0)->text()),
                      table->columnWidth(0) - 6)
                << order[i];
        EXPECT_EQ(page.GetDlgItem(IDC_SCHEME_LIST).GetSelectedIndex(), -1);
    });
}

TEST_F(SchemeList, EachDesignerEntryOpensANewWindowOwnedByThePage)
{
    RunSheet([&](CICMODE& page, ui::PropertySheet&) {
        const std::pair<int, int> entries[] = {
            {0, IDD_PEAK_BUCK}, {1, IDD_LED_DRIVER}, {3, IDD_PFC_FLYBACK}, {5, IDD_MT7930}};
        for (const auto& [row, idd] : entries) {
            drv.Select(page, IDC_SCHEME_LIST, row);
            drv.Select(page, IDC_SCHEME_LIST, row);  // the same entry again: a second window
            const auto windows = Owned(page, idd);
            ASSERT_EQ(windows.size(), 2u) << row;
            EXPECT_NE(windows[0], windows[1]);
            EXPECT_TRUE(windows[0]->isVisible());
            EXPECT_TRUE(windows[1]->isWindow());
            EXPECT_EQ(page.GetDlgItem(IDC_SCHEME_LIST).GetSelectedIndex(), -1) << row;
        }
        EXPECT_TRUE(drv.messages.empty());
        EXPECT_TRUE(drv.processStarts.empty());
    });
}

TEST_F(SchemeList, CancelHidesAndTheNextClickShowsTheDefaultsAndTheSheetFreesThemAll)
{
    std::vector<QPointer<ui::Dialog>> opened;
    RunSheet([&](CICMODE& page, ui::PropertySheet& sheet) {
        drv.Select(page, IDC_SCHEME_LIST, 5);
        auto* first = static_cast<CMT7930Dlg*>(Owned(page, IDD_MT7930).at(0));
        drv.Type(*first, IDC_MT_VOUT, "24");
        drv.Press(*first, ui::IDCANCEL);
        EXPECT_TRUE(first->IsCreated());
        EXPECT_TRUE(first->isHidden());
        EXPECT_EQ(first->GetDlgItemText(IDC_MT_VOUT), "24");

        drv.Select(page, IDC_SCHEME_LIST, 5);
        const auto both = Owned(page, IDD_MT7930);
        ASSERT_EQ(both.size(), 2u);
        auto* second = static_cast<CMT7930Dlg*>(both[1] == first ? both[0] : both[1]);
        EXPECT_EQ(second->GetDlgItemText(IDC_MT_VOUT), "42");
        EXPECT_FALSE(second->isHidden());

        drv.Select(page, IDC_SCHEME_LIST, 3);
        auto* pfc = Owned(page, IDD_PFC_FLYBACK).at(0);
        drv.SysCommand(*pfc, ui::SC_CLOSE);  // the close box hides as well
        EXPECT_TRUE(pfc->isHidden());
        EXPECT_TRUE(pfc->IsCreated());

        // Another tab of the sheet (there is none here) would hide the page, not its windows.
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        for (ui::Dialog* w : drv.Windows())
            if (w->GetParent() == &page)
                opened.emplace_back(w);
    });
    ASSERT_EQ(opened.size(), 3u);
    ui::TestDriver::ProcessEvents();
    for (const auto& w : opened)
        EXPECT_TRUE(w.isNull());  // destroyed and freed with the sheet
}

TEST_F(SchemeList, ThePsrEntryOpensTheSchematicDesignerAsAPsrFlyback)
{
    settings::WriteByte(settings::kSchematicVariant, '0');
    RunSheet([&](CICMODE& page, ui::PropertySheet&) {
        drv.Select(page, IDC_SCHEME_LIST, 2);
        EXPECT_EQ(settings::ReadByte(settings::kSchematicVariant), '2');
        const auto designers = Owned(page, IDD_SCHEMATIC);
        ASSERT_EQ(designers.size(), 1u);
        auto* d = static_cast<CSchematicDlg*>(designers[0]);
        EXPECT_EQ(d->Design().Variant, FlybackVariant::PSR);
        EXPECT_EQ(d->GetWindowText(), SchematicCaption(FlybackVariant::PSR));
        drv.RunTimers(5000);
    });
}

TEST_F(SchemeList, CorvaneStartsAsAProgramAndAMissingOneIsToldWithItsPath)
{
    RunSheet([&](CICMODE& page, ui::PropertySheet&) {
        // Missing: one message naming the path, for each click.
        drv.Select(page, IDC_SCHEME_LIST, 4);
        ASSERT_EQ(drv.processStarts.size(), 1u);
        EXPECT_EQ(drv.processStarts[0].program, CorvanePath());
        EXPECT_TRUE(drv.processStarts[0].args.empty());
        EXPECT_EQ(drv.processStarts[0].show, ui::ShowState::Minimized);
        ASSERT_EQ(drv.messages.size(), 1u);
        EXPECT_EQ(drv.messages[0].text, CorvaneMissingText(CorvanePath()));
        EXPECT_EQ(drv.messages[0].title, ui::AppName());
        EXPECT_NE(drv.messages[0].text.find(CorvanePath()), std::string::npos);

        // Present: started on every click, nothing shown.
        std::filesystem::create_directory(folder.path() / "Corvane");
        std::ofstream(CorvanePath()) << "#!/bin/sh\n";
        drv.messages.clear();
        drv.Select(page, IDC_SCHEME_LIST, 4);
        drv.Select(page, IDC_SCHEME_LIST, 4);
        EXPECT_EQ(drv.processStarts.size(), 3u);
        EXPECT_TRUE(drv.messages.empty());
        EXPECT_EQ(page.GetDlgItem(IDC_SCHEME_LIST).GetSelectedIndex(), -1);
        EXPECT_TRUE(drv.shellRequests.empty());  // a process start, not the shell
    });
}

TEST_F(SchemeList, AClickBelowTheEntriesDoesNothing)
{
    RunSheet([&](CICMODE& page, ui::PropertySheet&) {
        const ui::Rect r = page.GetDlgItem(IDC_SCHEME_LIST).GetRect();
        auto* table = qobject_cast<QTableWidget*>(page.ControlWidget(IDC_SCHEME_LIST));
        const int below = table->rowViewportPosition(5) + table->rowHeight(5) + 10;
        ASSERT_LT(below, r.Height() - 4);
        drv.Click(page, r.left + 20, r.top + below);
        EXPECT_TRUE(Owned(page, IDD_PEAK_BUCK).empty());
        for (ui::Dialog* w : drv.Windows())
            EXPECT_NE(w->GetParent(), &page);
        EXPECT_TRUE(drv.processStarts.empty());
        EXPECT_TRUE(drv.messages.empty());
        // A click on an entry does open it.
        drv.Click(page, r.left + 20, r.top + table->rowViewportPosition(0) + 4);
        EXPECT_EQ(Owned(page, IDD_PEAK_BUCK).size(), 1u);
    });
}
