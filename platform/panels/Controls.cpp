// Controls of the panel runtime: building them from their definitions, their values as the user
// and the program see them, and their attributes.

#include "platform/panels/GraphWidget.h"
#include "platform/panels/RuntimeImpl.h"

#include "platform/common/UserFile.h"
#include "platform/numeric/NumberText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace panels {

namespace {

// Larger than any picture a panel shows: such a file is not read.
constexpr std::size_t kMaxPictureSize = 64u << 20;

class FrameWidget : public QWidget {
public:
    FrameWidget(const ControlDef& d, QWidget* parent) : QWidget(parent), def_(d) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        if (def_.hasFill)
            g.fillRect(r, Rgb(def_.fill));
        if (def_.raised) {
            g.setPen(Qt::white);
            g.drawLine(r.topLeft(), r.topRight());
            g.drawLine(r.topLeft(), r.bottomLeft());
            g.setPen(QColor(0x80, 0x80, 0x80));
            g.drawLine(r.bottomLeft(), r.bottomRight());
            g.drawLine(r.topRight(), r.bottomRight());
        } else {
            g.setPen(def_.hasColor ? Rgb(def_.color) : QColor(0x80, 0x80, 0x80));
            g.drawRect(r);
        }
    }

private:
    ControlDef def_;
};

