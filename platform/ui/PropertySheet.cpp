#include "platform/ui/PropertySheet.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace ui {

namespace {
DialogTemplate SheetTemplate(const std::string& caption, int id)
{
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.style = kCaption | kSysMenu;
    return t;
}
constexpr int kMargin = 7;       // pixels around the tabs
constexpr int kButtonW = 75;
constexpr int kButtonH = 23;

// The tabs of a sheet whose tabs do not fit in one row, in several rows as the platform stacks
// them: each row is stretched to the full width, and the row that holds the current tab is the
// one next to the page. It mirrors the tab widget's tabs (whose own bar is hidden then); a click
// makes the clicked tab current there.
class StackedTabs : public QWidget {
public:
    // `widths`: the natural width of each tab.
    StackedTabs(QTabWidget* tabs, std::vector<int> widths, int width, QWidget* parent)
        : QWidget(parent), tabs_(tabs), widths_(std::move(widths))
    {
        rowHeight_ = tabs->tabBar()->sizeHint().height();
        // As few rows as the width allows, and the tabs spread evenly over them: rows filled
        // from the first tab on up to a limit that starts at an even share of the total.
        int total = 0;
        for (int w : widths_)
            total += w;
        const int fewest = static_cast<int>(Fill(width).size());
        for (int limit = total / std::max(fewest, 1); limit <= width; limit += 4) {
            rows_ = Fill(limit);
            if (static_cast<int>(rows_.size()) <= fewest)
                break;
        }
        if (static_cast<int>(rows_.size()) > fewest)
            rows_ = Fill(width);
        setFixedSize(width, Height());
        setObjectName(QStringLiteral("stackedTabs"));
        connect(tabs, &QTabWidget::currentChanged, this, [this] { update(); });
    }
    int Height() const { return static_cast<int>(rows_.size()) * rowHeight_; }

    // The tabs in rows of at most `limit` pixels (a tab wider than that gets a row of its own).
    std::vector<std::vector<int>> Fill(int limit) const
    {
        std::vector<std::vector<int>> rows;
        std::vector<int> row;
        int used = 0;
        for (int i = 0; i < static_cast<int>(widths_.size()); ++i) {
            const int w = widths_[static_cast<std::size_t>(i)];
            if (!row.empty() && used + w > limit) {
                rows.push_back(row);
                row.clear();
                used = 0;
            }
            row.push_back(i);
            used += w;
        }
        if (!row.empty())
            rows.push_back(row);
        return rows;
    }
    int RowCount() const { return static_cast<int>(rows_.size()); }

protected:
    // The rectangles of the tabs: the row of the current tab at the bottom, the others above it in
    // their order after it, each row's tabs widened in proportion to fill the width.
    std::vector<std::pair<int, QRect>> Layout() const
    {
        const int n = RowCount();
        int currentRow = 0;
        for (int r = 0; r < n; ++r)
            for (int i : rows_[static_cast<std::size_t>(r)])
                if (i == tabs_->currentIndex())
                    currentRow = r;
        std::vector<std::pair<int, QRect>> out;
        for (int r = 0; r < n; ++r) {
            const auto& row = rows_[static_cast<std::size_t>(r)];
            const int line = (n - 1) - ((r - currentRow + n) % n);  // from the top
            int natural = 0;
            for (int i : row)
                natural += widths_[static_cast<std::size_t>(i)];
            int x = 0;
            for (std::size_t k = 0; k < row.size(); ++k) {
                const int w = k + 1 == row.size()
                                  ? width() - x
                                  : widths_[static_cast<std::size_t>(row[k])] * width() / std::max(natural, 1);
                out.push_back({row[k], QRect(x, line * rowHeight_, w, rowHeight_)});
                x += w;
            }
        }
        return out;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (const auto& [index, rect] : Layout()) {
            QStyleOptionTab opt;
            opt.initFrom(this);
            opt.rect = rect;
            opt.text = tabs_->tabText(index);
            opt.shape = QTabBar::RoundedNorth;
            opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            if (index == tabs_->currentIndex())
                opt.state |= QStyle::State_Selected;
            opt.position = QStyleOptionTab::Middle;
            style()->drawControl(QStyle::CE_TabBarTab, &opt, &p, this);
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        for (const auto& [index, rect] : Layout())
            if (rect.contains(e->position().toPoint())) {
                tabs_->setCurrentIndex(index);  // the sheet decides whether the page may be left
                return;
            }
    }

private:
    QTabWidget* tabs_;
    std::vector<int> widths_;
    std::vector<std::vector<int>> rows_;
    int rowHeight_ = 0;
};
} // namespace

bool PropertyPage::OnSetActive()
{
    return true;
}

bool PropertyPage::OnKillActive()
{
    return UpdateData(true);
}

PropertySheet::PropertySheet(const std::string& caption, Dialog* parent, int id)
    : Dialog(SheetTemplate(caption, id), parent)
{
}

PropertySheet::~PropertySheet()
{
    // Pages that outlive the sheet no longer know it.
    for (auto* p : pages_)
        if (p->sheet_ == this) {
            p->sheet_ = nullptr;
            if (p->parent_ == this)
                p->parent_ = nullptr;
        }
}

void PropertySheet::AddPage(PropertyPage* page)
{
    page->sheet_ = this;
    pages_.push_back(page);
}

PropertyPage* PropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int PropertySheet::GetActiveIndex() const
{
    return active_;
}

bool PropertySheet::OnInitDialog()
{
    // The sheet is as large as its largest page.
    int w = 0, h = 0;
    for (auto* p : pages_) {
        w = std::max(w, p->Template().PixelWidth());
        h = std::max(h, p->Template().PixelHeight());
    }
    tabs_ = new QTabWidget(this);
    tabs_->setUsesScrollButtons(true);
    for (auto* p : pages_) {
        auto* holder = new QWidget;
        tabs_->addTab(holder, QString::fromStdString(p->Template().caption));
    }
    int tabBarH = tabs_->tabBar()->sizeHint().height();
    std::vector<int> widths;
    int naturalTabs = 0;
    for (int i = 0; i < tabs_->count(); ++i) {
        widths.push_back(tabs_->tabBar()->tabRect(i).width());
        naturalTabs += widths.back();
    }
    if (naturalTabs > w + 4) {
        // Too many tabs for one row: they are stacked in rows above the page.
        tabs_->tabBar()->hide();
        auto* stacked = new StackedTabs(tabs_, std::move(widths), w + 4, this);
        stacked->move(kMargin, kMargin);
        tabBarH = stacked->Height();
        tabs_->setGeometry(kMargin, kMargin + tabBarH - 1, w + 4, h + 4 + 1);
    } else {
        tabs_->setGeometry(kMargin, kMargin, w + 4, h + tabBarH + 4);
    }
    const int bottom = kMargin + h + tabBarH + 4 + kMargin;
    const int totalW = std::max(w + 4 + 2 * kMargin, 2 * kButtonW + 3 * kMargin);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    ok->setAutoDefault(false);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    cancel->setGeometry(totalW - kMargin - kButtonW, bottom, kButtonW, kButtonH);
    ok->setGeometry(totalW - 2 * (kMargin + kButtonW), bottom, kButtonW, kButtonH);
    setFixedSize(totalW, bottom + kButtonH + kMargin);
    // The two buttons are the sheet's controls 1 and 2, pressed and addressed like any other.
    controls_.push_back({IDOK, Ctl::DefButton, 0, ok});
    Wire(controls_.back());
    controls_.push_back({IDCANCEL, Ctl::Button, 0, cancel});
    Wire(controls_.back());
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (switching_ || index == active_)
            return;
        const int previous = active_;
        if (!SetActivePage(index)) {
            switching_ = true;
            tabs_->setCurrentIndex(previous);
            switching_ = false;
        }
    });
    if (!pages_.empty())
        Activate(0);
    return true;
}

