#pragma once
// The user-interface definition file ("Corvane.uir"): a UTF-8 JSON document of our own design.
//
// {
//   "format": "corvane-uir", "version": 1,
//   "panels": [
//     { "number": 18, "title": "Corvane", "left": 40, "top": 40, "width": 780, "height": 560,
//       "name": "MAIN",                   optional: the panel's name for the program's constants
//                                         (capitals, digits and '_', unique in the file)
//       "background": "#D4D0C8",          optional, colour "#RRGGBB"
//       "callback": "main_panel",         optional: receives EVENT_CLOSE (control 0)
//       "onTop": true,                    optional: the window stays above the other panels
//                                         (step panels that act as modal windows)
//       "controls": [ { ...control... }, ... ] } ] }
//
// A control (numbers unique within the panel, > 0; geometry in pixels of the panel):
//   "number", "kind", "left", "top", "width", "height",
//   "name"       optional: the control's name for the program's constants, unique in the panel
//                (capitals, digits and '_'; the program's constant is PANEL_CONTROL)
//   "label"      text shown beside numeric, ring, text and graph controls, on buttons, or the text
//                of a "label" decoration
//   "labelSide"  "top" (default) or "left": where that label stands (left: right-aligned before
//                the control, "labelWidth" pixels wide, default 120)
//   "callback"   name of a registered callback (see RegisterCallback)
//   "dimmed", "visible"   start state (false, true)
//   "color"      text colour; for "button" the face colour; for "frame" the border
//   "fontSize"   point size of the control's text (default: the application's)
//   "bold"       true for a bold font
// Kinds and their own fields:
//   "numeric"   "dataType": "double" (default) or "integer"; "value"; "min", "max" (a value the
//               user enters outside them is brought to the nearer bound); "precision" (digits after
//               the point; absent: shortest form of 6 significant digits); "readOnly"
//   "ring"      "items": [ {"label": "RC network", "value": 1}, ... ]; "value" (default: the
//               first item's); "dataType" as for numeric
//   "text"      one-line text box: "value", "readOnly", "maxLength"
//   "textbox"   several lines of read-only text: "value" (lines separated by "\n")
//   "button"    command button: "label", "color"
//   "label"     decoration text: "label", "align": "left" (default), "center", "right"; "wrap":
//               true breaks the text into lines at the control's width, from its top
//   "frame"     decoration rectangle: "color" border, "fill" colour (optional), "raised"
//   "picture"   image by name: "image" (PNG, JPEG or SVG file, relative to the definition's folder)
//   "graph"     "xLabel", "yLabel", "xLog" (logarithmic x axis), "xMin", "xMax", "yMin", "yMax"
//               (absent: the axis fits the plots), "gridColor", "grid" (true), "plotBackground",
//               "cursors": number of cursors (0 default), "cursorColor";
//               "xGain", "xOffset": the x axis shows offset + gain * x (1 and 0; a plot of y
//               against its index so shows the quantity the index stands for);
//               "xUnit", "yUnit": units of the cursor read-out ("Hz", "dB");
//               "legend": [ {"label": "max line", "color": "#FF0000"}, ... ] names the curves
//               of those colours, shown above the plot area while such a curve is plotted
//
// ParseUir checks the whole document: unknown kinds, missing or wrong-typed fields, duplicate
// panel or control numbers, negative sizes and out-of-range values are errors.

#include <cstdint>
#include <string>
#include <vector>

namespace panels {

enum class ControlKind { Numeric, Ring, Text, TextBox, Button, Label, Frame, Picture, Graph };

struct RingItem {
    std::string label;
    double value = 0;
};

struct LegendEntry {
    std::string label;
    std::uint32_t color = 0;
};

struct ControlDef {
    int number = 0;
    std::string name;
    ControlKind kind = ControlKind::Label;
    int left = 0, top = 0, width = 80, height = 22;
    std::string label;
    bool labelLeft = false;
    int labelWidth = 120;
    std::string callback;
    bool dimmed = false, visible = true;
    bool hasColor = false;
    std::uint32_t color = 0;
    double fontSize = 0;  // 0: default
    bool bold = false;
    // numeric, ring
    bool integer = false;
    bool hasValue = false;
    double value = 0;
    bool hasMin = false, hasMax = false;
    double min = 0, max = 0;
    int precision = -1;  // -1: shortest form
    bool readOnly = false;
    std::vector<RingItem> items;
    // text, textbox
    std::string text;
    int maxLength = 0;  // 0: no limit
    // label
    int align = 0;  // 0 left, 1 center, 2 right
    bool wrap = false;
    // frame
    bool hasFill = false;
    std::uint32_t fill = 0;
    bool raised = false;
    // picture
    std::string image;
    // graph
    std::string xLabel, yLabel;
    bool xLog = false;
    bool hasXMin = false, hasXMax = false, hasYMin = false, hasYMax = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    std::uint32_t gridColor = 0xA0A0A0;
    bool grid = true;
    std::uint32_t plotBackground = 0xFFFFFF;
    int cursors = 0;
    std::uint32_t cursorColor = 0x000000;
    double xGain = 1, xOffset = 0;
    std::string xUnit, yUnit;
    std::vector<LegendEntry> legend;
};

struct PanelDef {
    int number = 0;
    std::string name;
    std::string title;
    int left = 0, top = 0, width = 400, height = 300;
    bool hasBackground = false;
    std::uint32_t background = 0;
    std::string callback;
    bool onTop = false;
    std::vector<ControlDef> controls;
};

struct UirDocument {
    std::vector<PanelDef> panels;
    const PanelDef* find(int number) const;
};

// Parses a definition. On failure returns false and a one-line reason in `error`.
bool ParseUir(const std::string& bytes, UirDocument& out, std::string& error);

} // namespace panels
