#pragma once
// What the toolkit's own files share: text and colour conversions, the static-text widget and the
// guard that keeps control notifications quiet while the toolkit writes controls. Not for windows.

#include "platform/ui/TextWrap.h"
#include "platform/ui/Types.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace ui::detail {

inline QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

inline std::string S(const QString& s)
{
    return s.toStdString();
}

inline QColor Col(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// A static text: word-wrapped text drawn on a transparent background in its own colour.
class StaticText : public QLabel {
public:
    StaticText(const QString& text, QWidget* parent) : QLabel(text, parent) {}
    void SetColour(QColor c)
    {
        colour_ = c;
        update();
    }
    // What a left press on a static text that reports clicks does.
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (onClick && e->button() == Qt::LeftButton) {
            onClick();
            return;
        }
        QLabel::mousePressEvent(e);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(colour_.isValid() ? colour_
                                   : palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                     QPalette::WindowText));
        // Lines broken as Chinese is set, with a leading between them (TextWrap.h).
        const QRect r = contentsRect();
        const QFontMetrics fm(font());
        const std::vector<QString> lines =
            WrapText(text(), r.width(), [&fm](const QString& s) { return fm.horizontalAdvance(s); });
        const int n = static_cast<int>(lines.size());
        const int step = LineStep(fm, font().pixelSize() > 0 ? font().pixelSize() : fm.height(), n, r.height());
        const int total = (n - 1) * step + fm.height();
        int y = r.top();
        if (alignment() & Qt::AlignVCenter)
            y += (r.height() - total) / 2;
        else if (alignment() & Qt::AlignBottom)
            y += r.height() - total;
        const int across = static_cast<int>(alignment() & Qt::AlignHorizontal_Mask);
        for (const QString& line : lines) {
            p.drawText(QRect(r.left(), y, r.width(), fm.height()), across | Qt::AlignTop | Qt::TextSingleLine,
                       line);
            y += step;
        }
    }

private:
    QColor colour_;
};

// A read-only edit box shows the window's face colour behind its text, as the platform draws it,
// so that result boxes read as results; an editable one the usual base colour.
inline void ShowReadOnly(QWidget* edit, bool readOnly)
{
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, readOnly ? pal.color(QPalette::Window)
                                          : QApplication::palette(edit).color(QPalette::Base));
    edit->setPalette(pal);
}

// A guard that marks the toolkit writing controls: their notifications are not sent meanwhile.
struct Quiet {
    explicit Quiet(int& n) : n_(n) { ++n_; }
    ~Quiet() { --n_; }
    int& n_;
};
} // namespace ui::detail
