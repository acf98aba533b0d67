#include "platform/panels/Uir.h"

#include <gtest/gtest.h>

#include <string>

using panels::ControlKind;
using panels::ParseUir;
using panels::UirDocument;

namespace {

std::string Doc(const std::string& panels)
{
    return R"({"format": "corvane-uir", "version": 1, "panels": [)" + panels + "]}";
}

std::string OnePanel(const std::string& controls)
{
    return Doc(R"({"number": 3, "controls": [)" + controls + "]}");
}

} // namespace

TEST(UirParse, ReadsPanelsAndEveryKindOfControl)
{
    const std::string text = Doc(R"(
      {"number": 18, "name": "MAIN", "title": "new", "left": 5, "top": 6, "width": 700, "height": 500,
       "background": "#D4D0C8", "callback": "main_cb", "comment": "main panel",
       "controls": [
         {"number": 9, "name": "VIN_MIN", "kind": "numeric", "label": "Vin min", "labelSide": "left", "labelWidth": 90,
          "left": 100, "top": 20, "width": 80, "height": 22, "value": 85, "min": 0, "max": 300,
          "precision": 2, "callback": "min_input_volt"},
         {"number": 3, "kind": "ring", "dataType": "integer", "value": 1,
          "items": [{"label": "Auxiliary winding", "value": 0}, {"label": "RC network", "value": 1}]},
         {"number": 4, "kind": "text", "value": "abc", "maxLength": 8, "readOnly": true},
         {"number": 5, "kind": "textbox", "value": "line 1\nline 2"},
         {"number": 11, "kind": "button", "label": "Design", "color": 16777215, "dimmed": true},
         {"number": 30, "kind": "label", "label": "V rms", "align": "right", "bold": true, "fontSize": 9.5},
         {"number": 31, "kind": "frame", "fill": "#ffffff", "raised": true, "visible": false},
         {"number": 32, "kind": "picture", "image": "zcd.svg"},
         {"number": 7, "kind": "graph", "xLog": true, "xMin": 0.1, "xMax": 1000, "yLabel": "dB",
          "gridColor": "#00FF00", "grid": false, "cursors": 1, "xUnit": "Hz", "yUnit": "dB",
          "xGain": 0.5, "xOffset": -2, "legend": [{"label": "gain", "color": "#FF0000"}]}
       ]},
      {"number": 22, "onTop": true})");
    UirDocument doc;
    std::string error;
    ASSERT_TRUE(ParseUir(text, doc, error)) << error;
    ASSERT_EQ(doc.panels.size(), 2u);
    const panels::PanelDef* p = doc.find(18);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->title, "new");
    EXPECT_EQ(p->width, 700);
    EXPECT_TRUE(p->hasBackground);
    EXPECT_EQ(p->background, 0xD4D0C8u);
    EXPECT_EQ(p->callback, "main_cb");
    EXPECT_EQ(p->name, "MAIN");
    ASSERT_EQ(p->controls.size(), 9u);
    EXPECT_EQ(p->controls[0].name, "VIN_MIN");
    EXPECT_EQ(p->controls[1].name, "");

    const auto& n = p->controls[0];
    EXPECT_EQ(n.kind, ControlKind::Numeric);
    EXPECT_TRUE(n.labelLeft);
    EXPECT_EQ(n.labelWidth, 90);
    EXPECT_EQ(n.value, 85);
    EXPECT_EQ(n.max, 300);
    EXPECT_EQ(n.precision, 2);
    EXPECT_EQ(n.callback, "min_input_volt");
    const auto& ring = p->controls[1];
    EXPECT_TRUE(ring.integer);
    ASSERT_EQ(ring.items.size(), 2u);
    EXPECT_EQ(ring.items[1].label, "RC network");
    EXPECT_EQ(p->controls[2].text, "abc");
    EXPECT_TRUE(p->controls[2].readOnly);
    EXPECT_EQ(p->controls[3].text, "line 1\nline 2");
    EXPECT_TRUE(p->controls[4].dimmed);
    EXPECT_EQ(p->controls[4].color, 0xFFFFFFu);
    EXPECT_EQ(p->controls[5].align, 2);
    EXPECT_FALSE(p->controls[6].visible);
    EXPECT_EQ(p->controls[7].image, "zcd.svg");
    const auto& g = p->controls[8];
    EXPECT_TRUE(g.xLog);
    EXPECT_EQ(g.gridColor, 0x00FF00u);
    EXPECT_FALSE(g.grid);
    EXPECT_EQ(g.cursors, 1);
    EXPECT_EQ(g.xUnit, "Hz");
    EXPECT_EQ(g.yUnit, "dB");
    EXPECT_EQ(g.xGain, 0.5);
    EXPECT_EQ(g.xOffset, -2);
    ASSERT_EQ(g.legend.size(), 1u);
    EXPECT_EQ(g.legend[0].label, "gain");
    EXPECT_EQ(g.legend[0].color, 0xFF0000u);
    EXPECT_EQ(doc.find(22)->controls.size(), 0u);
    EXPECT_FALSE(p->onTop);
    EXPECT_TRUE(doc.find(22)->onTop);
    EXPECT_EQ(doc.find(5), nullptr);
}

