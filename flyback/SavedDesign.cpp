/*
 * Turns a design's inputs into report rows and rebuilds them from a report workbook. ReadReport
 * first recognises the sheet, then looks below the main table for the layout key: with it
 * Reader::Section reads the saved rows, without it Reader::Table rebuilds the inputs from the
 * table itself. Both work on a map from key to cell, so the order of rows does not matter to them.
 * kFloatItems drives writing and reading alike, so an item added there is at once required of
 * every saved section. After a failure the design may be partly filled, so the result's error has
 * to be looked at first.
 */
#include "flyback/SavedDesign.h"

#include "platform/engineering/FloatStore.h"
#include "platform/numeric/NumberText.h"
#include "platform/xls/Xls.h"

#include <cmath>
#include <limits>
#include <map>

namespace flyback {

namespace {

using FloatField = float FlybackDesign::*;

// Ties a key in the report to a member of FlybackDesign. The member pointer lets one loop write,
// read or copy all of these inputs.
struct FloatItem {
    const char* key;
    const char* description;
    const char* unit;
    FloatField field;
};

// The float inputs in record order, with the descriptions and units of the report's table ("Td/T"
// as the fraction itself, not as a percentage).
constexpr FloatItem kFloatItems[] = {
    {"VacMin", "最低交流输入电压有效值", "V", &FlybackDesign::VacMin},
    {"VacMax", "最高交流输入电压有效值", "V", &FlybackDesign::VacMax},
    {"fLine", "交流电网频率", "Hz", &FlybackDesign::fLine},
    {"Efficiency", "估计的变换器效率", "%", &FlybackDesign::Efficiency},
    {"PerVinpp", "输入电压纹波占输入电压的百分比", "%", &FlybackDesign::PerVinpp},
    {"Cin", "输入电容容量", "μF", &FlybackDesign::Cin},
    {"fosc", "工作频率", "KHz", &FlybackDesign::fosc},
    {"Dmax", "最大占空比", "", &FlybackDesign::Dmax},
    {"Td/T", "输出占空比", "", &FlybackDesign::TdT},
    {"Vcs", "CS脚参考电压", "V", &FlybackDesign::Vcs},
    {"VMos", "开关管耐压", "V", &FlybackDesign::VMos},
    {"PerLLK", "漏感占一次电感的百分比", "%", &FlybackDesign::PerLLK},
    {"Vz", "漏感+次级折射电压", "V", &FlybackDesign::Vz},
    {"r", "纹波率 dI/IL", "", &FlybackDesign::r},
    {"Tdie", "工作死区比例", "%", &FlybackDesign::Tdie},
    {"Vor", "次级折射到初级的电压", "V", &FlybackDesign::Vor},
    {"Ae", "磁芯Ae", "mm2", &FlybackDesign::Ae},
    {"Le", "磁芯Le", "mm", &FlybackDesign::Le},
    {"Bpk", "工作峰值磁通密度", "GS", &FlybackDesign::Bpk},
    {"Bsat", "磁芯饱和磁通密度", "GS", &FlybackDesign::Bsat},
    {"Cmil", "电流密度-圆密尔/安培", "Cmil/A", &FlybackDesign::Cmil},
    {"Vdo", "输出整流管压降", "V", &FlybackDesign::Vdo},
    {"Vo", "输出电压", "V", &FlybackDesign::Vo},
    {"Io", "输出电流", "A", &FlybackDesign::Io},
    {"Vopp", "输出电压纹波", "mV", &FlybackDesign::Vopp},
    {"Vf", "反馈绕组输出电压", "V", &FlybackDesign::Vf},
    {"Vdf", "反馈绕组整流管压降", "V", &FlybackDesign::Vdf},
    {"ESR", "输出电容ESR", "Ω", &FlybackDesign::ESR},
};

// The whole numbers of the section: each with the values it may take.
constexpr const char* kVariantKey = "Variant";
// Like Variant, the values of Kind, CinMode and Mode are stored as the enumerator's number.
// Renumbering one of those enums would change what saved reports mean.
constexpr const char* kKindKey = "Kind";
constexpr const char* kCinModeKey = "CinMode";
constexpr const char* kModeKey = "Mode";
constexpr const char* kCoreTypeKey = "CoreType";

// The picked core's row.
constexpr const char* kCoreTextKeys[] = {"CoreShape", "CoreModel", "CoreMaterial", "CoreSize"};
constexpr const char* kCoreTextDescriptions[] = {"磁芯形状", "磁芯型号", "磁芯材料", "磁芯尺寸"};
// In the order of PickedCore::numbers, index by index, as are the units below.
constexpr const char* kCoreNumberKeys[cores::kNumberCount] = {
    "CoreAP", "CoreAe", "CoreAW", "CoreAL", "CoreLe", "CoreVe", "CoreWt"};
constexpr const char* kCoreNumberUnits[cores::kNumberCount] = {
    "cm4", "mm2", "mm2", "nH/Turns2", "mm", "mm3", "g"};

ReportRow Row(const std::string& key, const char* description, const char* unit)
{
    ReportRow r;
    r.key = key;
    r.description = description;
    r.unit = unit;
    return r;
}

// CellNumber knows just the spellings "inf", "-inf" and "nan", so the text written for a value
// that is not finite has to be one of these to be read back.
ReportRow NumberRow(const std::string& key, const char* description, double v, const char* unit)
{
    ReportRow r = Row(key, description, unit);
    if (std::isfinite(v)) {
        r.number = v;
    } else {
        // A spreadsheet number cannot hold these; the text reads back as the same value.
        r.isText = true;
        r.text = num::NonFiniteText(v);
    }
    return r;
}

ReportRow TextRow(const std::string& key, const char* description, const std::string& text)
{
    ReportRow r = Row(key, description, " ");
    r.isText = true;
    r.text = text;
    return r;
}

// ---- reading

using Cells = std::map<std::string, const xls::Sheet::Cell*>;

// The number of a cell: a number, or one of the texts a value that is not finite is written as.
std::optional<double> CellNumber(const xls::Sheet::Cell* c)
{
    // The result of a formula is not accepted, even if it is a number.
    if (!c || c->formula)
        return std::nullopt;
    // A boolean is refused even where its cell has the type Number.
    if (c->type == xls::CellType::Number && !c->boolean)
        return c->number;
    if (c->type == xls::CellType::Text) {
        if (c->text == "inf")
            return std::numeric_limits<double>::infinity();
        if (c->text == "-inf")
            return -std::numeric_limits<double>::infinity();
        if (c->text == "nan")
            return std::numeric_limits<double>::quiet_NaN();
    }
    return std::nullopt;
}

// An empty text is still a text and is returned. Nothing comes back for an absent cell, a formula
// or another type.
std::optional<std::string> CellText(const xls::Sheet::Cell* c)
{
    if (!c || c->formula || c->type != xls::CellType::Text)
        return std::nullopt;
    return c->text;
}

// Null for a key that was not collected and also for one without a cell in column 2. CellNumber
// and CellText turn null into nothing, so the callers need no test of their own.
const xls::Sheet::Cell* Find(const Cells& cells, const std::string& key)
{
    const auto it = cells.find(key);
    return it == cells.end() ? nullptr : it->second;
}

// Collects col 0 keys and their col 2 cells over rows [first, last]; the first row of a key wins.
Cells CollectRows(const xls::Sheet& s, int first, int last, bool stopAtGap)
{
    Cells out;
    for (int row = first; row <= last; ++row) {
        const xls::Sheet::Cell* key = s.cell(row, 0);
        // A row without a plain text key ends a section that is written without gaps. In the main
        // table it is merely passed over.
        if (!key || key->type != xls::CellType::Text || key->formula || key->text.empty()) {
            if (stopAtGap)
                break;
            continue;
        }
        // emplace leaves an existing entry alone, which is what makes the first row win. The map
        // keeps the sheet's own cell pointers, so the sheet must outlive it.
        out.emplace(key->text, s.cell(row, 2));
    }
    return out;
}

// Fills the ReportReadResult it was given, which has to outlive it. Each reading method stops at
// the first bad item, records the error and the item's key through Fail and returns false, so a
// caller only has to pass the false on. Fields read before the failure keep their new values.
class Reader {
public:
    explicit Reader(ReportReadResult& out) : out_(out) {}

