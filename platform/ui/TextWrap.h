#pragma once
// Breaking a static text into lines the way Chinese is set, and spacing the lines.
//
// A line may break between any two Chinese characters, before and after a run of Latin letters,
// digits and signs (a word, kept whole) and at blanks, with these exceptions:
//   - a closing mark (，。、；：！？）」》” — … and their ASCII forms) never begins a line: it stays
//     with what it follows; an opening mark (（「《“ and its ASCII forms) never ends one;
//   - a few compound words of the program's texts (空闲时间, 电解电容, 电路, …) stay whole;
//   - the last line of a paragraph does not hold fewer than three characters while the line above
//     can give it some: whole pieces move down until it does.
// A piece wider than the whole line is broken between its characters. "\n" ends a paragraph.
// The texts themselves are never changed, only where their lines end.

#include <QString>

#include <functional>
#include <vector>

class QFontMetrics;

namespace ui {

// The lines of `text` for a box `width` pixels wide; `measure` gives a text's width in pixels.
// Blanks at the end of a line are dropped.
std::vector<QString> WrapText(const QString& text, int width, const std::function<int(const QString&)>& measure);

// The distance in pixels from one line's top to the next for `lines` lines of a font in a box
// `height` pixels high: a normal leading of three tenths of the font's size where the box has room
// for it, less where it has not, never less than the font's own line spacing.
int LineStep(const QFontMetrics& fm, int pixelSize, int lines, int height);

} // namespace ui