TEST(UirParse, RefusesBadDefinitions)
{
    struct Case {
        std::string text;
        std::string reason;  // part of the error
    };
    const Case cases[] = {
        {"", "not a JSON document"},
        {"[1, 2]", "must be an object"},
        {R"({"format": "other", "version": 1, "panels": []})", "\"format\""},
        {R"({"format": "corvane-uir", "version": 2, "panels": []})", "\"version\""},
        {R"({"format": "corvane-uir", "version": 1})", "\"panels\""},
        {R"({"format": "corvane-uir", "version": 1, "panels": [], "extra": 1})", "unknown field"},
        {Doc(R"({"number": 2}, {"number": 2})"), "defined twice"},
        {Doc(R"({"number": 0})"), "\"number\""},
        {Doc(R"({"number": 2.5})"), "whole number"},
        {Doc(R"({"number": 2, "width": -1})"), "\"width\""},
        {Doc(R"({"number": 2, "background": "#12345"})"), "colour"},
        {Doc(R"({"number": 2, "background": "#12345G"})"), "colour"},
        {OnePanel(R"({"number": 1, "kind": "slider"})"), "unknown kind"},
        {OnePanel(R"({"kind": "label"})"), "\"number\""},
        {OnePanel(R"({"number": 1, "kind": "label"}, {"number": 1, "kind": "frame"})"), "defined twice"},
        {OnePanel(R"({"number": 1, "kind": "numeric", "min": 5, "max": 1})"), "above"},
        {OnePanel(R"({"number": 1, "kind": "numeric", "dataType": "float"})"), "\"dataType\""},
        {OnePanel(R"({"number": 1, "kind": "numeric", "dataType": "integer", "value": 1.5})"), "whole number"},
        {OnePanel(R"({"number": 1, "kind": "numeric", "value": "12"})"), "must be a number"},
        {OnePanel(R"({"number": 1, "kind": "label", "dataType": "integer"})"), "numeric and ring"},
        {OnePanel(R"({"number": 1, "kind": "ring", "items": []})"), "at least one item"},
        {OnePanel(R"({"number": 1, "kind": "ring", "items": [{"label": "a"}]})"), "\"value\""},
        {OnePanel(R"({"number": 1, "kind": "ring", "value": 3, "items": [{"label": "a", "value": 1}]})"), "no item"},
        {OnePanel(R"({"number": 1, "kind": "button", "items": []})"), "ring controls only"},
        {OnePanel(R"({"number": 1, "kind": "picture"})"), "\"image\""},
        {OnePanel(R"({"number": 1, "kind": "graph", "xLog": true, "xMin": 0})"), "positive"},
        {OnePanel(R"({"number": 1, "kind": "graph", "yMin": 2, "yMax": 2})"), "below"},
        {OnePanel(R"({"number": 1, "kind": "label", "visible": 1})"), "true or false"},
        {OnePanel(R"({"number": 1, "kind": "label", "labelSide": "right"})"), "\"labelSide\""},
        {OnePanel(R"({"number": 1, "kind": "frame", "value": 3})"), "does not apply"},
        {OnePanel(R"({"number": 1, "kind": "button", "wrap": true})"), "label controls only"},
        {OnePanel(R"({"number": 1, "kind": "label", "left": 1e9})"), "out of range"},
        {OnePanel(R"(7)"), "must be an object"},
        {OnePanel(R"({"number": 1, "kind": "label", "name": "done"})"), "capitals"},
        {OnePanel(R"({"number": 1, "kind": "label", "name": "2ND"})"), "capitals"},
        {OnePanel(R"({"number": 1, "kind": "label", "name": "DONE"}, {"number": 2, "kind": "button", "name": "DONE"})"),
         "given twice"},
        {Doc(R"({"number": 2, "name": "MAIN"}, {"number": 3, "name": "MAIN"})"), "given twice"},
        {OnePanel(R"({"number": 1, "kind": "graph", "xGain": 0})"), "\"xGain\""},
        {OnePanel(R"({"number": 1, "kind": "label", "legend": []})"), "graphs only"},
        {OnePanel(R"({"number": 1, "kind": "graph", "legend": [{"label": "a"}]})"), "\"color\""},
    };
    for (const Case& c : cases) {
        UirDocument doc;
        doc.panels.resize(1);
        std::string error;
        EXPECT_FALSE(ParseUir(c.text, doc, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << "\n  error: " << error;
        EXPECT_TRUE(doc.panels.empty()) << c.text;
    }
}