    // The constant false lets a caller record the error and leave in one statement.
    bool Fail(ReportReadError e, std::string item = {})
    {
        out_.error = e;
        out_.item = std::move(item);
        return false;
    }

    // A whole number out of `allowed`.
    bool Choice(const Cells& cells, const char* key, std::initializer_list<int> allowed, int& v)
    {
        const std::optional<double> n = CellNumber(Find(cells, key));
        if (n) {
            for (int a : allowed) {
                // Compared as doubles before anything is converted, so 1.5, NaN or a huge number
                // matches no choice and cannot reach an enum.
                if (*n == a) {
                    v = a;
                    return true;
                }
            }
        }
        return Fail(ReportReadError::Damaged, key);
    }

    // Writes the field only once the cell has proved to hold a number, where "inf" and "nan" count
    // as numbers. With a scale of 0.01 a table value of 40 is stored as 0.4.
    bool Float(const Cells& cells, const char* key, float& field, double scale = 1.0)
    {
        const std::optional<double> n = CellNumber(Find(cells, key));
        if (!n)
            return Fail(ReportReadError::Damaged, key);
        // Numbers of the section are ReportNumber's; the table's Td/T is a percentage of it.
        field = scale == 1.0 ? FromReportNumber(*n) : eng::Store(*n * scale);
        return true;
    }

