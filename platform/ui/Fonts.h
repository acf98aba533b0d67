#pragma once
// Fonts of the dialog toolkit.
//
// The windows name their fonts by Chinese face names (宋体, 黑体, 楷体, 楷体_GB2312, 华文行楷; an
// empty name is the platform's default face). One table maps them to the
// CJK fonts installed from Debian (WenQuanYi Micro Hei, AR PL UMing, AR PL UKai).
//
// Sizes: painting uses point fonts in tenths of a point, templates use whole points. A size becomes
// a character height in pixels as the reference screen (96 dpi) computes it: tenths * 96 / 720,
// rounded, so texts have the same pixel size on every machine whatever its own dpi.
//
// Dialog units: a template's geometry converts to pixels through fixed base units of the template
// font, taken from the Windows reference metrics of that face and size (the average character width
// divided by 4 across, the character height divided by 8 down), never from the substitute font
// installed here. 9 pt 宋体 gives 1.5 pixels per unit in both directions.

#include <QFont>
#include <QString>

#include <string>

namespace ui {

// The installed family that stands in for a face name (UTF-8); unknown names map to the default.
QString MapFace(const std::string& face);

// Character height in pixels of a size in tenths of a point (0 or less: the default 9 pt).
int TenthsToPixels(int tenths);

// A point font: size in tenths of a point, face by the Chinese face name the window uses.
QFont PointFont(int tenths, const std::string& face);

// The dialog base units of a template font: the average character width and the character height
// in pixels. A dialog unit is cx / 4 pixels across and cy / 8 pixels down.
struct BaseUnits {
    int cx = 6;
    int cy = 12;
    double PerUnitX() const { return cx / 4.0; }
    double PerUnitY() const { return cy / 8.0; }
};

// The base units of a template font (face, size in points). Faces and sizes outside the reference
// table are derived the same way from the size (half-width characters of half the height).
// An empty face (or "System") is a template without a font of its own: the System font, 8 x 16.
BaseUnits TemplateBaseUnits(const std::string& face, int points);

// Dialog units to pixels: dlu * cx / 4 and dlu * cy / 8, rounded to the nearest pixel (halves away
// from zero), as the reference platform maps dialog rectangles.
int DluToPixelsX(int dlu, const BaseUnits& units);
int DluToPixelsY(int dlu, const BaseUnits& units);

} // namespace ui
