/*
 * Turns the JSON text of a panel definition into a UirDocument, refusing the whole document at the
 * first thing that breaks a rule. ParseUir checks the root object and passes each panel to
 * ReadPanel, which passes each control to ReadControl; there five readers fill one ControlDef in
 * turn. A Reader wraps each JSON object, checks types and ranges, and carries the place named in
 * messages. Breaches travel as BadDefinition exceptions up to ParseUir, which turns them into its
 * error text. The order of the readers matters, because later ones rely on the kind, data type and
 * value set by earlier ones.
 */
#include "platform/panels/Uir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>

namespace panels {

// The result points into the panels vector, so it is good only while the document lives and that
// vector is unchanged. Null means no panel has the number.
const PanelDef* UirDocument::find(int number) const
{
    for (const PanelDef& p : panels)
        if (p.number == number)
            return &p;
    return nullptr;
}

namespace {

// A type of its own lets ParseUir catch broken definitions alone; other exceptions, such as a
// failed allocation, pass through to its caller.
struct BadDefinition : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Geometry and numbers stay well inside what a window can hold.
constexpr double kMaxCoordinate = 10000;
// Bounds panel and control numbers, maxLength, and the gain and offset of a graph's x values.
constexpr double kMaxNumber = 1000000;

// Checked access to the fields of one JSON object. It keeps a reference to the object, not a copy,
// so the object must outlive the Reader; callers hold it in a named local for that reason.
class Reader {
public:
    Reader(const QJsonObject& o, std::string where) : o_(o), where_(std::move(where)) {}

    // A misspelt optional field would otherwise be skipped in silence and its default used; here
    // "widht" is reported by name.
    void onlyKeys(std::initializer_list<const char*> keys) const
    {
        for (auto it = o_.begin(); it != o_.end(); ++it) {
            const QString key = it.key();  // one copy per field, not one per comparison
            bool known = false;
            for (const char* k : keys)
                if (key == QLatin1String(k)) {
                    known = true;
                    break;
                }
            if (!known)
                fail("unknown field \"" + key.toStdString() + "\"");
        }
    }
    // A field given as null counts as present, so "left": null is refused as not a number and does
    // not fall back to the default.
    bool has(const char* key) const { return o_.contains(QLatin1String(key)); }

    // Being noreturn, it may end functions that return a value, as in color and KindOf.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw BadDefinition(where_ + ": " + what);
    }

    double number(const char* key, double lo, double hi) const
    {
        // A missing key yields an undefined value, which is not a double, so a required number
        // that is absent fails here too. Both limits are inclusive.
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isDouble())
            fail(std::string("\"") + key + "\" must be a number");
        const double d = v.toDouble();
        if (!std::isfinite(d) || d < lo || d > hi)
            fail(std::string("\"") + key + "\" is out of range");
        return d;
    }
    int integer(const char* key, double lo, double hi) const
    {
        const double d = number(key, lo, hi);
        // JSON has one number type, so 3.0 passes as 3 while 3.5 is refused. The cast is defined
        // only if lo and hi lie within int, which callers must see to.
        if (d != std::floor(d))
            fail(std::string("\"") + key + "\" must be a whole number");
        return static_cast<int>(d);
    }
    int integerOr(const char* key, double lo, double hi, int fallback) const
    {
        // The fallback is not range-checked, so it may lie outside lo to hi and mark a field as
        // not given, as -1 does for precision.
        return has(key) ? integer(key, lo, hi) : fallback;
    }
    std::string text(const char* key) const
    {
        // As with number, an absent key fails the type test, which makes the field required;
        // textOr is for optional ones.
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isString())
            fail(std::string("\"") + key + "\" must be a text");
        return v.toString().toStdString();
    }
    std::string textOr(const char* key, const std::string& fallback = {}) const
    {
        return has(key) ? text(key) : fallback;
    }
    bool boolean(const char* key, bool fallback) const
    {
        // Only a true JSON boolean is taken; 0, 1 or "true" are refused.
        if (!has(key))
            return fallback;
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isBool())
            fail(std::string("\"") + key + "\" must be true or false");
        return v.toBool();
    }
    // "#RRGGBB" or a number 0 .. 0xFFFFFF.
    std::uint32_t color(const char* key) const
    {
        const QJsonValue v = o_.value(QLatin1String(key));
        if (v.isDouble())
            return static_cast<std::uint32_t>(integer(key, 0, 0xFFFFFF));
        if (v.isString()) {
            const QString s = v.toString();
            // Each digit shifts the sum by one hex place: "#FF8000" runs 15, 255, 4088, 65408,
            // 1046528, 16744448, which is 0xFF8000. Red thus ends in the high byte, where Rgb
            // expects it.
            if (s.size() == 7 && s[0] == QLatin1Char('#')) {
                std::uint32_t c = 0;
                bool ok = true;
                for (int i = 1; i < 7; ++i) {
                    const int d = QStringLiteral("0123456789abcdef").indexOf(s[i].toLower());
                    ok = ok && d >= 0;
                    // A bad digit adds 0 just to let the loop finish; ok is false by then and the
                    // sum is dropped.
                    c = c * 16 + static_cast<std::uint32_t>(d < 0 ? 0 : d);
                }
                if (ok)
                    return c;
            }
        }
        // Reached by a missing field, a wrong type, a wrong length and a bad digit alike.
        fail(std::string("\"") + key + "\" must be a colour \"#RRGGBB\"");
    }
    QJsonArray array(const char* key) const
    {
        const QJsonValue v = o_.value(QLatin1String(key));
        if (!v.isArray())
            fail(std::string("\"") + key + "\" must be a list");
        return v.toArray();
    }
    const std::string& where() const { return where_; }