    bool Text(const Cells& cells, const char* key, std::string& text)
    {
        const std::optional<std::string> t = CellText(Find(cells, key));
        if (!t)
            return Fail(ReportReadError::Damaged, key);
        text = *t;
        return true;
    }

    // Layout 2: the section holds everything.
    bool Section(const Cells& cells)
    {
        SavedDesign& s = out_.design;
        int variant = 0, kind = 0, cinMode = 0, mode = 0;
        // The tests run in this order and stop at the first failure, so the error names the first
        // bad key. The casts below rely on the ranges checked here.
        if (!Choice(cells, kVariantKey, {0, 1, 2}, variant) || !Choice(cells, kKindKey, {1, 2}, kind))
            return false;
        // A fresh record, so members the section does not hold have their initial values.
        s.inputs = FlybackDesign{};
        s.inputs.Variant = static_cast<FlybackVariant>(variant);
        s.kind = static_cast<CalcKind>(kind);
        for (const FloatItem& item : kFloatItems) {
            if (!Float(cells, item.key, s.inputs.*item.field))
                return false;
        }
        if (!Choice(cells, kCinModeKey, {0, 1}, cinMode) || !Choice(cells, kModeKey, {0, 1}, mode))
            return false;
        s.inputs.CinMode = static_cast<CinSetting>(cinMode);
        s.inputs.Mode = static_cast<FlybackMode>(mode);
        if (!Text(cells, kCoreTypeKey, s.inputs.CoreType))
            return false;
        // SavedDesignRows writes the core's rows all together or not at all, so the first key
        // decides. Without it the report has no picked core, and with it each of the others is
        // required.
        if (!Find(cells, kCoreTextKeys[0]))
            return true;
        // Built apart and moved in when complete, so a damaged row never leaves half a core in the
        // design.
        cores::PickedCore core;
        // The order must match kCoreTextKeys: shape, model, material, size.
        std::string* texts[] = {&core.shape, &core.type, &core.material, &core.dimensions};
        for (int i = 0; i < 4; ++i) {
            if (!Text(cells, kCoreTextKeys[i], *texts[i]))
                return false;
        }
        for (int i = 0; i < cores::kNumberCount; ++i) {
            const std::optional<double> n = CellNumber(Find(cells, kCoreNumberKeys[i]));
            if (!n)
                return Fail(ReportReadError::Damaged, kCoreNumberKeys[i]);
            core.numbers[static_cast<std::size_t>(i)] = *n;
        }
        s.core = std::move(core);
        return true;
    }

