/*
 * Turns a finished flyback design record into a one-sheet workbook and saves it. ReportRows walks
 * the record and returns the table as an ordered list. BuildReport lays out the page, draws an
 * empty grid and then writes that list over it, so a row's place in the sheet follows purely from
 * its index in the list. Numbers pass through ReportNumber on the way out, and FromReportNumber
 * reverses that step for a value read back. The record is only read, and the time to print comes
 * in as an argument.
 */
#include "flyback/FlybackReport.h"

#include "flyback/ReportSections.h"
#include "platform/engineering/FloatStore.h"
#include "platform/numeric/NumberText.h"
#include "platform/xls/Xls.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace flyback {

namespace {

ReportRow Num(const char* key, const char* description, float value, const char* unit,
              bool blank = false)
{
    ReportRow r;
    r.key = key;
    r.description = description;
    r.number = ReportNumber(value);
    r.unit = std::string(unit);  // (a move: GCC 12 warns falsely on assigning the pointer at -O3)
    r.blankAnnotation = blank;
    return r;
}

// Sets isText, which makes BuildReport write `text` to the result column; `number` stays 0 and is
// not written.
ReportRow Text(const char* key, const char* description, std::string value, const char* unit,
               bool blank)
{
    ReportRow r;
    r.key = key;
    r.description = description;
    r.isText = true;
    r.text = std::move(value);
    r.unit = std::string(unit);
    r.blankAnnotation = blank;
    return r;
}

const char* VariantWord(FlybackVariant v)
{
    // The default branch serves PWM and would also catch a value outside the enum, so a string is
    // returned in every case.
    switch (v) {
    case FlybackVariant::RCC: return "RCC";
    case FlybackVariant::PSR: return "PSR";
    default: return "PWM";
    }
}

// Mode is consulted for PWM alone. RCC and PSR have a fixed word, whatever the record's Mode field
// holds.
std::string ModeWord(const FlybackDesign& d)
{
    switch (d.Variant) {
    case FlybackVariant::RCC: return "BCM";
    case FlybackVariant::PSR: return "DCM";
    default: return d.Mode == FlybackMode::DCM ? "DCM" : "CCM";
    }
}

} // namespace

double ReportNumber(float v)
{
    if (!std::isfinite(v))
        return v;
    // The shortest decimal that reads back as the float, read as a double. In scientific form:
    // the plain form writes every integer digit of a large float (3812697856 for 3.8126979e9).
    char buf[32];
    const auto text = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    // Starting from the widened float matters if parsing fails: from_chars then leaves `d`
    // untouched and the plain value is returned.
    double d = v;
    std::from_chars(buf, text.ptr, d);
    return d;
}

float FromReportNumber(double v)
{
    // The nearest float: the shortest decimal of the largest float lies a little above it.
    const float nearest = eng::StoreNearest(v);
    // For 0.4 the nearest float is 0.4f, whose report number is 0.4 again, so it returns here. A
    // value too large for a float rounds to infinity and also leaves here, since infinity has no
    // neighbours worth trying.
    if (!std::isfinite(nearest) || ReportNumber(nearest) == v)
        return nearest;
    for (float next : {std::nextafter(nearest, -INFINITY), std::nextafter(nearest, INFINITY)}) {
        if (ReportNumber(next) == v)
            return next;
    }
    // Reached by numbers that are no float's shortest decimal. 0.4000000059604645, the exact value
    // of 0.4f, matches neither 0.4f's report number (0.4) nor a neighbour's, and still gives 0.4f.
    return nearest;
}

std::string ProjectText(const FlybackDesign& d)
{
    return std::string(VariantWord(d.Variant)) + "—" + num::FormatSig7(d.Vo) + "V" +
           num::FormatSig7(d.Io) + "A" + " Flyback";
}

std::string ReportHeader(const FlybackDesign& d)
{
    // The project text holds no '&', which would start a code of the header.
    return "&C" + ProjectText(d);
}