private:
    const QJsonObject& o_;
    std::string where_;
};

ControlKind KindOf(const Reader& r, const std::string& kind)
{
    // The spelling must match exactly, capitals included. A new ControlKind needs a row here
    // before a definition can use it.
    static const std::pair<const char*, ControlKind> kinds[] = {
        {"numeric", ControlKind::Numeric}, {"ring", ControlKind::Ring},
        {"text", ControlKind::Text},       {"textbox", ControlKind::TextBox},
        {"button", ControlKind::Button},   {"label", ControlKind::Label},
        {"frame", ControlKind::Frame},     {"picture", ControlKind::Picture},
        {"graph", ControlKind::Graph},
    };
    for (const auto& [name, k] : kinds)
        if (kind == name)
            return k;
    r.fail("unknown kind \"" + kind + "\"");
}

// The optional "name": capitals, digits and '_', starting with a capital.
std::string Name(const Reader& r)
{
    const std::string n = r.textOr("name");
    // An absent name gives ok false as well, but is accepted below and returned empty; a name
    // given as "" is refused.
    bool ok = !n.empty() && n[0] >= 'A' && n[0] <= 'Z';
    for (char ch : n)
        ok = ok && ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_');
    if (r.has("name") && !ok)
        r.fail("\"name\" must be capitals, digits and '_', starting with a capital");
    return n;
}

// Number, name, kind, place and size, label, callback, state, colour and font.
void ReadPlacement(Reader& r, ControlDef& c)
{
    // Numbers start at 1 because Fire takes control 0 to mean the panel itself.
    c.number = r.integer("number", 1, kMaxNumber);
    c.name = Name(r);
    // The readers that follow decide by this kind which fields they accept.
    c.kind = KindOf(r, r.text("kind"));
    c.left = r.integerOr("left", -kMaxCoordinate, kMaxCoordinate, 0);
    c.top = r.integerOr("top", -kMaxCoordinate, kMaxCoordinate, 0);
    // Passing the field's current value as the fallback keeps the default of ControlDef when the
    // definition gives no size.
    c.width = r.integerOr("width", 0, kMaxCoordinate, c.width);
    c.height = r.integerOr("height", 0, kMaxCoordinate, c.height);
    c.label = r.textOr("label");
    const std::string side = r.textOr("labelSide", "top");
    if (side != "top" && side != "left")
        r.fail("\"labelSide\" must be \"top\" or \"left\"");
    c.labelLeft = side == "left";
    c.labelWidth = r.integerOr("labelWidth", 0, kMaxCoordinate, c.labelWidth);
    c.callback = r.textOr("callback");
    c.dimmed = r.boolean("dimmed", false);
    c.visible = r.boolean("visible", true);
    if (r.has("color")) {
        // The flag is needed because 0, black, is a valid colour and cannot stand for "not given".
        c.hasColor = true;
        c.color = r.color("color");
    }
    if (r.has("fontSize"))
        c.fontSize = r.number("fontSize", 1, 200);
    c.bold = r.boolean("bold", false);
}

// The largest 32-bit int; -kIntLimit - 1 is the smallest. A double holds both exactly, so the
// range tests lose nothing at the edges.
constexpr double kIntLimit = 2147483647.0;

