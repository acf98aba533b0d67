#pragma once
// What the progress windows' tests read off a grabbed window: a bar's colour among the colours it
// may take, and the pixels of the blue percentage text.

#include "platform/ui/Types.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <vector>

namespace progresstest {

inline bool InTable(QColor c, const std::vector<QColor>& table)
{
    return std::find(table.begin(), table.end(), c) != table.end();
}

// Pixels near pure blue (antialiased text) inside a rectangle.
inline int BluePixels(const QImage& img, ui::Rect r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const QColor c(img.pixel(x, y));
            n += c.blue() > 200 && c.red() < 90 && c.green() < 90 ? 1 : 0;
        }
    return n;
}

} // namespace progresstest
