#include "platform/ui/Dialog.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TestDriver.h"

#include "ui/QtTestApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage White(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The rows holding any pixel that is not white.
std::pair<int, int> InkRows(const QImage& img)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

TEST(Painting, TextOutPlacesTheTopOfTheCellAtY)
{
    for (const auto& [face, tenths] : {std::pair{"楷体", 100}, {"黑体", 140}, {"宋体", 90}}) {
        QImage img = White(200, 60);
        {
            QPainter p(&img);
            ui::Painter dc(p, ui::PointFont(90, "宋体"));
            dc.SetTransparent(true);
            dc.SelectPointFont(tenths, face);
            dc.TextOut(10, 20, "(A)关于软件");
        }
        const auto [top, bottom] = InkRows(img);
        EXPECT_GE(top, 20) << face;  // nothing above the cell
        EXPECT_LE(top, 24) << face;
        EXPECT_LE(bottom, 20 + ui::TenthsToPixels(tenths) + 4) << face;
    }
}

TEST(Painting, CondensingNarrowsOnlyATextThatDoesNotFit)
{
    QImage img = White(200, 40);
    QPainter p(&img);
    ui::Painter dc(p, QFont());
    dc.SelectPointFont(140, "黑体");
    const int natural = dc.TextWidth("Topology");
    dc.CondenseToWidth("Topology", natural + 5);
    EXPECT_EQ(dc.TextWidth("Topology"), natural);
    dc.CondenseToWidth("Topology", natural * 9 / 10);
    EXPECT_LE(dc.TextWidth("Topology"), natural * 9 / 10);
    EXPECT_GT(dc.TextWidth("Topology"), natural * 8 / 10);  // just enough, not more
    dc.SelectPointFont(140, "黑体");                          // a new font starts unstretched
    EXPECT_EQ(dc.TextWidth("Topology"), natural);
}

TEST(Painting, OpaqueTextFillsItsCellAndPensDrawTheirWidth)
{
    QImage img = White(100, 60);
    {
        QPainter p(&img);
        ui::Painter dc(p, ui::PointFont(90, "宋体"));
        dc.SetBkColor({0, 255, 0});
        dc.TextOut(0, 0, "x");
        dc.SelectPen(2, {255, 0, 0});
        dc.MoveTo(10, 40);
        dc.LineTo(90, 40);
    }
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(50, 40), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(50, 39), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(50, 42), qRgb(255, 255, 255));
}

TEST(Pictures, LoadedByNumberFromTheResources)
{
    ASSERT_TRUE(ui::Picture::Exists(128)) << "resource path " << ui::Picture::ResourcePath(128).toStdString();
    const ui::Picture icon(128, 32, 32);
    EXPECT_FALSE(icon.IsNull());
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 32);

    const ui::Picture missing(99999, 10, 10);
    EXPECT_TRUE(missing.IsNull());
    QImage img = White(20, 20);
    {
        QPainter p(&img);
        ui::Painter dc(p, QFont());
        dc.DrawPicture(missing, {0, 0, 20, 20});
        dc.DrawIcon(0, 0, missing);
    }
    EXPECT_EQ(InkRows(img).first, -1);  // a missing picture draws nothing
}

TEST(Pictures, StretchingASourceBeyondThePictureOnlyScalesIt)
{
    // Source 20 x 10 of a 10 x 10 picture onto 40 x 20: the picture fills the left half only.
    const ui::Picture icon(128, 10, 10);
    ASSERT_FALSE(icon.IsNull());
    QImage img = White(40, 20);
    {
        QPainter p(&img);
        ui::Painter dc(p, QFont());
        dc.DrawPicture(icon, {0, 0, 40, 20}, {0, 0, 20, 10});
    }
    bool inkLeft = false, inkRight = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                (x < 20 ? inkLeft : inkRight) = true;
    EXPECT_TRUE(inkLeft);
    EXPECT_FALSE(inkRight);
}

const ui::DialogTemplate kCanvas{902, "canvas", 100, 60, "宋体", 9, ui::kCaption, {}};

class Canvas : public ui::Dialog {
public:
    Canvas() : ui::Dialog(kCanvas) {}
    int paints = 0;

protected:
    void OnPaint(ui::Painter& dc) override
    {
        ++paints;
        dc.FillRect({0, 0, 10, 10}, {0, 0, 255});
    }
    void PostNcDestroy() override {}
};

TEST(Painting, WindowsGrabThroughTheirOnPaint)
{
    ui::TestDriver drv;
    Canvas c;
    c.Create();
    const QImage img = drv.Grab(c);
    EXPECT_EQ(img.width(), 150);
    EXPECT_EQ(img.height(), 90);
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_GE(c.paints, 1);
    c.DestroyWindow();
}

} // namespace

namespace {

const ui::DialogTemplate kColoured{
    903, "colours", 160, 60, "宋体", 9, ui::kCaption,
    {{1069, ui::Ctl::GroupBox, "设计条件设计条件", 5, 5, 150, 25},
     {1086, ui::Ctl::Static, "(铁氧体)经验公式", 5, 40, 150, 12}}};

class Coloured : public ui::Dialog {
public:
    Coloured() : ui::Dialog(kColoured) {}

protected:
    void OnPaint(ui::Painter& dc) override { dc.FillRect({0, 55, 240, 90}, {255, 255, 255}); }
    void PostNcDestroy() override {}
};

// Whether some pixel of the area is clearly of the hue of `c` (antialiased text blends with what is
// under it, so the test asks for the dominant channel, not the exact colour).
bool HasColour(const QImage& img, const QRect& area, QColor c)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p(img.pixel(x, y));
            const int r = p.red(), g = p.green(), b = p.blue();
            if (c == QColor(Qt::red) && r > g + 80 && r > b + 80)
                return true;
            if (c == QColor(Qt::blue) && b > r + 80 && b > g + 80)
                return true;
        }
    return false;
}

TEST(Painting, GroupCaptionsAndStaticTextsTakeTheirColours)
{
    ui::TestDriver drv;
    Coloured dlg;
    dlg.Create();
    dlg.GetDlgItem(1069).SetTextColor({255, 0, 0});
    dlg.GetDlgItem(1086).SetTextColor({0, 0, 255});
    const QImage img = drv.Grab(dlg);
    const ui::Rect group = dlg.GetDlgItem(1069).GetRect();
    const ui::Rect label = dlg.GetDlgItem(1086).GetRect();
    EXPECT_TRUE(HasColour(img, QRect(group.left, group.top, group.Width(), 14), Qt::red));
    EXPECT_TRUE(HasColour(img, QRect(label.left, label.top, label.Width(), label.Height()), Qt::blue));
    // The static text lets the window's own painting show through around its characters.
    EXPECT_EQ(QColor(img.pixel(label.right - 2, label.bottom - 2)), QColor(255, 255, 255));
    dlg.DestroyWindow();
}

} // namespace