// Each element of `list`, which must be an object, read by `read`; `what` and the index name the
// element in messages, `one` names it when it is not an object.
void ReadEach(const QJsonArray& list, const std::string& where, const char* what, const char* one,
              const std::function<void(Reader&)>& read)
{
    for (int i = 0; i < list.size(); ++i) {
        // Indexes count from 0 in messages, as in "panel 3 control #0 item 2".
        const std::string w = where + " " + what + " " + std::to_string(i);
        if (!list[i].isObject())
            throw BadDefinition(w + ": " + one + " must be an object");
        // Named local, since the Reader refers to it during the whole call of read.
        const QJsonObject o = list[i].toObject();
        Reader r(o, w);
        read(r);
    }
}

// The value of a numeric, ring or text control: its data type, value, range, precision and
// editing limits.
void ReadValue(Reader& r, ControlDef& c)
{
    const bool valued = c.kind == ControlKind::Numeric || c.kind == ControlKind::Ring;
    // Read before the value, because c.integer decides whether "value" and the ring items must be
    // whole numbers. With "integer", 2.5 is refused; with "double" it is kept.
    if (r.has("dataType")) {
        if (!valued)
            r.fail("\"dataType\" applies to numeric and ring controls only");
        const std::string t = r.text("dataType");
        if (t != "double" && t != "integer")
            r.fail("\"dataType\" must be \"double\" or \"integer\"");
        c.integer = t == "integer";
    }
    if (r.has("value")) {
        if (valued) {
            // Set for numeric and ring controls only; ReadRingItems uses it to tell a given 0 from
            // no value. Text controls store their "value" in c.text.
            c.hasValue = true;
            c.value = c.integer ? r.integer("value", -kIntLimit - 1, kIntLimit)
                                : r.number("value", -1.7e308, 1.7e308);
        } else if (c.kind == ControlKind::Text || c.kind == ControlKind::TextBox) {
            c.text = r.text("value");
        } else {
            r.fail("\"value\" does not apply to this kind");
        }
    }
    if (r.has("min")) {
        c.hasMin = true;
        c.min = r.number("min", -1.7e308, 1.7e308);
    }
    if (r.has("max")) {
        c.hasMax = true;
        c.max = r.number("max", -1.7e308, 1.7e308);
    }
    // Tested after both are read, so either field alone on another kind is enough to refuse it.
    if ((c.hasMin || c.hasMax) && c.kind != ControlKind::Numeric)
        r.fail("\"min\" and \"max\" apply to numeric controls only");
    // Equal limits are allowed here, unlike the bounds of a graph axis.
    if (c.hasMin && c.hasMax && c.min > c.max)
        r.fail("\"min\" is above \"max\"");
    if (c.integer) {
        if (c.hasMin && c.min < -kIntLimit - 1)
            r.fail("\"min\" is out of range");
        if (c.hasMax && c.max > kIntLimit)
            r.fail("\"max\" is out of range");
    }
    // -1, outside the accepted 0 to 15, records that no precision was given.
    c.precision = r.integerOr("precision", 0, 15, -1);
    c.readOnly = r.boolean("readOnly", false);
    c.maxLength = r.integerOr("maxLength", 0, kMaxNumber, 0);
}

// A ring's items, one of which must carry the ring's value when it has one.
void ReadRingItems(Reader& r, ControlDef& c, const std::string& where)
{
    if (c.kind != ControlKind::Ring) {
        // Items on another kind are an error, not ignored; without them there is nothing to do.
        if (r.has("items"))
            r.fail("\"items\" applies to ring controls only");
        return;
    }
    // Fails when "items" is missing, so a ring must list them, and the next test refuses an empty
    // list.
    const QJsonArray items = r.array("items");
    if (items.isEmpty())
        r.fail("a ring needs at least one item");
    ReadEach(items, where, "item", "an item", [&](Reader& ir) {
        ir.onlyKeys({"label", "value"});
        RingItem item;
        item.label = ir.text("label");
        // Items follow the ring's own data type, so ReadValue must have run before this.
        item.value = c.integer ? ir.integer("value", -kIntLimit - 1, kIntLimit)
                               : ir.number("value", -1.7e308, 1.7e308);
        c.items.push_back(item);
    });
    if (c.hasValue) {
        bool found = false;
        // Exact comparison works because both numbers come from the same JSON parser: 0.1 and 0.10
        // give the same double. A value of 3 with items 1 and 2 is refused; a ring without "value"
        // skips the check.
        for (const RingItem& it : c.items)
            found = found || it.value == c.value;
        if (!found)
            r.fail("the ring has no item with its \"value\"");
    }
}

