#include "platform/ui/PropertySheet.h"
#include "platform/ui/TestDriver.h"

#include "ui/QtTestApp.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

ui::DialogTemplate PageTemplate(int id, const char* caption)
{
    return {id, caption, 200, 100, "宋体", 9, 0, {{1030, ui::Ctl::Edit, "", 10, 10, 60, 12}}};
}

class Page : public ui::PropertyPage {
public:
    Page(int id, const char* caption) : ui::PropertyPage(PageTemplate(id, caption)) {}
    float value = 1;
    int inits = 0, oks = 0;

protected:
    bool OnInitDialog() override
    {
        ++inits;
        return ui::PropertyPage::OnInitDialog();
    }
    void DoDataExchange(ui::Exchange& dx) override { dx.ddx(1030, value); }
    void OnOK() override { ++oks; }
};

TEST(PropertySheets, PagesInOrderCreatedOnFirstShowAndHeldWhenTheirReadFails)
{
    ui::TestDriver drv;
    Page first(301, "一"), second(302, "二");
    ui::PropertySheet sheet("Kits", nullptr, 300);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    drv.OnModal(300, [&](ui::Dialog& d) {
        auto& s = static_cast<ui::PropertySheet&>(d);
        EXPECT_EQ(s.GetWindowText(), "Kits");
        EXPECT_EQ(s.GetActiveIndex(), 0);
        EXPECT_EQ(first.inits, 1);
        EXPECT_EQ(second.inits, 0);  // not shown yet
        // OK and Cancel, no Apply.
        const auto buttons = s.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_EQ(buttons[0]->text(), "确定");
        EXPECT_EQ(buttons[1]->text(), "取消");

        drv.Type(first, 1030, "abc");
        EXPECT_FALSE(s.SetActivePage(1));
        EXPECT_EQ(s.GetActiveIndex(), 0);
        ASSERT_EQ(drv.messages.size(), 1u);
        EXPECT_EQ(drv.messages[0].text, "请键入一个数。");

        drv.Type(first, 1030, "2.5");
        EXPECT_TRUE(s.SetActivePage(1));
        EXPECT_EQ(first.value, 2.5f);
        EXPECT_EQ(second.inits, 1);
        EXPECT_TRUE(s.SetActivePage(0));
        EXPECT_EQ(first.inits, 1);  // created once
        s.SendCommand(ui::IDOK, ui::Notify::Clicked);
    });
    EXPECT_EQ(sheet.DoModal(), ui::IDOK);
    EXPECT_EQ(first.oks, 1);
    EXPECT_EQ(second.oks, 1);
}

TEST(PropertySheets, ATabClickIsRefusedLikeASwitchAndCancelEndsTheSheet)
{
    ui::TestDriver drv;
    Page first(301, "一"), second(302, "二");
    ui::PropertySheet sheet("Loop", nullptr, 310);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    drv.OnModal(310, [&](ui::Dialog& d) {
        auto* tabs = d.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(1), "二");
        drv.Type(first, 1030, "");
        tabs->setCurrentIndex(1);  // what a click on the tab does
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(drv.messages.size(), 1u);
        drv.Type(first, 1030, "3");
        tabs->setCurrentIndex(1);
        EXPECT_EQ(static_cast<ui::PropertySheet&>(d).GetActiveIndex(), 1);
        d.SendCommand(ui::IDCANCEL, ui::Notify::Clicked);
    });
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(first.oks, 0);
    EXPECT_EQ(first.value, 3.0f);
}

// Esc on a page is the sheet's Cancel, whichever page has the focus and whatever it overrides.
TEST(PropertySheets, EscOnAPageCancelsTheSheet)
{
    ui::TestDriver drv;
    Page first(301, "一"), second(302, "二");
    ui::PropertySheet sheet("Loop", nullptr, 310);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    drv.OnModal(310, [&](ui::Dialog&) {
        sheet.SetActivePage(1);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&second, &esc);
    });
    EXPECT_EQ(sheet.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(first.oks, 0);
    EXPECT_EQ(second.oks, 0);
}

// A left click on a widget at a point, as the window system delivers it.
void ClickAt(QWidget* w, QPoint at)
{
    const QPointF local(at), global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

TEST(PropertySheets, TabsThatDoNotFitAreStackedAndTheCurrentRowLiesNextToThePage)
{
    ui::TestDriver drv;
    std::vector<std::unique_ptr<Page>> pages;
    ui::PropertySheet sheet("Kits", nullptr, 320);
    for (int i = 0; i < 12; ++i) {
        pages.push_back(std::make_unique<Page>(321 + i, "磁芯计算"));
        sheet.AddPage(pages.back().get());
    }
    drv.OnModal(320, [&](ui::Dialog& d) {
        auto& s = static_cast<ui::PropertySheet&>(d);
        auto* tabs = s.findChild<QTabWidget*>();
        auto* stacked = s.findChild<QWidget*>("stackedTabs");
        ASSERT_NE(stacked, nullptr);
        EXPECT_FALSE(tabs->tabBar()->isVisibleTo(&s));
        // Every tab is inside the sheet, in rows above the page.
        EXPECT_LE(stacked->geometry().right(), s.width());
        EXPECT_GE(stacked->height(), 2 * tabs->tabBar()->sizeHint().height());
        EXPECT_LE(stacked->geometry().bottom(), tabs->geometry().top() + 1);
        const QPoint bottomLeft(4, stacked->height() - 4), topLeft(4, 4);

        ClickAt(stacked, bottomLeft);  // the first tab of the current row: the first page
        EXPECT_EQ(s.GetActiveIndex(), 0);
        ClickAt(stacked, topLeft);     // a tab of another row
        const int picked = s.GetActiveIndex();
        EXPECT_NE(picked, 0);
        EXPECT_EQ(tabs->currentIndex(), picked);
        ClickAt(stacked, bottomLeft);  // its row has moved next to the page
        EXPECT_EQ(s.GetActiveIndex(), picked);

        // A page that refuses to be left keeps its tab current.
        drv.Type(*pages[static_cast<std::size_t>(picked)], 1030, "x");
        ClickAt(stacked, topLeft);
        EXPECT_EQ(s.GetActiveIndex(), picked);
        EXPECT_EQ(drv.messages.size(), 1u);
        drv.Press(s, ui::IDCANCEL);
    });
    sheet.DoModal();
}

} // namespace
