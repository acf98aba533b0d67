// The templates of the tools sheet's pages: every control inside its page, no control straddling
// a group frame or lying over another control, and the one-line texts (labels, units, group
// captions, buttons) wide enough for their text in the page's font.

#include "tools/CTool.h"

#include "platform/ui/Fonts.h"

#include "ui/QtTestApp.h"
#include "ui/TemplateText.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Box {
    int l, t, r, b;
    bool Inside(const Box& o) const { return l >= o.l && t >= o.t && r <= o.r && b <= o.b; }
    bool Meets(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

Box BoxOf(const ui::ControlDef& c)
{
    // A drop-down list's height includes its open list; closed it is one row.
    const int h = c.kind == ui::Ctl::Combo ? 13 : c.h;
    return {c.x, c.y, c.x + c.w, c.y + h};
}

std::string Name(const ui::DialogTemplate& t, const ui::ControlDef& c)
{
    return std::to_string(t.id) + " " + std::to_string(c.id) + " \"" + c.text + "\"";
}

TEST(ToolPageLayout, ControlsStayInsideThePageAndApartFromEachOther)
{
    CTool sheet;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        const ui::DialogTemplate& t = sheet.GetPage(i)->Template();
        const Box page{0, 0, t.width, t.height};
        for (const auto& a : t.controls) {
            const Box ba = BoxOf(a);
            EXPECT_TRUE(ba.Inside(page)) << Name(t, a);
            for (const auto& b : t.controls) {
                if (&a == &b)
                    continue;
                const Box bb = BoxOf(b);
                if (b.kind == ui::Ctl::GroupBox) {
                    // A control (or a group) lies wholly inside a frame or wholly outside it.
                    EXPECT_TRUE(!ba.Meets(bb) || ba.Inside(bb) || (a.kind == ui::Ctl::GroupBox && bb.Inside(ba)))
                        << Name(t, a) << " across the frame of " << Name(t, b);
                } else if (a.kind != ui::Ctl::GroupBox && &a < &b) {
                    EXPECT_FALSE(ba.Meets(bb)) << Name(t, a) << " over " << Name(t, b);
                }
            }
        }
    }
}

TEST(ToolPageLayout, OneLineTextsFitTheirControls)
{
    CTool sheet;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        const ui::DialogTemplate& t = sheet.GetPage(i)->Template();
        const QFontMetrics metrics(ui::PointFont(t.points * 10, t.face));
        for (const auto& c : t.controls) {
            QString text = QString::fromStdString(c.text).remove('&');
            int room = t.ToPixels(c.x, c.y, c.w, c.h).Width();
            if (c.kind == ui::Ctl::Static && c.h <= 12)
                ;  // a label or a unit: one line
            else if (c.kind == ui::Ctl::Button || c.kind == ui::Ctl::GroupBox)
                room -= 8;  // the button's edge, the caption's gap in the frame
            else
                continue;
            EXPECT_LE(metrics.horizontalAdvance(text), room) << Name(t, c);
        }
    }
}

// The calculator pages make their templates from their field tables: every control, its id,
// text, rectangle and place in the order stand as the fixture holds them.
TEST(ToolPageLayout, CalculatorPagesMakeTheTemplatesOfTheFixture)
{
    const std::string path = VOLCREST_SOURCE_DIR "/tests/tools/gui/CalculatorTemplates.txt";
    const auto fixture = volcrest_test::ReadTemplateFixture(path);
    ASSERT_FALSE(fixture.empty()) << path;
    CTool sheet;
    std::size_t held = 0;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        const ui::DialogTemplate& t = sheet.GetPage(i)->Template();
        if (fixture.count(t.id)) {
            volcrest_test::ExpectTemplateAsFixture(t, fixture);
            ++held;
        }
    }
    EXPECT_EQ(held, fixture.size()) << "a dialog of the fixture is not a page of the sheet";
}

} // namespace