// An image file (PNG, JPEG, ...) or an SVG, drawn in the control's rectangle keeping its
// proportions. A missing file draws nothing, and so does one larger than any picture of a panel.
class PictureWidget : public QWidget {
public:
    PictureWidget(QWidget* parent) : QWidget(parent) {}
    void setImage(const QString& path)
    {
        svg_.reset();
        image_ = QImage();
        // Read as a user-named file is: a folder, a named pipe or a device draws nothing.
        std::string bytes;
        if (userfile::ReadAll(path.toStdString(), kMaxPictureSize, bytes) == userfile::Failure::None) {
            const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
            if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
                auto r = std::make_unique<QSvgRenderer>(data);
                if (r->isValid())
                    svg_ = std::move(r);
            } else {
                image_.loadFromData(data);
            }
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        QSizeF natural = svg_ ? QSizeF(svg_->defaultSize()) : QSizeF(image_.size());
        if (natural.isEmpty())
            return;
        const QSizeF fit = natural.scaled(size(), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
        if (isEnabled()) {
            if (svg_)
                svg_->render(&g, target);
            else
                g.drawImage(target, image_);
            return;
        }
        // A dimmed picture (or one on a dimmed panel) is drawn grey and faded, as dimmed
        // controls look, so the user sees which parts of a panel do not apply.
        QImage shot(size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        {
            QPainter s(&shot);
            s.setRenderHint(QPainter::SmoothPixmapTransform);
            if (svg_)
                svg_->render(&s, target);
            else
                s.drawImage(target, image_);
        }
        for (int y = 0; y < shot.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
            for (int x = 0; x < shot.width(); ++x) {
                const int a = qAlpha(line[x]);
                const int grey = qGray(line[x]);  // premultiplied: grey <= a stays valid
                line[x] = qRgba(grey, grey, grey, a);
            }
        }
        g.setOpacity(0.4);
        g.drawImage(0, 0, shot);
    }

private:
    std::unique_ptr<QSvgRenderer> svg_;
    QImage image_;
};

std::string NumericText(const Control& c)
{
    if (c.def.integer)
        return std::to_string(static_cast<long long>(c.value));
    if (!std::isfinite(c.value))
        return num::NonFiniteText(c.value);
    if (c.def.precision >= 0)
        return QString::number(c.value, 'f', c.def.precision).toStdString();
    return QString::number(c.value, 'g', 6).toStdString();
}

// A decimal number in any notation, blanks around it allowed; no "inf" or "nan".
bool ParseNumber(const std::string& text, double& out)
{
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    if (b < e && text[b] == '+')
        ++b;
    if (b == e)
        return false;
    const char c0 = text[b] == '-' && b + 1 < e ? text[b + 1] : text[b];
    if (!(std::isdigit(static_cast<unsigned char>(c0)) || c0 == '.'))
        return false;
    double v = 0;
    const auto r = std::from_chars(text.data() + b, text.data() + e, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != text.data() + e || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

QFont ControlFont(const ControlDef& d, const QFont& base)
{
    QFont f = base;
    if (d.fontSize > 0)
        f.setPointSizeF(d.fontSize);
    if (d.bold)
        f.setBold(true);
    return f;
}

void ApplyVisibility(Control& c)
{
    if (c.widget)
        c.widget->setVisible(c.visible);
    if (c.caption)
        c.caption->setVisible(c.visible);
}

void ApplyDimmed(Control& c)
{
    if (c.widget)
        c.widget->setEnabled(!c.dimmed);
    if (c.caption)
        c.caption->setEnabled(!c.dimmed);
}

void ApplyButtonColor(Control& c)
{
    if (!c.widget || !c.hasButtonColor)
        return;
    QPalette pal = c.widget->palette();
    pal.setColor(QPalette::Button, Rgb(c.buttonColor));
    c.widget->setPalette(pal);
    c.widget->setAutoFillBackground(true);
}

// A typed entry is committed on Enter, or when the box loses the focus after an edit; an entry the
// control refuses puts its value back on show instead.
void CommitTypedEntries(QLineEdit* e, int handle, int number)
{
    const auto commit = [e, handle, number] {
        Control* ctl = FindControl(handle, number);
        if (!ctl)
            return;
        const bool taken = TakeUserText(*ctl, e->text().toStdString());
        e->setModified(false);
        if (taken)
            Fire(handle, number, EVENT_COMMIT);
        else
            ShowValue(*ctl);
    };
    QObject::connect(e, &QLineEdit::returnPressed, e, commit);
    QObject::connect(e, &QLineEdit::editingFinished, e, [e, commit] {
        if (e->isModified())
            commit();
    });
}

// The control an attribute is set on or read from; for the attributes that live in a graph's
// widget, with its panel built.
Control* AttributeControl(int panel, int control, int attribute, int& err)
{
    const bool graph = attribute == ATTR_GRID_COLOR || attribute == ATTR_GRID_VISIBLE;
    return graph ? FindBuiltControl(panel, control, &err) : FindControl(panel, control, &err);
}

// The face colour of a button without a colour of its own.
QColor ButtonFace(const Control& c)
{
    return c.widget ? c.widget->palette().color(QPalette::Button)
                    : QApplication::palette("QPushButton").color(QPalette::Button);
}

} // namespace

void InitControl(Panel& p, const ControlDef& d)
{
    Control c;
    c.def = d;
    c.folder = p.folder;
    c.dimmed = d.dimmed;
    c.visible = d.visible;
    switch (d.kind) {
    case ControlKind::Numeric:
        c.value = d.hasValue ? d.value : (d.hasMin && d.min > 0 ? d.min : 0);
        break;
    case ControlKind::Ring:
        c.ringIndex = 0;
        for (std::size_t i = 0; i < d.items.size(); ++i)
            if (d.hasValue && d.items[i].value == d.value) {
                c.ringIndex = static_cast<int>(i);
                break;
            }
        c.value = d.items[static_cast<std::size_t>(c.ringIndex)].value;
        break;
    case ControlKind::Text:
    case ControlKind::TextBox:
        c.text = d.text;
        break;
    case ControlKind::Button:
        c.text = d.label;
        if (d.hasColor) {
            c.hasButtonColor = true;
            c.buttonColor = d.color;
        }
        break;
    case ControlKind::Label:
        c.text = d.label;
        break;
    case ControlKind::Picture:
        c.text = d.image;
        break;
    case ControlKind::Frame:
    case ControlKind::Graph:
        break;
    }
    p.controls[d.number] = std::move(c);
}

namespace {
// A field that only shows a result takes the panel's face behind its text, so that what the tool
// computes does not look like what the user types.
void ShowReadOnly(QLineEdit* e, bool readOnly)
{
    e->setReadOnly(readOnly);
    if (!readOnly)
        return;
    QPalette pal = e->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, pal.color(group, QPalette::Window));
    e->setPalette(pal);
}
} // namespace

void BuildControlWidget(Panel& p, Control& c)
{
    const ControlDef& d = c.def;
    QWidget* parent = p.window;
    const QRect geom(Scaled(d.left), Scaled(d.top), Scaled(d.width), Scaled(d.height));
    const int handle = p.handle, number = d.number;

    switch (d.kind) {
    case ControlKind::Numeric: {
        auto* e = new QLineEdit(parent);
        ShowReadOnly(e, d.readOnly);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        CommitTypedEntries(e, handle, number);
        c.widget = e;
        break;
    }
    case ControlKind::Ring: {
        auto* box = new QComboBox(parent);
        for (const RingItem& it : d.items)
            box->addItem(Q(it.label));
        QObject::connect(box, &QComboBox::activated, box, [handle, number](int index) {
            Control* ctl = FindControl(handle, number);
            if (!ctl || index < 0 || index >= static_cast<int>(ctl->def.items.size()))
                return;
            ctl->ringIndex = index;
            ctl->value = ctl->def.items[static_cast<std::size_t>(index)].value;
            Fire(handle, number, EVENT_COMMIT);
        });
        c.widget = box;
        break;
    }
    case ControlKind::Text: {
        auto* e = new QLineEdit(parent);
        ShowReadOnly(e, d.readOnly);
        if (d.maxLength > 0)
            e->setMaxLength(d.maxLength);
        CommitTypedEntries(e, handle, number);
        c.widget = e;
        break;
    }
    case ControlKind::TextBox: {
        auto* t = new QPlainTextEdit(parent);
        t->setReadOnly(true);
        c.widget = t;
        break;
    }
    case ControlKind::Button: {
        auto* b = new QPushButton(parent);
        QObject::connect(b, &QPushButton::clicked, b,
                         [handle, number] { Fire(handle, number, EVENT_COMMIT); });
        c.widget = b;
        break;
    }
    case ControlKind::Label: {
        auto* l = new QLabel(parent);
        l->setAlignment((d.align == 1 ? Qt::AlignHCenter : d.align == 2 ? Qt::AlignRight : Qt::AlignLeft) |
                        (d.wrap ? Qt::AlignTop : Qt::AlignVCenter));
        l->setWordWrap(d.wrap);
        l->setTextFormat(Qt::PlainText);
        c.widget = l;
        break;
    }
    case ControlKind::Frame:
        c.widget = new FrameWidget(d, parent);
        break;
    case ControlKind::Picture:
        c.widget = new PictureWidget(parent);
        break;
    case ControlKind::Graph:
        c.widget = new GraphWidget(d, parent);
        break;
    }

    c.widget->setGeometry(geom);
    if (d.kind == ControlKind::Frame || d.kind == ControlKind::Label || d.kind == ControlKind::Picture) {
        // Decorations never take the mouse from the controls they surround; frames lie below.
        c.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (d.kind == ControlKind::Frame)
            c.widget->lower();
    }
    c.widget->setFont(ControlFont(d, parent->font()));
    if (d.hasColor && d.kind != ControlKind::Button && d.kind != ControlKind::Frame) {
        // The text colour of the enabled states only: dimmed, the text greys as any other.
        QPalette pal = c.widget->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::WindowText, Rgb(d.color));
            pal.setColor(group, QPalette::Text, Rgb(d.color));
        }
        c.widget->setPalette(pal);
    }
    const bool captioned = d.kind == ControlKind::Numeric || d.kind == ControlKind::Ring ||
                           d.kind == ControlKind::Text || d.kind == ControlKind::TextBox ||
                           d.kind == ControlKind::Graph;
    if (captioned && !d.label.empty()) {
        auto* cap = new QLabel(Q(d.label), parent);
        cap->setTextFormat(Qt::PlainText);
        cap->setFont(ControlFont(d, parent->font()));
        const int h = cap->sizeHint().height();
        if (d.labelLeft) {
            cap->setGeometry(geom.left() - Scaled(d.labelWidth) - 4, geom.top(), Scaled(d.labelWidth),
                             geom.height());
            cap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else {
            cap->setGeometry(geom.left(), geom.top() - h - 1,
                             std::max(geom.width(), cap->sizeHint().width()), h);
        }
        c.caption = cap;
    }
    ShowValue(c);
    ApplyVisibility(c);
    ApplyDimmed(c);
    ApplyButtonColor(c);
}

void ShowValue(Control& c)
{
    if (!c.widget)
        return;
    switch (c.def.kind) {
    case ControlKind::Numeric:
        static_cast<QLineEdit*>(c.widget.data())->setText(Q(NumericText(c)));
        static_cast<QLineEdit*>(c.widget.data())->setModified(false);
        break;
    case ControlKind::Ring:
        static_cast<QComboBox*>(c.widget.data())->setCurrentIndex(c.ringIndex);
        break;
    case ControlKind::Text:
        static_cast<QLineEdit*>(c.widget.data())->setText(Q(c.text));
        static_cast<QLineEdit*>(c.widget.data())->setModified(false);
        break;
    case ControlKind::TextBox:
        static_cast<QPlainTextEdit*>(c.widget.data())->setPlainText(Q(c.text));
        break;
    case ControlKind::Button:
        static_cast<QPushButton*>(c.widget.data())->setText(Q(c.text));
        break;
    case ControlKind::Label:
        static_cast<QLabel*>(c.widget.data())->setText(Q(c.text));
        break;
    case ControlKind::Picture: {
        QString path = Q(c.text);
        if (!path.isEmpty() && QFileInfo(path).isRelative())
            path = QDir(Q(c.folder)).filePath(path);
        static_cast<PictureWidget*>(c.widget.data())->setImage(path);
        break;
    }
    case ControlKind::Frame:
    case ControlKind::Graph:
        break;
    }
}

bool TakeUserText(Control& c, const std::string& text)
{
    switch (c.def.kind) {
    case ControlKind::Numeric: {
        double v = 0;
        if (!ParseNumber(text, v))
            return false;
        if (c.def.integer) {
            if (v != std::trunc(v))
                return false;
            v = std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
        }
        if (c.def.hasMin)
            v = std::max(v, c.def.min);
        if (c.def.hasMax)
            v = std::min(v, c.def.max);
        c.value = v;
        ShowValue(c);
        return true;
    }
    case ControlKind::Text:
        c.text = c.def.maxLength > 0 && static_cast<int>(text.size()) > c.def.maxLength
                     ? QString::fromStdString(text).left(c.def.maxLength).toStdString()
                     : text;
        ShowValue(c);
        return true;
    default:
        return false;
    }
}

bool SelectRingValue(Control& c, double value)
{
    for (std::size_t i = 0; i < c.def.items.size(); ++i)
        if (c.def.items[i].value == value) {
            c.ringIndex = static_cast<int>(i);
            c.value = value;
            ShowValue(c);
            return true;
        }
    return false;
}

// ---- Controls --------------------------------------------------------------------------------

int SetCtrlVal(int panel, int control, double value)
{
    int err = 0;
    Control* c = FindControl(panel, control, &err);
    if (!c)
        return err;
    switch (c->def.kind) {
    case ControlKind::Numeric:
        if (c->def.integer) {
            if (!std::isfinite(value))
                return kErrBadValue;
            value = std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
        }
        c->value = value;
        ShowValue(*c);
        return kNoError;
    case ControlKind::Ring:
        return SelectRingValue(*c, c->def.integer ? std::trunc(value) : value) ? kNoError : kErrBadValue;
    default:
        return kErrBadValue;
    }
}

int SetCtrlVal(int panel, int control, int value)
{
    return SetCtrlVal(panel, control, static_cast<double>(value));
}

int SetCtrlVal(int panel, int control, const std::string& text)
{
    int err = 0;
    Control* c = FindControl(panel, control, &err);
    if (!c)
        return err;
    switch (c->def.kind) {
    case ControlKind::Text:
    case ControlKind::TextBox:
    case ControlKind::Button:
    case ControlKind::Label:
    case ControlKind::Picture:
        c->text = text;
        ShowValue(*c);
        return kNoError;
    default:
        return kErrBadValue;
    }
}

int GetCtrlVal(int panel, int control, double& value)
{
    int err = 0;
    const Control* c = FindControl(panel, control, &err);
    if (!c)
        return err;
    if (c->def.kind != ControlKind::Numeric && c->def.kind != ControlKind::Ring)
        return kErrBadValue;
    value = c->value;
    return kNoError;
}

int GetCtrlVal(int panel, int control, int& value)
{
    double v = 0;
    const int err = GetCtrlVal(panel, control, v);
    if (err < 0)
        return err;
    if (std::isnan(v))
        return kErrBadValue;
    value = static_cast<int>(std::clamp(std::trunc(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    return kNoError;
}

int GetCtrlVal(int panel, int control, std::string& text)
{
    int err = 0;
    const Control* c = FindControl(panel, control, &err);
    if (!c)
        return err;
    switch (c->def.kind) {
    case ControlKind::Numeric:
        text = NumericText(*c);
        break;
    case ControlKind::Ring:
        text = c->def.items[static_cast<std::size_t>(c->ringIndex)].label;
        break;
    default:
        text = c->text;
        break;
    }
    return kNoError;
}

int SetCtrlAttribute(int panel, int control, int attribute, int value)
{
    int err = 0;
    Control* c = AttributeControl(panel, control, attribute, err);
    if (!c)
        return err;
    switch (attribute) {
    case ATTR_DIMMED:
        c->dimmed = value != 0;
        ApplyDimmed(*c);
        return kNoError;
    case ATTR_VISIBLE:
        c->visible = value != 0;
        ApplyVisibility(*c);
        return kNoError;
    case ATTR_CMD_BUTTON_COLOR:
        if (c->def.kind != ControlKind::Button)
            return kErrBadAttribute;
        c->hasButtonColor = true;
        c->buttonColor = static_cast<std::uint32_t>(value) & 0xFFFFFF;
        ApplyButtonColor(*c);
        return kNoError;
    case ATTR_GRID_COLOR:
        if (!c->graph())
            return kErrBadAttribute;
        c->graph()->setGridColor(static_cast<std::uint32_t>(value) & 0xFFFFFF);
        return kNoError;
    case ATTR_GRID_VISIBLE:
        if (!c->graph())
            return kErrBadAttribute;
        c->graph()->setGridVisible(value != 0);
        return kNoError;
    default:
        return kErrBadAttribute;
    }
}

int GetCtrlAttribute(int panel, int control, int attribute, int& value)
{
    int err = 0;
    Control* c = AttributeControl(panel, control, attribute, err);
    if (!c)
        return err;
    switch (attribute) {
    case ATTR_DIMMED:
        value = c->dimmed ? 1 : 0;
        return kNoError;
    case ATTR_VISIBLE:
        value = c->visible ? 1 : 0;
        return kNoError;
    case ATTR_CMD_BUTTON_COLOR:
        if (c->def.kind != ControlKind::Button)
            return kErrBadAttribute;
        value = static_cast<int>(c->hasButtonColor ? c->buttonColor
                                                   : static_cast<std::uint32_t>(
                                                         ButtonFace(*c).rgb() & 0xFFFFFF));
        return kNoError;
    case ATTR_GRID_COLOR:
        if (!c->graph())
            return kErrBadAttribute;
        value = static_cast<int>(c->graph()->gridColor());
        return kNoError;
    case ATTR_GRID_VISIBLE:
        if (!c->graph())
            return kErrBadAttribute;
        value = c->graph()->gridVisible() ? 1 : 0;
        return kNoError;
    default:
        return kErrBadAttribute;
    }
}

namespace {

// The graph of a double attribute (the x axis' gain or offset); null with `err` set otherwise.
GraphWidget* AxisScaleGraph(int panel, int control, int attribute, int& err)
{
    Control* c = FindBuiltControl(panel, control, &err);
    if (!c)
        return nullptr;
    if (!c->graph() || (attribute != ATTR_XAXIS_GAIN && attribute != ATTR_XAXIS_OFFSET)) {
        err = kErrBadAttribute;
        return nullptr;
    }
    return c->graph();
}

} // namespace

int SetCtrlAttribute(int panel, int control, int attribute, double value)
{
    int err = 0;
    GraphWidget* g = AxisScaleGraph(panel, control, attribute, err);
    if (!g)
        return err;
    if (!std::isfinite(value) || (attribute == ATTR_XAXIS_GAIN && value == 0))
        return kErrBadValue;
    if (attribute == ATTR_XAXIS_GAIN)
        g->setXScale(value, g->xOffset());
    else
        g->setXScale(g->xGain(), value);
    return kNoError;
}

int GetCtrlAttribute(int panel, int control, int attribute, double& value)
{
    int err = 0;
    const GraphWidget* g = AxisScaleGraph(panel, control, attribute, err);
    if (!g)
        return err;
    value = attribute == ATTR_XAXIS_GAIN ? g->xGain() : g->xOffset();
    return kNoError;
}

std::vector<std::string> LayoutFaults(int panel)
{
    std::vector<std::string> faults;
    Panel* p = FindPanel(panel);
    if (!p)
        return faults;
    const QWidget* window = PanelWindowOf(*p);
    const QRect inside(QPoint(0, 0), window->size());
    for (const auto& [number, c] : p->controls) {
        if (!c.visible || !c.widget)
            continue;
        const std::string who = "control " + std::to_string(number);
        auto tooWide = [&](const QWidget* w, const QString& text, int room, const char* what) {
            const QFontMetrics fm(w->font());
            int need = 0;
            for (const QString& line : text.split(QLatin1Char('\n')))
                need = std::max(need, fm.horizontalAdvance(line));
            if (need > room)
                faults.push_back(who + ": " + what + " \"" + text.toStdString() + "\" needs " +
                                 std::to_string(need) + " px, has " + std::to_string(room));
        };
        if (c.caption)
            tooWide(c.caption, c.caption->text(), c.caption->width(), "caption");
        switch (c.def.kind) {
        case ControlKind::Label:
            if (c.def.wrap) {
                const QRect need = QFontMetrics(c.widget->font())
                                       .boundingRect(QRect(0, 0, c.widget->width(), 100000),
                                                     Qt::TextWordWrap, Q(c.text));
                if (need.height() > c.widget->height())
                    faults.push_back(who + ": label \"" + c.text + "\" needs " + std::to_string(need.height()) +
                                     " px of height, has " + std::to_string(c.widget->height()));
            } else {
                tooWide(c.widget, Q(c.text), c.widget->width(), "label");
            }
            break;
        case ControlKind::Button:
            tooWide(c.widget, Q(c.text), c.widget->width() - 12, "button text");  // the face's margins
            break;
        default:
            break;
        }
        for (const QWidget* w : {static_cast<const QWidget*>(c.widget.data()), static_cast<const QWidget*>(c.caption.data())})
            if (w && !inside.contains(w->geometry()))
                faults.push_back(who + ": reaches past the panel's edge");
    }
    return faults;
}

} // namespace panels