std::string DateText(const ReportTime& t)
{
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) +
           " " + std::to_string(t.hour) + ":" + std::to_string(t.minute);
}

std::string ReportCoreType(const std::string& coreType)
{
    // This test must come before the prefix test: the user-core text starts with the same prefix
    // and would otherwise be cut down to its remainder.
    if (coreType == kUserCoreText)
        return "未知型号";
    const std::string prefix = "磁芯:";
    // Sizes are in UTF-8 bytes, and the whole prefix is matched before it is cut, so no character
    // is split. A text shorter than the prefix, even an empty one, fails the comparison and is
    // returned unchanged.
    if (coreType.compare(0, prefix.size(), prefix) == 0)
        return coreType.substr(prefix.size());
    return coreType;
}

// The list has 48 rows for PWM, 44 for RCC and 50 for PSR, separator included. BuildReport starts
// at row 8, so the longest ends at row 57. At most 51 rows fit before the merged closing row 59,
// which limits how many can be added here.
std::vector<ReportRow> ReportRows(const FlybackDesign& d)
{
    const bool pwm = d.Variant == FlybackVariant::PWM;
    const bool rcc = d.Variant == FlybackVariant::RCC;
    const bool psr = d.Variant == FlybackVariant::PSR;
    std::vector<ReportRow> rows;
    const auto Add = [&](ReportRow r) { rows.push_back(std::move(r)); };

    Add(Num("VacMin", "最低交流输入电压有效值", d.VacMin, "V", true));
    Add(Num("VacMax", "最高交流输入电压有效值", d.VacMax, "V", true));
    Add(Num("fLine", "交流电网频率", d.fLine, "Hz", true));
    Add(Num("Efficiency", "估计的变换器效率", d.Efficiency, "%", true));
    Add(Num("Vo", "输出电压", d.Vo, "V", true));
    Add(Num("Io", "输出电流", d.Io, "A", true));
    Add(Num("Vopp", "输出电压纹波", d.Vopp, "mV", true));
    Add(Num("PerVinpp", "输入电压纹波占输入电压的百分比", d.PerVinpp, "%", true));
    if (pwm) {
        Add(Num("fosc", "工作频率", d.fosc, "KHz"));
        Add(Num("Dmax", "最大占空比", d.Dmax, ""));
        if (d.Mode == FlybackMode::DCM)
            Add(Num("Tdie", "工作死区比例", d.Tdie, "%"));
        else
            Add(Num("r", "纹波率 dI/IL", d.r, ""));
    }
    if (rcc) {
        // The same field fosc appears under three keys: fosc for PWM, fmin here and fmax for PSR.
        // Code that looks a value up by key has to take the variant into account.
        Add(Num("fmin", "最低工作频率", d.fosc, "KHz"));
        Add(Num("Dmax", "最大占空比", d.Dmax, ""));
    }
    if (psr) {
        Add(Num("fmax", "最高工作频率", d.fosc, "KHz"));
        Add(Num("Dmax", "最大占空比", d.Dmax, ""));
        Add(Num("Tdie", "工作死区比例", d.Tdie, "%"));
        // The percentage is taken in the record's float precision.
        Add(Num("Td/T", "输出占空比", d.TdT * 100.0f, "%"));
        Add(Num("Vcs", "CS脚参考电压", d.Vcs, "V"));
        Add(Num("Rsense", "电流检测电阻", d.Rsense, "Ω"));
    }
    Add(Text("Mode", "工作模式", ModeWord(d), " ", true));
    Add(Text("CoreType", "所选磁芯型号", ReportCoreType(d.CoreType), " ", false));
    Add(Num("Ae", "磁芯Ae", d.Ae, "mm2"));
    Add(Num("Le", "磁芯Le", d.Le, "mm"));
    Add(Num("Bpk", "工作峰值磁通密度", d.Bpk, "GS"));
    Add(Num("Bsat", "磁芯饱和磁通密度", d.Bsat, "GS"));
    Add(Num("Cmil", "电流密度-圆密尔/安培", d.Cmil, "Cmil/A"));
    Add(Num("Vor", "次级折射到初级的电压", d.Vor, "V"));
    Add(Num("PerLLK", "漏感占一次电感的百分比", d.PerLLK, "%"));
    Add(Num("Vz", "漏感+次级折射电压", d.Vz, "V"));
    Add(Num("Vdo", "输出整流管压降", d.Vdo, "V"));
    if (!rcc) {
        Add(Num("Vf", "反馈绕组输出电压", d.Vf, "V"));
        Add(Num("Vdf", "反馈绕组整流管压降", d.Vdf, "V"));
    }
    Add(Num("VMos", "开关管耐压", d.VMos, "V"));

    // Splits the inputs from the results. With `separator` set, BuildReport looks at `cells`
    // alone, one run of dashes for each of the five columns.
    ReportRow sep;
    sep.separator = true;
    for (int n : {62, 79, 18, 18, 26})
        sep.cells.push_back(std::string(static_cast<std::size_t>(n), '-'));
    Add(sep);

    Add(Num("Ipkp", "初级电流峰值", d.Ipkp, "A"));
    Add(Num("Irmsp", "初级电流有效值", d.Irmsp, "A"));
    Add(Num("Lp", "初级电感量", d.Lp, "μH"));
    Add(Num("Np", "初级匝数", d.Np, "Ts"));
    Add(Num("dp", "初级线径", d.dp, "mm"));
    Add(Num("Ipks", "次级电流峰值", d.Ipks, "A"));
    Add(Num("Irmss", "次级电流有效值", d.Irmss, "A"));
    Add(Num("Ls", "次级电感量", d.Ls, "μH"));
    Add(Num("Ns", "次级匝数", d.Ns, "Ts"));
    Add(Num("ds", "次级线径", d.ds, "mm"));
    Add(Num("Lgap", "气隙长度", d.Lgap, "mm"));
    Add(Num("Rlk", "漏感吸收电阻(估算)", d.Rlk, "KΩ"));
    Add(Num("Clk", "漏感吸收电容(估算)", d.Clk, "nF"));
    Add(Num("Cin", "输入电容容量", d.Cin, "μF"));
    Add(Num("Iin", "输入平均电流", d.Iin, "A"));
    Add(Num("Vswy", "开关管耐压余量", d.Vswy, "V"));
    Add(Num("Isw", "开关管电流推荐值", d.Isw, "A"));
    Add(Num("VDon", "输出整流管耐压要求", d.VDon, "V"));
    Add(Num("IDout", "输出整流管电流推荐值", d.IDout, "A"));
    Add(Num("VCout", "输出电容耐压要求", d.VCout, "V"));
    Add(Num("Co", "输出电容容量(估算)", d.Co, "μF"));
    if (pwm)
        Add(Num("Nf", "反馈绕组匝数", d.Nf, "Ts"));
    return rows;
}

