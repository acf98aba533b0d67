// The report's loss budget: between the checks and the saved inputs, printed with the checks, read
// back by another reader (xlrd), and the switch values it was made with taken back on reopening.

#include "flyback/FlybackReport.h"
#include "flyback/LossBudgetReport.h"
#include "flyback/SavedDesign.h"
#include "platform/common/MessageSink.h"
#include "platform/xls/Xls.h"
#include "PeerPython.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace flyback;

namespace {

const ReportTime kTime{2024, 5, 6, 7, 8};

struct Report {
    FlybackDesign record;
    DesignCheckList checks;
    LossBudget budget;
    SavedDesign saved;
    std::vector<std::uint8_t> bytes;
};

Report Written(const SwitchParts& parts, bool withBudget = true)
{
    Report r;
    NullSink sink;
    r.record.SetDefaults(FlybackOpener::FlybackButton);
    r.saved.inputs = r.record;
    r.saved.kind = CalcKind::DutyGiven;
    r.record.Calculate(CalcKind::DutyGiven, sink);
    r.checks = CheckDesign(r.record, nullptr, parts);
    r.budget = BudgetLosses(r.record, r.checks, parts);
    const ReportSections sections{&r.checks, &r.saved, withBudget ? &r.budget : nullptr};
    r.bytes = BuildReport(r.record, kTime, &sections).saveToMemory();
    return r;
}

TEST(LossBudgetReport, StandsAfterTheChecksAndOpensAgainWithItsSwitch)
{
    const SwitchParts parts{2.5, 220};
    const Report r = Written(parts);
    xls::Book book;
    ASSERT_TRUE(book.loadFromMemory(r.bytes.data(), r.bytes.size()));
    const xls::Sheet& sh = *book.sheet(0);
    // The checks take rows 61 to 62 + 2 · their count; a blank row, then the budget.
    const int title = 64 + 2 * kCheckCount;
    EXPECT_EQ(sh.readStr(title - 3, 0), DescribeCheck(r.checks, CheckId::ImpliedEfficiency).key); // advice below
    EXPECT_EQ(sh.cellType(title - 1, 0), xls::CellType::Empty);
    EXPECT_EQ(sh.readStr(title, 0), "损耗预算");
    EXPECT_EQ(sh.readStr(title + 1, 4), "Share");
    EXPECT_EQ(sh.readStr(title + 2, 0), "RdsOn");
    EXPECT_EQ(sh.readNum(title + 2, 2), 2.5);
    EXPECT_EQ(sh.readStr(title + 2, 3), "Ω");
    EXPECT_EQ(sh.readStr(title + 3, 0), "Coss");
    EXPECT_EQ(sh.readNum(title + 3, 2), 220);
    const int first = title + 4;
    for (int i = 0; i < kLossItemCount; ++i) {
        const Loss& l = r.budget.losses[static_cast<std::size_t>(i)];
        EXPECT_EQ(sh.readStr(first + i, 0), LossKey(l.item));
        EXPECT_EQ(sh.readStr(first + i, 1), LossName(l.item));
        if (l.known) {
            EXPECT_EQ(sh.readNum(first + i, 2), l.watts) << LossKey(l.item);
        } else {
            EXPECT_EQ(sh.readStr(first + i, 4), "未估算") << LossKey(l.item);
        }
    }
    // A typed-in core: neither core nor copper loss, so the sum says what it leaves out.
    EXPECT_EQ(sh.readStr(first + kLossItemCount, 1), "损耗合计(不含未估算的项)");
    EXPECT_EQ(sh.readNum(first + kLossItemCount, 2), r.budget.totalW);
    EXPECT_EQ(sh.readStr(first + kLossItemCount + 2, 0), "EffBudget");
    EXPECT_EQ(sh.readNum(first + kLossItemCount + 2, 2), r.budget.impliedEfficiency);
    EXPECT_EQ(sh.readNum(first + kLossItemCount + 3, 2), 80);

    // The saved inputs still open the design; the switch comes back with it.
    EXPECT_TRUE(ReadReport(book).ok());
    EXPECT_EQ(ReadSwitchParts(book), parts);

    // xlrd reads the section, and the print area ends with it.
    const std::string python = peer::PythonWithXlrd();
    ASSERT_FALSE(python.empty()) << "no python3 on the PATH can import xlrd (python3-xlrd)";
    TempFolder folder;
    const std::string file = (folder.path() / "budget.xls").string();
    const ReportSections sections{&r.checks, &r.saved, &r.budget};
    ASSERT_TRUE(WriteReport(r.record, kTime, file, &sections));
    std::string out;
    ASSERT_TRUE(peer::RunProgram({python, VOLCREST_REPORT_READER, file}, out)) << out;
    const int last = first + kLossItemCount + 3;
    EXPECT_NE(out.find("cell " + std::to_string(title) + " 0 text \"损耗预算\""), std::string::npos);
    EXPECT_NE(out.find("cell " + std::to_string(title + 2) + " 2 number 2.5 "), std::string::npos);
    EXPECT_NE(out.find("printarea 0 0 " + std::to_string(last + 1) + " 0 5"), std::string::npos) << out;
}

TEST(LossBudgetReport, AReportWithoutAUsableSwitchGivesNone)
{
    const Report without = Written(SwitchParts{}, false);
    xls::Book book;
    ASSERT_TRUE(book.loadFromMemory(without.bytes.data(), without.bytes.size()));
    EXPECT_FALSE(ReadSwitchParts(book).has_value());

    // A negative resistance, say, typed into the report.
    const Report r = Written(SwitchParts{});
    const int rdsRow = 66 + 2 * kCheckCount;
    xls::Book written;
    ASSERT_TRUE(written.loadFromMemory(r.bytes.data(), r.bytes.size()));
    ASSERT_EQ(written.sheet(0)->readStr(rdsRow, 0), "RdsOn");
    const ReportSections sections{&r.checks, &r.saved, &r.budget};
    xls::Writer w = BuildReport(r.record, kTime, &sections);
    w.writeNum(rdsRow, 2, -1);
    const std::vector<std::uint8_t> edited = w.saveToMemory();
    xls::Book damaged;
    ASSERT_TRUE(damaged.loadFromMemory(edited.data(), edited.size()));
    EXPECT_FALSE(ReadSwitchParts(damaged).has_value());
    EXPECT_FALSE(ReadSwitchParts(std::string("no such report.xls")).has_value());

    // The fuzzer's seed of a report with its budget (an ETD29 in N87, 2.5 Ω and 220 pF).
    const std::string seed = std::string(VOLCREST_SOURCE_DIR) + "/fuzz/corpus/report/budget.xls";
    EXPECT_TRUE(ReadReport(seed).ok());
    EXPECT_EQ(ReadSwitchParts(seed), (SwitchParts{2.5, 220}));
}

} // namespace