    // Layout 1: the table's rows. The variant follows from the frequency's key; the inputs the table
    // does not hold keep the variant's defaults, and the run takes Vor as given.
    bool Table(const Cells& cells)
    {
        SavedDesign& s = out_.design;
        FlybackVariant variant = FlybackVariant::PWM;
        FlybackOpener opener = FlybackOpener::FlybackButton;
        const char* frequencyKey = "fosc";
        // Each variant's table names the frequency differently. When neither fmin nor fmax is
        // there PWM is assumed, and a table that lacks fosc as well fails below as damaged.
        if (Find(cells, "fmin")) {
            variant = FlybackVariant::RCC;
            opener = FlybackOpener::RccButton;
            frequencyKey = "fmin";
        } else if (Find(cells, "fmax")) {
            variant = FlybackVariant::PSR;
            opener = FlybackOpener::SchemeList;
            frequencyKey = "fmax";
        }
        FlybackDesign& d = s.inputs;
        d = FlybackDesign{};
        d.Variant = variant;
        // The defaults go in before the reads below, so that the table's values replace them and
        // not the reverse.
        d.SetDefaults(opener);
        s.kind = CalcKind::VorGiven;
        // The inputs required of every table, whatever its variant. One missing key makes the
        // report damaged.
        const struct {
            const char* key;
            FloatField field;
        } always[] = {
            {"VacMin", &FlybackDesign::VacMin}, {"VacMax", &FlybackDesign::VacMax},
            {"fLine", &FlybackDesign::fLine},   {"Efficiency", &FlybackDesign::Efficiency},
            {"Vo", &FlybackDesign::Vo},         {"Io", &FlybackDesign::Io},
            {"Vopp", &FlybackDesign::Vopp},     {"PerVinpp", &FlybackDesign::PerVinpp},
            {"Dmax", &FlybackDesign::Dmax},     {"Ae", &FlybackDesign::Ae},
            {"Le", &FlybackDesign::Le},         {"Bpk", &FlybackDesign::Bpk},
            {"Bsat", &FlybackDesign::Bsat},     {"Cmil", &FlybackDesign::Cmil},
            {"Vor", &FlybackDesign::Vor},       {"PerLLK", &FlybackDesign::PerLLK},
            {"Vz", &FlybackDesign::Vz},         {"Vdo", &FlybackDesign::Vdo},
            {"VMos", &FlybackDesign::VMos},
        };
        for (const auto& item : always) {
            if (!Float(cells, item.key, d.*item.field))
                return false;
        }
        // All three frequency keys end up in the same member, fosc.
        if (!Float(cells, frequencyKey, d.fosc))
            return false;
        // A table of the RCC variant is not asked for the feedback winding's values, which keep
        // their defaults.
        if (variant != FlybackVariant::RCC &&
            (!Float(cells, "Vf", d.Vf) || !Float(cells, "Vdf", d.Vdf)))
            return false;
        // The table shows Td/T as a percentage while the design holds the fraction, hence the
        // 0.01.
        if (variant == FlybackVariant::PSR &&
            (!Float(cells, "Td/T", d.TdT, 0.01) || !Float(cells, "Vcs", d.Vcs)))
            return false;
        if (variant == FlybackVariant::PWM) {
            // The table gives the mode as the word CCM or DCM, where the saved section has 0 or 1
            // under the same key.
            std::string mode;
            if (!Text(cells, "Mode", mode))
                return false;
            if (mode == "CCM")
                d.Mode = FlybackMode::CCM;
            else if (mode == "DCM")
                d.Mode = FlybackMode::DCM;
            else
                return Fail(ReportReadError::Damaged, "Mode");
            // Only the input that goes with the mode is required, r for CCM and Tdie for DCM. The
            // other keeps its default.
            if (d.Mode == FlybackMode::CCM ? !Float(cells, "r", d.r) : !Float(cells, "Tdie", d.Tdie))
                return false;
        }
        std::string core;
        if (!Text(cells, kCoreTypeKey, core))
            return false;
        // The saved section holds CoreType whole, but the table's name needs the prefix put before
        // it. The word for an unknown model stands for the user's own core and becomes
        // kUserCoreText.
        d.CoreType = core == "未知型号" ? kUserCoreText : "磁芯:" + core;
        return true;
    }

private:
    ReportReadResult& out_;
};

// The fixed cells every report of this designer has.
bool LooksLikeReport(const xls::Sheet& s)
{
    // The comparisons are exact, so a workbook with a renamed sheet or an edited heading is turned
    // away before any value is read.
    if (s.name() != kReportSheet || s.readStr(2, 1) != "Design Report" || s.readStr(4, 0) != "Project:")
        return false;
    const char* headings[] = {"Item", "Description", "Result", "Units", "Annotate"};
    for (int c = 0; c < 5; ++c) {
        if (s.readStr(7, c) != headings[c])
            return false;
    }
    return true;
}

} // namespace

std::vector<ReportRow> SavedDesignRows(const SavedDesign& s)
{
    const FlybackDesign& d = s.inputs;
    std::vector<ReportRow> rows;
    // Has to stay the first row: ReadReport collects from the layout key downwards, so a row
    // written above it would not be found.
    rows.push_back(NumberRow(kLayoutKey, "报告格式", kReportLayout, ""));
    rows.push_back(NumberRow(kVariantKey, "变换器(0 PWM, 1 RCC, 2 PSR)", static_cast<int>(d.Variant), ""));
    rows.push_back(NumberRow(kKindKey, "计算方式(1 给定Dmax, 2 给定Vor)", static_cast<int>(s.kind), ""));
    for (const FloatItem& item : kFloatItems) {
        // ReportNumber is undone by FromReportNumber in Reader::Float, so the two have to be
        // changed together.
        rows.push_back(NumberRow(item.key, item.description, ReportNumber(d.*item.field), item.unit));
        // CinMode, Mode and CoreType are not floats and cannot stand in kFloatItems. Comparing
        // member pointers slips each in behind a related input, and the reader, going by key, does
        // not depend on the place.
        if (item.field == &FlybackDesign::Efficiency)
            rows.push_back(NumberRow(kCinModeKey, "输入电容设定(0 纹波百分比, 1 指定容量)",
                                     static_cast<int>(d.CinMode), ""));
        if (item.field == &FlybackDesign::Vz)
            rows.push_back(NumberRow(kModeKey, "工作模式(0 CCM, 1 DCM)", static_cast<int>(d.Mode), ""));
        if (item.field == &FlybackDesign::Cmil)
            rows.push_back(TextRow(kCoreTypeKey, "所选磁芯型号", d.CoreType));
    }
    // No picked core, no rows: their absence is how Reader::Section knows that there was none.
    if (s.core) {
        const cores::PickedCore& c = *s.core;
        const std::string* texts[] = {&c.shape, &c.type, &c.material, &c.dimensions};
        for (int i = 0; i < 4; ++i)
            rows.push_back(TextRow(kCoreTextKeys[i], kCoreTextDescriptions[i], *texts[i]));
        for (int i = 0; i < cores::kNumberCount; ++i) {
            // The headings also cover the columns before the numbers, so the index is shifted by
            // kFirstNumberColumn.
            rows.push_back(NumberRow(kCoreNumberKeys[i], cores::kColumnHeadings[static_cast<std::size_t>(i + cores::kFirstNumberColumn)],
                                     c.numbers[static_cast<std::size_t>(i)], kCoreNumberUnits[i]));
        }
    }
    return rows;
}

// Copies just the inputs into a fresh record, so calculated members such as Lp or Irmsp are not
// carried over. An input that is not a float needs a line of its own here, as the loop reaches
// only kFloatItems.
FlybackDesign StartingRecord(const SavedDesign& s)
{
    FlybackDesign d;
    for (const FloatItem& item : kFloatItems)
        d.*item.field = s.inputs.*item.field;
    d.CinMode = s.inputs.CinMode;
    d.Mode = s.inputs.Mode;
    d.CoreType = s.inputs.CoreType;
    d.Variant = s.inputs.Variant;
    return d;
}

ReportReadResult ReadReport(const xls::Book& book)
{
    ReportReadResult out;
    Reader reader(out);
    const xls::Sheet* s = book.sheet(0);
    if (!s || !LooksLikeReport(*s)) {
        reader.Fail(ReportReadError::NotAReport);
        return out;
    }
    // The section's first row names the layout; a report without one is of layout 1.
    int layoutRow = -1;
    // Starts below the main table, so nothing inside it can pass for the layout key.
    for (int row = kReportLastGridRow + 1; row < s->lastRow(); ++row) {
        if (s->readStr(row, 0) == kLayoutKey) {
            layoutRow = row;
            break;
        }
    }
    if (layoutRow < 0) {
        out.layout = 1;
        // Gaps are allowed here, so an empty row within the table does not hide the rows after it.
        reader.Table(CollectRows(*s, kReportFirstDataRow, kReportLastGridRow, false));
        return out;
    }
    const std::optional<double> layout = CellNumber(s->cell(layoutRow, 2));
    // Written as !(x >= 2) so that NaN is refused too. A fraction such as 2.5 fails the floor
    // test, and the upper bound keeps infinity and huge numbers away from the cast to int.
    if (!layout || !(*layout >= 2) || *layout != std::floor(*layout) || *layout > 1e6) {
        reader.Fail(ReportReadError::Damaged, kLayoutKey);
        return out;
    }
    out.layout = static_cast<int>(*layout);
    // Kept apart from damage, so that the message can name the layout and say that a newer program
    // wrote it.
    if (out.layout > kReportLayout) {
        reader.Fail(ReportReadError::NewerLayout, std::to_string(out.layout));
        return out;
    }
    // lastRow() is one past the end, while CollectRows takes the last row itself, hence the − 1.
    // The section stops at its first gap.
    reader.Section(CollectRows(*s, layoutRow, s->lastRow() - 1, true));
    return out;
}

ReportReadResult ReadReport(const std::string& path)
{
    ReportReadResult out;
    xls::Book book;
    // The size limit goes to the load itself, whose failure TooLarge is mapped below.
    if (book.load(path, kMaxReportSize))
        return ReadReport(book);
    switch (book.failure()) {
    // A load that fails without giving a cause still has to end in an error, so None is treated
    // like a file that cannot be opened.
    case xls::LoadFailure::None:
    case xls::LoadFailure::CannotOpen: out.error = ReportReadError::Unreadable; break;
    case xls::LoadFailure::TooLarge: out.error = ReportReadError::TooLarge; break;
    case xls::LoadFailure::NotAWorkbook: out.error = ReportReadError::NotAWorkbook; break;
    case xls::LoadFailure::Truncated: out.error = ReportReadError::Truncated; break;
    case xls::LoadFailure::Damaged: out.error = ReportReadError::DamagedWorkbook; break;
    case xls::LoadFailure::Encrypted: out.error = ReportReadError::Encrypted; break;
    }
    return out;
}

// What r.item holds depends on the error: the layout's number for NewerLayout, the key of the bad
// row for Damaged. The other messages do not use it.
std::string ReportReadMessage(const ReportReadResult& r, const std::string& path)
{
    const std::string file = "“" + path + "”";
    switch (r.error) {
    case ReportReadError::None: return "";
    case ReportReadError::Unreadable: return "错误：无法读取文件" + file + "，没有打开。";
    case ReportReadError::TooLarge:
        // Shifting by 20 bits turns bytes into whole megabytes, rounding down: 16777216 becomes
        // 16.
        return "错误：文件" + file + "大于" + std::to_string(kMaxReportSize >> 20) +
               " MB，不是本设计器保存的设计报告，没有打开。";
    case ReportReadError::NotAWorkbook:
        return "错误：文件" + file + "不是Excel 97-2003工作簿(.xls)，没有打开。";
    case ReportReadError::Truncated: return "错误：工作簿" + file + "不完整(文件被截断)，没有打开。";
    case ReportReadError::DamagedWorkbook: return "错误：工作簿" + file + "已损坏，没有打开。";
    case ReportReadError::Encrypted: return "错误：工作簿" + file + "有密码保护，没有打开。";
    case ReportReadError::NotAReport:
        return "错误：文件" + file + "不是本设计器保存的设计报告，没有打开。";
    case ReportReadError::NewerLayout:
        return "错误：设计报告" + file + "由较新的程序保存(报告格式" + r.item + ")，本程序只能打开格式" +
               std::to_string(kReportLayout) + "及以前的报告，没有打开。";
    case ReportReadError::Damaged:
        return "错误：设计报告" + file + "中的“" + r.item + "”一项缺失或数值不正确，没有打开。";
    }
    // Reached only by a value outside the enumerators handled above.
    return "";
}

} // namespace flyback