xls::Writer BuildReport(const FlybackDesign& d, const ReportTime& t, const ReportSections* sections)
{
    xls::Writer w(kReportSheet);

    xls::Font body = w.addFont();
    body.setSize(10);
    body.setColor(kBodyBlue);
    body.setName(kReportFont);
    xls::Font title = w.addFont(body);
    title.setSize(38);
    title.setColor(kTitlePink);
    title.setName(kReportFont);

    xls::Format plain = w.addFormat();
    plain.setFont(body);
    plain.setAlignH(xls::AlignH::Left);
    xls::Format titleFormat = w.addFormat();
    titleFormat.setFont(title);
    titleFormat.setAlignH(xls::AlignH::Right);
    // Built on `plain`, so its font and left alignment have to be set before this point;
    // `annotate` builds on `grid` in the same way and adds just the number format.
    xls::Format grid = w.addFormat(plain);
    grid.setBorder(xls::Border::Thin);
    grid.setBorderColor(kGridGrey);
    grid.setAlignV(xls::AlignV::Center);
    const int annotateCode = w.addCustomNumFormat(kAnnotateFormat);
    xls::Format annotate = w.addFormat(grid);
    annotate.setNumFormat(annotateCode);

    w.setSheetName(kReportSheet);
    w.setDisplayGridlines(false);
    w.setCol(0, 0, 15);
    w.setCol(1, 1, 35);
    w.setCol(2, 3, 10);
    w.setCol(4, 4, kReportDateColumnWidth);
    w.setRow(2, 45);
    // A4 portrait, one page wide, the project on every page; the print area is set at the end.
    w.setPaper(kReportPaperA4);
    w.setLandscape(false);
    w.setPrintFit(1, 0);
    w.setMargins(kReportMarginSide, kReportMarginSide, kReportMarginTopBottom, kReportMarginTopBottom);
    w.setHeader(ReportHeader(d), kReportHeaderMargin);

    w.writeStr(2, 1, "Design Report", titleFormat);
    // The arguments are first row, last row, first column, last column: row 2, columns 1 to 4.
    // Being right-aligned, the title ends at the table's right edge.
    w.setMerge(2, 2, 1, 4);
    w.writeStr(4, 0, "Project:", plain);
    w.writeStr(4, 1, ProjectText(d), plain);
    w.writeStr(4, 3, "Date:", plain);
    w.writeStr(4, 4, DateText(t), plain);
    const char* headings[] = {"Item", "Description", "Result", "Units", "Annotate"};
    for (int c = 0; c < 5; ++c)
        w.writeStr(7, c, headings[c], plain);

    // The whole grid is drawn before any data, so rows the variant leaves unused still show as
    // empty bordered cells. Column 4 gets its own number format for what the user types there.
    for (int r = kReportFirstDataRow; r <= kReportLastGridRow; ++r) {
        w.setRow(r, 16);
        for (int c = 0; c < 4; ++c)
            w.writeBlank(r, c, grid);
        w.writeBlank(r, 4, annotate);
    }
    w.setMerge(kReportLastGridRow, kReportLastGridRow, 0, 4);

    // Writing starts over the blanks just drawn, hence this loop must follow the grid loop. For
    // PWM the separator has index 25 and lands on row 33.
    int row = kReportFirstDataRow;
    for (const ReportRow& r : ReportRows(d)) {
        if (r.separator) {
            for (int c = 0; c < static_cast<int>(r.cells.size()); ++c)
                w.writeStr(row, c, r.cells[static_cast<std::size_t>(c)], grid);
            // Every text of the body font, written before or after, shows in the new colour.
            body.setColor(kBodyOrange);
        } else {
            w.writeStr(row, 0, r.key, grid);
            w.writeStr(row, 1, r.description, grid);
            if (r.isText)
                w.writeStr(row, 2, r.text, grid);
            else
                w.writeNum(row, 2, r.number, grid);
            w.writeStr(row, 3, r.unit, grid);
            // Replaces the blank annotation cell, and with it the `annotate` format. Rows without
            // the flag keep the cell drawn by the grid loop.
            if (r.blankAnnotation)
                w.writeStr(row, 4, " ", grid);
        }
        ++row;
    }
    // The print area takes the design checks as well; the saved inputs are for reading back.
    const int lastPrinted =
        sections ? WriteReportSections(w, {body, plain, grid}, *sections) : kReportLastGridRow;
    // Without sections the area ends at the closing grid row 59. Otherwise it ends at the row
    // WriteReportSections returned, so the sections have to be written first.
    w.setPrintArea(0, lastPrinted, 0, kReportLastColumn);
    return w;
}

bool WriteReport(const FlybackDesign& d, const ReportTime& t, const std::string& path,
                 const ReportSections* sections)
{
    // The workbook is a temporary that is gone after this statement; the returned flag is all the
    // caller learns about the save.
    return BuildReport(d, t, sections).save(path);
}

ReportTime LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // `tm` counts years from 1900 and months from 0, so October 2013 arrives as 113 and 9 and
    // becomes 2013 and 10. The values must follow the member order of ReportTime.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

} // namespace flyback