// Text alignment, fill, frame and picture.
void ReadLook(Reader& r, ControlDef& c)
{
    // An absent "align" leaves the default of ControlDef; the three words map to 0, 1 and 2.
    if (r.has("align")) {
        const std::string a = r.text("align");
        if (a == "left")
            c.align = 0;
        else if (a == "center")
            c.align = 1;
        else if (a == "right")
            c.align = 2;
        else
            r.fail("\"align\" must be \"left\", \"center\" or \"right\"");
    }
    if (r.has("wrap")) {
        // The field's presence is what is refused, so "wrap": false on a button fails as well.
        if (c.kind != ControlKind::Label)
            r.fail("\"wrap\" applies to label controls only");
        c.wrap = r.boolean("wrap", false);
    }
    if (r.has("fill")) {
        c.hasFill = true;
        c.fill = r.color("fill");
    }
    c.raised = r.boolean("raised", false);
    c.image = r.textOr("image");
    // Catches both a missing "image" and an empty one.
    if (c.kind == ControlKind::Picture && c.image.empty())
        r.fail("a picture needs an \"image\"");
}

// A graph's axes, grid, cursors, x scale and legend.
void ReadGraph(Reader& r, ControlDef& c, const std::string& where)
{
    c.xLabel = r.textOr("xLabel");
    c.yLabel = r.textOr("yLabel");
    c.xLog = r.boolean("xLog", false);
    // Sets the flag and the value together, so a bound of 0 stays distinct from one not given.
    auto bound = [&](const char* key, bool& has, double& v) {
        if (r.has(key)) {
            has = true;
            v = r.number(key, -1.7e308, 1.7e308);
        }
    };
    bound("xMin", c.hasXMin, c.xMin);
    bound("xMax", c.hasXMax, c.xMax);
    bound("yMin", c.hasYMin, c.yMin);
    bound("yMax", c.hasYMax, c.yMax);
    // Bounds must differ: xMin 5 with xMax 5 spans nothing and is refused. With only one bound
    // given there is nothing to compare.
    if (c.hasXMin && c.hasXMax && !(c.xMin < c.xMax))
        r.fail("\"xMin\" must be below \"xMax\"");
    if (c.hasYMin && c.hasYMax && !(c.yMin < c.yMax))
        r.fail("\"yMin\" must be below \"yMax\"");
    // The logarithm exists only above 0, so a given bound of 0 or less cannot be placed on the
    // axis. A bound left out is not tested.
    if (c.xLog && ((c.hasXMin && c.xMin <= 0) || (c.hasXMax && c.xMax <= 0)))
        r.fail("a logarithmic axis needs positive bounds");
    if (r.has("gridColor"))
        c.gridColor = r.color("gridColor");
    c.grid = r.boolean("grid", true);
    if (r.has("plotBackground"))
        c.plotBackground = r.color("plotBackground");
    c.cursors = r.integerOr("cursors", 0, 4, 0);
    if (r.has("cursorColor"))
        c.cursorColor = r.color("cursorColor");
    if (r.has("xGain")) {
        c.xGain = r.number("xGain", -kMaxNumber, kMaxNumber);
        // Negative gains are allowed, so 0 lies inside the range and needs a test of its own.
        if (c.xGain == 0)
            r.fail("\"xGain\" must not be 0");
    }
    if (r.has("xOffset"))
        c.xOffset = r.number("xOffset", -kMaxNumber, kMaxNumber);
    c.xUnit = r.textOr("xUnit");
    c.yUnit = r.textOr("yUnit");
    if (r.has("legend")) {
        // This reader runs for controls of any kind, so the legend checks the kind itself.
        if (c.kind != ControlKind::Graph)
            r.fail("\"legend\" applies to graphs only");
        ReadEach(r.array("legend"), where, "legend entry", "an entry", [&](Reader& er) {
            er.onlyKeys({"label", "color"});
            c.legend.push_back({er.text("label"), er.color("color")});
        });
    }
}

ControlDef ReadControl(const QJsonValue& v, const std::string& where)
{
    if (!v.isObject())
        throw BadDefinition(where + ": a control must be an object");
    const QJsonObject o = v.toObject();
    Reader r(o, where);
    // Must list each key the five readers ask for: one that is read but not listed would be
    // refused before its reader runs. "comment" is accepted and then left unread.
    r.onlyKeys({"number", "kind", "left", "top", "width", "height", "label", "labelSide",
                "labelWidth", "callback", "dimmed", "visible", "color", "fontSize", "bold",
                "dataType", "value", "min", "max", "precision", "readOnly", "items", "maxLength",
                "align", "fill", "raised", "image", "xLabel", "yLabel", "xLog", "xMin", "xMax",
                "yMin", "yMax", "gridColor", "grid", "plotBackground", "cursors", "cursorColor",
                "xGain", "xOffset", "xUnit", "yUnit", "legend", "name", "comment", "wrap"});
    ControlDef c;
    ReadPlacement(r, c);
    // ReadPlacement must come first for the kind, and ReadRingItems after ReadValue for the data
    // type and the value to look up.
    ReadValue(r, c);
    ReadRingItems(r, c, where);
    ReadLook(r, c);
    ReadGraph(r, c, where);
    return c;
}

