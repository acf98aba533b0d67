#pragma once
// Painting in a window's OnPaint, in client pixels, in the manner of a device context:
//
//   void OnPaint(ui::Painter& dc) override {
//       dc.DrawPicture(m_background, {-5, 0, w + 5, h + 10}, {0, 0, bw + 4, bh + 9});
//       dc.SetTransparent(true);
//       dc.SetTextColor({0, 0, 255});
//       dc.SelectPointFont(100, "楷体");
//       dc.TextOut(18, 122, "(A)关于软件");
//       dc.SelectPen(2, {255, 0, 0});
//       dc.MoveTo(12, 15); dc.LineTo(12, 115);
//   }
//
// TextOut places the top-left corner of the text cell at (x, y): y is the top of the characters'
// cell, not the baseline. Opaque text (the default) fills the cell with the background colour.
// The default font is the window's template font; SelectDefaultFont returns to it.

#include "platform/ui/Types.h"

#include <QFont>
#include <QFontMetrics>

#include <optional>
#include <string>

class QPainter;
class QStaticText;

namespace ui {

class Picture;

class Painter {
public:
    // Paints with `painter`; `windowFont` is what SelectDefaultFont selects.
    Painter(QPainter& painter, const QFont& windowFont);

    void SetTransparent(bool on);
    void SetTextColor(Rgb c);
    void SetBkColor(Rgb c);
    // A point font: size in tenths of a point (0: the default height), face by the Chinese face name
    // the windows use (宋体, 黑体, …; empty: the default face).
    void SelectPointFont(int tenths, const std::string& face);
    void SelectDefaultFont();
    void TextOut(int x, int y, const std::string& text);
    // Narrows the current font (its horizontal stretch) just enough for `text` to take at most
    // `width` pixels; a text that fits already leaves the font as it is. For a word that has to
    // stand in a gap of fixed width whatever font stands in for the window's face.
    void CondenseToWidth(const std::string& text, int width);
    // Width and height in pixels of a text in the current font.
    int TextWidth(const std::string& text) const;
    int TextHeight() const;

    // A solid pen of a width in pixels and a colour; lines wider than one pixel have round ends.
    void SelectPen(int width, Rgb c);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void FillRect(const Rect& r, Rgb c);

    // Stretches the part `source` of the picture (picture pixels; it may reach beyond the picture,
    // which only scales the drawing) onto `dest`.
    void DrawPicture(const Picture& p, const Rect& dest, const Rect& source);
    // The whole picture onto `dest`.
    void DrawPicture(const Picture& p, const Rect& dest);
    // Copies the picture unscaled: its part of width x height at (sourceX, sourceY) goes to the
    // window at (x, y). What lies beyond the picture copies nothing.
    void CopyPicture(int x, int y, int width, int height, const Picture& p, int sourceX = 0,
                     int sourceY = 0);
    // An icon at its own size with its top-left corner at (x, y).
    void DrawIcon(int x, int y, const Picture& icon);

    QPainter& Raw() { return p_; }

private:
    const QStaticText& LaidOut(const QString& text);

    QPainter& p_;
    QFont windowFont_;
    QFont font_;
    std::optional<QFontMetrics> metrics_;  // of font_, made at its first text
    Rgb text_{0, 0, 0};
    Rgb bk_{255, 255, 255};
    bool transparent_ = false;
    int penWidth_ = 1;
    Rgb pen_{0, 0, 0};
    int curX_ = 0, curY_ = 0;
};

} // namespace ui
