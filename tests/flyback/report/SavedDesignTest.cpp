// A report that opens again: the sections after the table, the round trip of every variant to the
// same record bit for bit, reports of the older layout, and the files that are refused.

#include "flyback/DesignChecks.h"
#include "flyback/FlybackReport.h"
#include "flyback/ReportSections.h"
#include "flyback/SavedDesign.h"
#include "platform/common/MessageSink.h"
#include "platform/xls/Xls.h"
#include "flyback/RecordBits.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace flyback;

namespace {

const ReportTime kTime{2024, 5, 6, 7, 8};

using recordbits::ExpectSameRecord;

cores::PickedCore Etd29()
{
    return {"ETD", "ETD29/16/10", "N87", "30.6x15.8x9.8", {1.018, 76.0, 134, 2200, 72.0, 5470, 28}};
}

// A designer's record after some runs: the saved inputs are those of the last run.
struct Session {
    SavedDesign saved;
    FlybackDesign record;
};

Session Designed(FlybackOpener opener, FlybackVariant variant,
            const std::function<void(FlybackDesign&)>& edit, CalcKind kind,
            std::optional<cores::PickedCore> core = std::nullopt)
{
    NullSink sink;
    FlybackDesign d;
    d.Variant = variant;
    d.SetDefaults(opener);
    d.Calculate(CalcKind::DutyGiven, sink);
    edit(d);
    Session s;
    s.saved.inputs = d;
    s.saved.kind = kind;
    s.saved.core = std::move(core);
    d.Calculate(kind, sink);
    s.record = d;
    return s;
}

std::vector<std::uint8_t> Saved(const Session& s)
{
    const DesignCheckList checks =
        CheckDesign(s.record, s.saved.core ? &*s.saved.core : nullptr);
    const ReportSections sections{&checks, &s.saved};
    return BuildReport(s.record, kTime, &sections).saveToMemory();
}

ReportReadResult Read(const std::vector<std::uint8_t>& bytes)
{
    xls::Book book;
    EXPECT_TRUE(book.loadFromMemory(bytes.data(), bytes.size())) << book.errorMessage();
    return ReadReport(book);
}

FlybackDesign Reopened(const ReportReadResult& r)
{
    NullSink sink;
    FlybackDesign d = StartingRecord(r.design);
    d.Calculate(r.design.kind, sink);
    return d;
}

TEST(SavedDesign, EveryVariantOpensAgainAsTheSameRecord)
{
    struct Case {
        const char* what;
        FlybackOpener opener;
        FlybackVariant variant;
        std::function<void(FlybackDesign&)> edit;
        CalcKind kind;
        bool core;
    };
    const Case cases[] = {
        {"PWM CCM as opened", FlybackOpener::FlybackButton, FlybackVariant::PWM,
         [](FlybackDesign&) {}, CalcKind::DutyGiven, false},
        // An auxiliary voltage that the whole turns move: the saved input, not the moved value,
        // gives the same turns again.
        {"PWM DCM, Cin given, odd auxiliary voltage", FlybackOpener::FlybackButton,
         FlybackVariant::PWM,
         [](FlybackDesign& d) {
             d.Mode = FlybackMode::DCM;
             d.CinMode = CinSetting::CapacitanceGiven;
             d.Cin = 82.5f;
             d.Vf = 19.3f;
             d.Vo = 5;
             d.Vdo = 0.45f;
             d.Vor = 63.7f;
             d.CoreType = "磁芯:ETD29/16/10";
         },
         CalcKind::VorGiven, true},
        {"RCC", FlybackOpener::RccButton, FlybackVariant::RCC,
         [](FlybackDesign& d) { d.Dmax = 0.43f; d.fosc = 65.5f; }, CalcKind::DutyGiven, false},
        // 7.04e-26 is the one float whose shortest decimal, read as a double, is nearer to the
        // next float.
        {"PSR", FlybackOpener::SchemeList, FlybackVariant::PSR,
         [](FlybackDesign& d) {
             d.TdT = 0.37f;
             d.Vcs = std::bit_cast<float>(0x15ae43fdu);
             d.Vor = 81.1f;
         },
         CalcKind::VorGiven, false},
        // Values a run made infinite are written as text and read back as what they were.
        {"PWM CCM with Io = 0", FlybackOpener::FlybackButton, FlybackVariant::PWM,
         [](FlybackDesign& d) {
             d.Io = 0;
             NullSink sink;
             d.Calculate(CalcKind::VorGiven, sink);
         },
         CalcKind::VorGiven, false},
    };
    for (const Case& c : cases) {
        const Session s = Designed(c.opener, c.variant, c.edit, c.kind,
                              c.core ? std::optional(Etd29()) : std::nullopt);
        const ReportReadResult r = Read(Saved(s));
        ASSERT_TRUE(r.ok()) << c.what << ": " << ReportReadMessage(r, "x.xls");
        EXPECT_EQ(r.layout, 2);
        EXPECT_EQ(r.design.kind, c.kind) << c.what;
        const FlybackDesign back = Reopened(r);
        ExpectSameRecord(back, s.record, c.what);
        ASSERT_EQ(r.design.core.has_value(), c.core) << c.what;
        if (c.core) {
            EXPECT_EQ(r.design.core->type, "ETD29/16/10");
            EXPECT_EQ(r.design.core->shape, "ETD");
            EXPECT_EQ(r.design.core->dimensions, "30.6x15.8x9.8");
            EXPECT_EQ(r.design.core->numbers, Etd29().numbers);
        }
    }
}

TEST(SavedDesign, TheChecksStandAfterTheTableWithTheirAdvice)
{
    const Session s = Designed(FlybackOpener::FlybackButton, FlybackVariant::PWM,
                          [](FlybackDesign&) {}, CalcKind::DutyGiven);
    xls::Book book;
    const std::vector<std::uint8_t> bytes = Saved(s);
    ASSERT_TRUE(book.loadFromMemory(bytes.data(), bytes.size()));
    const xls::Sheet& sh = *book.sheet(0);
    // The table ends as before: the last data row of PWM CCM is 55, row 59 closes the grid.
    EXPECT_EQ(sh.readStr(55, 0), "Nf");
    EXPECT_EQ(sh.cellType(60, 0), xls::CellType::Empty);
    EXPECT_EQ(sh.readStr(61, 0), "设计检查");
    EXPECT_EQ(sh.readStr(62, 4), "Verdict");
    // The design as opened: the secondary wire is a warning, its row and the advice below it.
    const DesignCheckList checks = CheckDesign(s.record, nullptr);
    const int skinS = 63 + 2 * static_cast<int>(CheckId::SkinSecondary);
    EXPECT_EQ(sh.readStr(skinS, 0), "SkinS");
    EXPECT_EQ(sh.readStr(skinS, 1), "次级线径与集肤深度");
    EXPECT_DOUBLE_EQ(sh.readNum(skinS, 2), checks[CheckId::SkinSecondary].value);
    EXPECT_EQ(sh.readStr(skinS, 3), "mm");
    EXPECT_EQ(sh.readStr(skinS, 4), "警告");
    EXPECT_EQ(sh.readStr(skinS + 1, 1),
              "限值 ≤ 2δ = 0.4832mm；" + DescribeCheck(checks, CheckId::SkinSecondary).advice);
    const int fill = 63 + 2 * static_cast<int>(CheckId::WindowFill);
    EXPECT_EQ(sh.readStr(fill, 2), "—");
    EXPECT_EQ(sh.readStr(fill, 4), "未检查");
    EXPECT_EQ(sh.readStr(fill + 1, 1).rfind("限值 ≤ 40%；未检查：磁芯为用户输入，没有从磁芯表中选取。", 0), 0u);
    // Then the inputs, which a reader finds by the layout's row.
    const int inputs = 63 + 2 * kCheckCount + 1;
    EXPECT_EQ(sh.readStr(inputs, 0), "计算输入");
    EXPECT_EQ(sh.readStr(inputs + 1, 0), "ReportLayout");
    EXPECT_EQ(sh.readNum(inputs + 1, 2), 2);
    EXPECT_EQ(sh.readStr(inputs + 2, 0), "Variant");
    EXPECT_EQ(sh.readStr(inputs + 3, 0), "Kind");
    EXPECT_EQ(sh.readNum(inputs + 3, 2), 1);
    // Inputs show the value the designer showed: Dmax 0.4, not 0.4000000059604645.
    for (int r = inputs + 1; r < sh.lastRow(); ++r) {
        if (sh.readStr(r, 0) == "Dmax") {
            EXPECT_EQ(sh.readNum(r, 2), 0.4);
        }
    }
}

// The clamp as the picture, the table and the checks give it, set A in all three variants. Worked
// from the energy balance P = ½ · Llk · Ipkp² · fosc · Vz / (Vz − Vor): PWM 10.234 W of 60 W,
// RCC 7.1831 W, PSR 16.674 W; Rlk = Vz² / P, Clk = 1 / (ripple · Rlk · fosc).
TEST(SavedDesign, TheClampAgreesInTheTableAndTheChecks)
{
    const struct { FlybackVariant variant; double rlk, clk, share; } cases[] = {
        {FlybackVariant::PWM, 1.0772426, 309.43201, 17.057439},
        {FlybackVariant::RCC, 1.5348455, 65.153137, 11.971889},
        {FlybackVariant::PSR, 0.66120547, 151.23892, 27.790150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        const Session s = Designed(FlybackOpener::FlybackButton, c.variant, [](FlybackDesign&) {},
                                   CalcKind::DutyGiven);
        xls::Book book;
        const std::vector<std::uint8_t> bytes = Saved(s);
        ASSERT_TRUE(book.loadFromMemory(bytes.data(), bytes.size()));
        const xls::Sheet& sh = *book.sheet(0);
        double rlk = 0, clk = 0, share = 0;
        for (int r = kReportFirstDataRow; r < sh.lastRow(); ++r) {
            const std::string key = sh.readStr(r, 0);
            if (key == "Rlk" && r <= kReportLastGridRow)
                rlk = sh.readNum(r, 2);
            else if (key == "Clk" && r <= kReportLastGridRow)
                clk = sh.readNum(r, 2);
            else if (key == "ClampLoss")
                share = sh.readNum(r, 2);
        }
        EXPECT_NEAR(rlk, c.rlk, c.rlk * 1e-6);
        EXPECT_NEAR(clk, c.clk, c.clk * 1e-6);
        EXPECT_NEAR(share, c.share, 1e-4);
        // The resistor the table gives dissipates at Vz what the check says the clamp takes.
        const double vz = s.record.Vz;
        EXPECT_NEAR(vz * vz / (rlk * 1000.0) / (s.record.Vo * s.record.Io) * 100.0, share, 1e-4);
    }
}

TEST(SavedDesign, AReportOfTheFirstLayoutOpensFromItsTable)
{
    // Written without the sections, as before they existed.
    NullSink sink;
    FlybackDesign d;
    d.SetDefaults(FlybackOpener::SchemeList);
    d.Variant = FlybackVariant::PSR;
    d.TdT = 0.4f;
    d.CoreType = "磁芯:EE16/7/5";
    d.Calculate(CalcKind::DutyGiven, sink);
    const ReportReadResult r = Read(BuildReport(d, kTime).saveToMemory());
    ASSERT_TRUE(r.ok()) << ReportReadMessage(r, "old.xls");
    EXPECT_EQ(r.layout, 1);
    EXPECT_EQ(r.design.kind, CalcKind::VorGiven);
    const FlybackDesign& in = r.design.inputs;
    EXPECT_EQ(in.Variant, FlybackVariant::PSR);
    EXPECT_EQ(in.VacMin, d.VacMin);
    EXPECT_EQ(in.fosc, d.fosc);
    EXPECT_EQ(in.Vor, d.Vor);
    EXPECT_EQ(in.Dmax, d.Dmax);
    EXPECT_EQ(in.Vcs, d.Vcs);
    EXPECT_FLOAT_EQ(in.TdT, 0.4f); // written as a percentage
    EXPECT_EQ(in.CoreType, "磁芯:EE16/7/5");
    EXPECT_FALSE(r.design.core.has_value());

    // PWM: the mode from its word, r or Tdie by the mode, and "未知型号" is a typed-in core.
    FlybackDesign p;
    p.SetDefaults(FlybackOpener::FlybackButton);
    p.Mode = FlybackMode::DCM;
    p.Tdie = 15;
    p.Calculate(CalcKind::DutyGiven, sink);
    const ReportReadResult rp = Read(BuildReport(p, kTime).saveToMemory());
    ASSERT_TRUE(rp.ok());
    EXPECT_EQ(rp.design.inputs.Mode, FlybackMode::DCM);
    EXPECT_EQ(rp.design.inputs.Tdie, 15);
    EXPECT_EQ(rp.design.inputs.CoreType, kUserCoreText);
}

// A report with one cell replaced.
std::vector<std::uint8_t> Edited(const Session& s, const std::string& key,
                                 const std::function<void(xls::Writer&, int row)>& edit)
{
    const DesignCheckList checks = CheckDesign(s.record, nullptr);
    const ReportSections sections{&checks, &s.saved};
    xls::Writer w = BuildReport(s.record, kTime, &sections);
    // Find the row of `key` in the inputs section as the program wrote it.
    xls::Book book;
    const std::vector<std::uint8_t> first = w.saveToMemory();
    book.loadFromMemory(first.data(), first.size());
    const xls::Sheet& sh = *book.sheet(0);
    int row = -1;
    for (int r = 63 + 2 * kCheckCount; r < sh.lastRow(); ++r)
        if (sh.readStr(r, 0) == key)
            row = r;
    EXPECT_GE(row, 0) << key;
    edit(w, row);
    return w.saveToMemory();
}

TEST(SavedDesign, FilesThatAreNotSuchReportsAreRefusedNamingTheFile)
{
    const Session s = Designed(FlybackOpener::FlybackButton, FlybackVariant::PWM,
                          [](FlybackDesign&) {}, CalcKind::VorGiven);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ReportReadError error;
        std::string message;
    };
    xls::Writer foreign("Cores");
    foreign.writeStr(2, 1, "Design Report");
    const std::string p = "“/tmp/r.xls”";
    const Case cases[] = {
        {"a workbook of another program", foreign.saveToMemory(), ReportReadError::NotAReport,
         "错误：文件" + p + "不是本设计器保存的设计报告，没有打开。"},
        {"a newer layout",
         Edited(s, "ReportLayout", [](xls::Writer& w, int row) { w.writeNum(row, 2, 3); }),
         ReportReadError::NewerLayout,
         "错误：设计报告" + p + "由较新的程序保存(报告格式3)，本程序只能打开格式2及以前的报告，没有打开。"},
        {"a layout that is no number",
         Edited(s, "ReportLayout", [](xls::Writer& w, int row) { w.writeNum(row, 2, 2.5); }),
         ReportReadError::Damaged,
         "错误：设计报告" + p + "中的“ReportLayout”一项缺失或数值不正确，没有打开。"},
        {"a text where a number belongs",
         Edited(s, "VacMax", [](xls::Writer& w, int row) { w.writeStr(row, 2, "270V"); }),
         ReportReadError::Damaged,
         "错误：设计报告" + p + "中的“VacMax”一项缺失或数值不正确，没有打开。"},
        {"a variant the designer does not have",
         Edited(s, "Variant", [](xls::Writer& w, int row) { w.writeNum(row, 2, 3); }),
         ReportReadError::Damaged,
         "错误：设计报告" + p + "中的“Variant”一项缺失或数值不正确，没有打开。"},
        {"a missing item",
         Edited(s, "CinMode", [](xls::Writer& w, int row) { w.writeStr(row, 0, "CinMod"); }),
         ReportReadError::Damaged,
         "错误：设计报告" + p + "中的“CinMode”一项缺失或数值不正确，没有打开。"},
    };
    for (const Case& c : cases) {
        xls::Book book;
        ASSERT_TRUE(book.loadFromMemory(c.bytes.data(), c.bytes.size())) << c.what;
        const ReportReadResult r = ReadReport(book);
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(ReportReadMessage(r, "/tmp/r.xls"), c.message) << c.what;
    }

    // Files that are no report, each refused for its own reason.
    TempFolder folder;
    const std::vector<std::uint8_t> report = Saved(s);
    const auto write = [](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("text.xls", {'I', 't', 'e', 'm', '\t', 'V', 'o', '\n'});
    write("half.xls", std::vector<std::uint8_t>(report.begin(), report.begin() + report.size() / 2));
    write("header.xls", std::vector<std::uint8_t>(report.begin(), report.begin() + 100));
    // A report one byte larger than any report can be: refused before a byte of it is read.
    write("huge.xls", report);
    std::filesystem::resize_file("huge.xls", kMaxReportSize + 1);
    const struct {
        const char* file;
        ReportReadError error;
        std::string message;
    } files[] = {
        {"missing.xls", ReportReadError::Unreadable, "错误：无法读取文件“missing.xls”，没有打开。"},
        {"text.xls", ReportReadError::NotAWorkbook,
         "错误：文件“text.xls”不是Excel 97-2003工作簿(.xls)，没有打开。"},
        {"half.xls", ReportReadError::Truncated, "错误：工作簿“half.xls”不完整(文件被截断)，没有打开。"},
        {"header.xls", ReportReadError::Truncated, "错误：工作簿“header.xls”不完整(文件被截断)，没有打开。"},
        {"huge.xls", ReportReadError::TooLarge,
         "错误：文件“huge.xls”大于4 MB，不是本设计器保存的设计报告，没有打开。"},
    };
    for (const auto& f : files) {
        const ReportReadResult r = ReadReport(f.file);
        EXPECT_EQ(r.error, f.error) << f.file;
        EXPECT_EQ(ReportReadMessage(r, f.file), f.message) << f.file;
    }
    // The largest file that may be a report is read (and refused as no workbook only then).
    std::filesystem::resize_file("text.xls", kMaxReportSize);
    EXPECT_EQ(ReadReport("text.xls").error, ReportReadError::NotAWorkbook);
}

} // namespace

namespace {

// The fuzzers' seed reports: what the reader makes of a report, an older one, a newer one and two
// hostile ones (a stream overwritten from its middle on, items holding texts, booleans and 1e300).
TEST(SavedDesign, TheFuzzCorpusReportsAreReadOrRefusedCleanly)
{
    const std::string dir = std::string(VOLCREST_SOURCE_DIR) + "/fuzz/corpus/report/";
    struct Case {
        const char* file;
        ReportReadError error;
    };
    for (const Case& c : {Case{"pwm.xls", ReportReadError::None}, Case{"layout1.xls", ReportReadError::None},
                          Case{"layout3.xls", ReportReadError::NewerLayout},
                          Case{"hostile-cut.xls", ReportReadError::DamagedWorkbook},
                          Case{"hostile-values.xls", ReportReadError::Damaged}}) {
        const ReportReadResult r = ReadReport(dir + c.file);
        EXPECT_EQ(r.error, c.error) << c.file << ": " << ReportReadMessage(r, c.file);
    }
}

} // namespace
