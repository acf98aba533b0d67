// Dimmed controls look dimmed: pictures and coloured texts lose their colour while they (or their
// panel) are dimmed, and get it back when enabled again. Fields that only show results look so.

#include "platform/panels/Panels.h"
#include "platform/panels/TestDriver.h"

#include "TempFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace panels;

namespace {

const char* kUir = R"({"format": "corvane-uir", "version": 1, "panels": [
  {"number": 25, "title": "ZCD", "width": 360, "height": 120, "controls": [
    {"number": 12, "kind": "picture", "image": "blue.svg", "left": 10, "top": 10, "width": 80, "height": 80},
    {"number": 11, "kind": "label", "label": "MMMM", "color": "#FF0000", "fontSize": 22, "bold": true,
     "left": 110, "top": 10, "width": 120, "height": 40},
    {"number": 6, "kind": "numeric", "color": "#FF0000", "fontSize": 22, "bold": true, "value": 888,
     "left": 240, "top": 10, "width": 110, "height": 40}
  ]}]})";

const char* kBlueSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                       R"(<rect width="10" height="10" fill="#0000FF"/></svg>)";

// Pixels of a strong colour inside the control's rectangle.
bool Shows(const QImage& img, const QRect& where, const std::function<bool(QColor)>& colour)
{
    for (int y = where.top(); y <= where.bottom(); ++y)
        for (int x = where.left(); x <= where.right(); ++x)
            if (colour(img.pixelColor(x, y)))
                return true;
    return false;
}

bool Blue(QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }
bool Red(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

} // namespace

TEST(DimmedLook, DimmedPicturesAndColouredTextsLoseTheirColour)
{
    TempFolder tmp;
    TestDriver drv;
    std::ofstream(tmp.path() / "Look.uir") << kUir;
    std::ofstream(tmp.path() / "blue.svg") << kBlueSvg;
    SetResourceFolder(tmp.path().string());
    const int panel = LoadPanel(0, "Look.uir", 25);
    ASSERT_GT(panel, 0) << LastLoadError();

    struct Case {
        const char* what;
        int control;
        QRect where;
        bool (*colour)(QColor);
    };
    const Case cases[] = {
        {"picture", 12, QRect(10, 10, 80, 80), Blue},
        {"coloured label", 11, QRect(110, 10, 120, 40), Red},
        {"coloured numeric", 6, QRect(240, 10, 110, 40), Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Shows(TestDriver::grab(panel), c.where, c.colour));
        ASSERT_EQ(SetCtrlAttribute(panel, c.control, ATTR_DIMMED, 1), kNoError);
        EXPECT_FALSE(Shows(TestDriver::grab(panel), c.where, c.colour));
        ASSERT_EQ(SetCtrlAttribute(panel, c.control, ATTR_DIMMED, 0), kNoError);
        EXPECT_TRUE(Shows(TestDriver::grab(panel), c.where, c.colour));
        // A dimmed panel dims its controls' look too, and gives it back.
        ASSERT_EQ(SetPanelAttribute(panel, ATTR_DIMMED, 1), kNoError);
        EXPECT_FALSE(Shows(TestDriver::grab(panel), c.where, c.colour));
        ASSERT_EQ(SetPanelAttribute(panel, ATTR_DIMMED, 0), kNoError);
        EXPECT_TRUE(Shows(TestDriver::grab(panel), c.where, c.colour));
    }
    SetResourceFolder("");
}

TEST(ReadOnlyLook, AFieldThatShowsAResultTakesThePanelsFace)
{
    TempFolder tmp;
    TestDriver drv;
    std::ofstream(tmp.path() / "Look.uir") << R"({"format": "corvane-uir", "version": 1, "panels": [
      {"number": 2, "title": "Fields", "width": 240, "height": 80, "background": "#D0E0C0", "controls": [
        {"number": 3, "kind": "numeric", "left": 10, "top": 10, "width": 100, "height": 30},
        {"number": 4, "kind": "numeric", "readOnly": true, "left": 130, "top": 10, "width": 100, "height": 30}
      ]}]})";
    SetResourceFolder(tmp.path().string());
    const int panel = LoadPanel(0, "Look.uir", 2);
    ASSERT_GT(panel, 0) << LastLoadError();
    const QImage shot = TestDriver::grab(panel);
    // Inside each field, left of its right-aligned (empty) text.
    const QColor face(0xD0, 0xE0, 0xC0);
    EXPECT_NE(shot.pixelColor(30, 25), face) << "a field to type into";
    EXPECT_EQ(shot.pixelColor(150, 25), face) << "a field that shows a result";
    SetResourceFolder("");
}