void PropertySheet::Activate(int index)
{
    PropertyPage* page = pages_[static_cast<std::size_t>(index)];
    QWidget* holder = tabs_->widget(index);
    if (!page->IsCreated()) {
        page->setParent(holder);
        page->parent_ = this;
        page->CreateWindowCommon(false, true);
        page->move(2, 2);
    }
    page->show();
    active_ = index;
    switching_ = true;
    tabs_->setCurrentIndex(index);
    switching_ = false;
    page->OnSetActive();
}

bool PropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    if (index == active_)
        return true;
    if (active_ >= 0 && !pages_[static_cast<std::size_t>(active_)]->OnKillActive())
        return false;
    Activate(index);
    return true;
}

void PropertyPage::OnCommand(int id, Notify code)
{
    if (id == IDCANCEL && code == Notify::Clicked && sheet_ && !GetDlgItem(IDCANCEL).Exists()) {
        sheet_->SendCommand(IDCANCEL, Notify::Clicked);
        return;
    }
    Dialog::OnCommand(id, code);
}

void PropertySheet::OnClicked(int id)
{
    if (id == IDOK) {
        if (active_ >= 0 && !pages_[static_cast<std::size_t>(active_)]->OnKillActive())
            return;
        for (auto* p : pages_)
            if (p->IsCreated())
                p->OnOK();
        EndDialog(IDOK);
    } else if (id == IDCANCEL) {
        for (auto* p : pages_)
            if (p->IsCreated())
                p->OnCancel();
        EndDialog(IDCANCEL);
    }
}

void PropertySheet::OnDestroy()
{
    for (auto* p : pages_) {
        if (p->IsCreated())
            p->DestroyWindow();
        // The pages are the caller's objects: take them out of the tab widget before it goes.
        p->setParent(nullptr);
        p->sheet_ = nullptr;
        p->parent_ = nullptr;
    }
}

} // namespace ui