PanelDef ReadPanel(const QJsonValue& v, int index)
{
    // The index names the panel until its number is known; messages about its controls then use
    // the number, which is easier to find in the file.
    const std::string where = "panel " + std::to_string(index);
    if (!v.isObject())
        throw BadDefinition(where + ": a panel must be an object");
    const QJsonObject o = v.toObject();
    Reader r(o, where);
    r.onlyKeys({"number", "title", "left", "top", "width", "height", "background", "callback",
                "onTop", "controls", "name", "comment"});
    PanelDef p;
    p.number = r.integer("number", 1, kMaxNumber);
    p.name = Name(r);
    const std::string named = "panel " + std::to_string(p.number);
    p.title = r.textOr("title");
    p.left = r.integerOr("left", -kMaxCoordinate, kMaxCoordinate, 0);
    p.top = r.integerOr("top", -kMaxCoordinate, kMaxCoordinate, 0);
    // A panel must be at least 1 by 1, whereas a control may have size 0.
    p.width = r.integerOr("width", 1, kMaxCoordinate, p.width);
    p.height = r.integerOr("height", 1, kMaxCoordinate, p.height);
    if (r.has("background")) {
        p.hasBackground = true;
        p.background = r.color("background");
    }
    p.callback = r.textOr("callback");
    p.onTop = r.boolean("onTop", false);
    // Both sets are local to the panel, so two panels may each have a control 1 or share a control
    // name.
    std::set<int> numbers;
    std::set<std::string> names;
    if (r.has("controls")) {
        const QJsonArray controls = r.array("controls");
        for (int i = 0; i < controls.size(); ++i) {
            ControlDef c = ReadControl(controls[i], named + " control #" + std::to_string(i));
            // insert reports false in second when the number was already there, which makes test
            // and record one step.
            if (!numbers.insert(c.number).second)
                throw BadDefinition(named + ": control " + std::to_string(c.number) +
                                    " is defined twice");
            // Names are optional, so empty ones are kept out of the comparison.
            if (!c.name.empty() && !names.insert(c.name).second)
                throw BadDefinition(named + ": the name \"" + c.name + "\" is given twice");
            p.controls.push_back(std::move(c));
        }
    }
    return p;
}

} // namespace

bool ParseUir(const std::string& bytes, UirDocument& out, std::string& error)
{
    // Clears what an earlier call left, so a failure returns an empty document with a message, and
    // success an empty message.
    out = {};
    error.clear();
    QJsonParseError pe;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &pe);
    if (pe.error != QJsonParseError::NoError) {
        error = "not a JSON document: " + pe.errorString().toStdString() + " at offset " +
                std::to_string(pe.offset);
        return false;
    }
    if (!doc.isObject()) {
        error = "the document must be an object";
        return false;
    }
    try {
        const QJsonObject root = doc.object();
        Reader r(root, "document");
        r.onlyKeys({"format", "version", "panels", "comment"});
        if (r.text("format") != "corvane-uir")
            r.fail("\"format\" must be \"corvane-uir\"");
        if (r.integer("version", 1, 1) != 1)
            r.fail("unsupported version");
        // The list itself is required but may be empty, which gives a valid document without
        // panels.
        const QJsonArray panels = r.array("panels");
        std::set<int> numbers;
        std::set<std::string> names;
        // Filled apart from out, which receives the document only after the last panel has passed.
        UirDocument doc2;
        for (int i = 0; i < panels.size(); ++i) {
            PanelDef p = ReadPanel(panels[i], i);
            // Panel numbers must be unique because find returns the first match and would never
            // reach a second one.
            if (!numbers.insert(p.number).second)
                throw BadDefinition("panel " + std::to_string(p.number) + " is defined twice");
            if (!p.name.empty() && !names.insert(p.name).second)
                throw BadDefinition("the panel name \"" + p.name + "\" is given twice");
            doc2.panels.push_back(std::move(p));
        }
        out = std::move(doc2);
    } catch (const BadDefinition& e) {
        // The message already starts with its place, for example "panel 0: unknown field ...", so
        // nothing is added.
        error = e.what();
        out = {};
        return false;
    }
    return true;
}

} // namespace panels
