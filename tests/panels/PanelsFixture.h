#pragma once
// The panels the runtime tests load (a main panel with fields and buttons, a step panel with a
// ring, a graph panel), loaded fresh for each test under the test driver, and what the tests
// record of the callbacks and the driver's failures.

#include "platform/panels/Panels.h"
#include "platform/panels/TestDriver.h"

#include "TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace panels;

namespace {

// A main panel with fields and buttons, a step panel with a ring, and a graph panel.
const char* kUir = R"({
  "format": "corvane-uir", "version": 1,
  "panels": [
    {"number": 18, "title": "Corvane", "width": 420, "height": 260, "callback": "main_close",
     "controls": [
       {"number": 9, "kind": "numeric", "label": "Vin min", "left": 120, "top": 20, "width": 80,
        "value": 85, "min": 0, "max": 300, "precision": 2, "callback": "field"},
       {"number": 5, "kind": "numeric", "label": "effic", "left": 120, "top": 60, "width": 80,
        "callback": "field"},
       {"number": 29, "kind": "numeric", "dataType": "integer", "left": 120, "top": 100,
        "value": 3, "callback": "field"},
       {"number": 11, "kind": "button", "label": "Design", "left": 250, "top": 20, "width": 90,
        "callback": "button"},
       {"number": 12, "kind": "button", "label": "Currents", "left": 250, "top": 60, "width": 90,
        "dimmed": true, "callback": "button"},
       {"number": 13, "kind": "text", "left": 250, "top": 100, "width": 120, "callback": "field"},
       {"number": 14, "kind": "text", "left": 250, "top": 140, "width": 120, "readOnly": true,
        "value": "fixed"},
       {"number": 40, "kind": "label", "label": "V rms", "left": 205, "top": 20},
       {"number": 41, "kind": "frame", "left": 5, "top": 5, "width": 410, "height": 250},
       {"number": 42, "kind": "picture", "image": "dot.svg", "left": 10, "top": 180,
        "width": 60, "height": 60},
       {"number": 43, "kind": "button", "label": "Hidden", "left": 250, "top": 180,
        "visible": false, "callback": "button"}
     ]},
    {"number": 25, "title": "ZCD", "width": 300, "height": 200,
     "controls": [
       {"number": 3, "kind": "ring", "dataType": "integer", "left": 20, "top": 30, "width": 160,
        "callback": "ring",
        "items": [{"label": "Auxiliary winding", "value": 0}, {"label": "RC network", "value": 1}]},
       {"number": 4, "kind": "ring", "left": 20, "top": 70, "width": 160, "value": 2.5,
        "items": [{"label": "low", "value": 0.5}, {"label": "high", "value": 2.5}]},
       {"number": 5, "kind": "textbox", "left": 20, "top": 110, "width": 260, "height": 60,
        "value": "Help text\nsecond line"}
     ]},
    {"number": 5, "title": "Loop", "width": 500, "height": 320, "background": "#FFFFFF",
     "controls": [
       {"number": 7, "kind": "graph", "left": 10, "top": 10, "width": 480, "height": 300,
        "xLog": true, "xLabel": "Hz", "yLabel": "dB", "cursors": 1, "gridColor": "#C0C0C0"},
       {"number": 6, "kind": "graph", "left": 10, "top": 10, "width": 200, "height": 100,
        "visible": false}
     ]}
  ]})";

const char* kDotSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
    R"(<rect width="10" height="10" fill="#0000FF"/></svg>)";

struct Event {
    int panel, control, event;
    void* data;
    bool operator==(const Event&) const = default;
};

class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(tmp.path() / "Corvane.uir") << kUir;
        std::ofstream(tmp.path() / "dot.svg") << kDotSvg;
        SetResourceFolder(tmp.path().string());
        for (const char* name : {"field", "button", "ring", "main_close"})
            RegisterCallback(
                name,
                [this](int p, int c, int e, void* d) {
                    events.push_back({p, c, e, d});
                    return 0;
                },
                &tag);
        main = LoadPanel(0, "Corvane.uir", 18);
        zcd = LoadPanel(0, "Corvane.uir", 25);
        loop = LoadPanel(0, "Corvane.uir", 5);
        ASSERT_GT(main, 0);
        ASSERT_GT(zcd, 0);
        ASSERT_GT(loop, 0);
    }
    void TearDown() override { SetResourceFolder(""); }

    TempFolder tmp;
    TestDriver drv;  // after the folder: discards the panels first
    std::vector<Event> events;
    int tag = 0;
    int main = 0, zcd = 0, loop = 0;
};

// Collects the driver's failures while it lives, in place of failing the test.
class DriverFailures {
public:
    DriverFailures()
        : before_(TestDriver::setFailureHandler([this](const std::string& w) { seen.push_back(w); }))
    {
    }
    ~DriverFailures() { TestDriver::setFailureHandler(std::move(before_)); }
    std::vector<std::string> seen;

private:
    TestDriver::FailureHandler before_;
};

inline bool HasColor(const QImage& img, QRgb rgb)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF))
                return true;
    return false;
}

} // namespace
