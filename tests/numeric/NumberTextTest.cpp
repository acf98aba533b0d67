#include "platform/numeric/NumberText.h"

#include "PeerPython.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct ReadCase {
    const char* text;
    bool ok;
    double value;
};

TEST(EditReading, DecimalRulesOfTheBoxes)
{
    const ReadCase cases[] = {
        {"0", true, 0},         {" 0 ", true, 0},        {"\t0\t", true, 0},
        {"00.000", true, 0},    {".5", true, 0.5},       {"-0", false, 0},
        {".0", false, 0},       {"1e3", true, 1000},     {"1E-3", true, 0.001},
        {"-2.5", true, -2.5},   {"+7", true, 7},         {"12.", true, 12},
        {"1e", false, 0},       {"inf", false, 0},       {"-inf", false, 0},
        {"nan", false, 0},      {"0x10", false, 0},      {"abc", false, 0},
        {"", false, 0},         {"  ", false, 0},        {"1 2", false, 0},
        {"3,5", false, 0},      {".", false, 0},         {"-", false, 0},
        {"5abc", false, 0},     {"1e999", false, 0},
        // 31 characters are read in full; a 32nd is cut off before reading.
        {"1234567890123456789012345678901", true, 1234567890123456789012345678901.0},
        {"12345678901234567890123456789012", true, 1234567890123456789012345678901.0},
        {"                              5", true, 5},
        {"                               5", false, 0},
        {"1.000000000000000000000000000000x", true, 1.0},
    };
    for (const auto& c : cases) {
        double d = -99;
        EXPECT_EQ(num::ParseEditDouble(c.text, d), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_DOUBLE_EQ(d, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(EditReading, FloatsMustFitAndIntegersAreWhole)
{
    float f = 0;
    EXPECT_TRUE(num::ParseEditFloat("3.4e38", f));
    EXPECT_FALSE(num::ParseEditFloat("3.5e38", f));
    EXPECT_TRUE(num::ParseEditFloat("1e-50", f)); // underflows to 0 as a float, still a number
    EXPECT_TRUE(num::ParseEditFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);

    struct IntCase { const char* text; bool ok; int value; };
    const IntCase ints[] = {
        {"0", true, 0},      {" 42 ", true, 42}, {"-7", true, -7},     {"-0", false, 0},
        {"1.5", false, 0},   {"1e3", false, 0},  {"abc", false, 0},    {"", false, 0},
        {"2147483647", true, 2147483647},        {"2147483648", false, 0},
    };
    for (const auto& c : ints) {
        int v = -99;
        EXPECT_EQ(num::ParseEditInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(EditWriting, ShortestFormsWithSixAndFifteenDigits)
{
    EXPECT_EQ(num::EditText(0.0f), "0");
    EXPECT_EQ(num::EditText(144.0f), "144");
    EXPECT_EQ(num::EditText(0.1f), "0.1");
    EXPECT_EQ(num::EditText(1234567.0f), "1.23457e+06");
    EXPECT_EQ(num::EditText(0.0001f), "0.0001");
    EXPECT_EQ(num::EditText(0.00001f), "1e-05");
    EXPECT_EQ(num::EditText(0.1), "0.1");
    EXPECT_EQ(num::EditText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(num::EditText(12), "12");
}

TEST(NumberText, FormatSig7Table)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double v; const char* text; };
    const Case cases[] = {
        {0.01234568, "1.234568e-002"}, {42, "42"},             {1e7, "1e+007"},
        {0.1, "0.1"},                  {-42, "-42"},           {-0.01234568, "-1.234568e-002"},
        {0, "0"},                      {1234567, "1234567"},   {1234567.8, "1234568"},
        {3.14159265, "3.141593"},      {0.123456789, "0.1234568"}, {12345678, "1.234568e+007"},
        {100, "100"},                  {2.5, "2.5"},           {1e-10, "1e-010"},
        {inf, "inf"},                  {-inf, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(num::FormatSig7(c.v), c.text) << c.v;
}

TEST(NumberText, ShortestFormAtOtherDigitCounts)
{
    struct Case { double v; int digits; const char* sig; const char* point; };
    const Case cases[] = {
        {1.23456, 3, "1.23", "1.23"},          {0.05, 4, "5e-002", "5.e-002"},
        {12346, 4, "1.235e+004", "1.235e+004"}, {999.96, 4, "1000", "1000."},
        {0.0029, 13, "2.9e-003", "2.9e-003"},  {0.012, 13, "1.2e-002", "1.2e-002"},
        {0.25, 13, "0.25", "0.25"},            {57.5, 13, "57.5", "57.5"},
        {1e13, 13, "1e+013", "1.e+013"},       {-3, 5, "-3", "-3."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(num::FormatSig(c.v, c.digits), c.sig) << c.v << " / " << c.digits;
        EXPECT_EQ(num::TrailingPoint(c.v, c.digits), c.point) << c.v << " / " << c.digits;
    }
}

TEST(NumberText, TrailingPointAndNonFinite)
{
    EXPECT_EQ(num::TrailingPoint(118, 13), "118.");
    EXPECT_EQ(num::TrailingPoint(0.5, 13), "0.5");
    EXPECT_EQ(num::TrailingPoint(1234.5, 13), "1234.5");
    EXPECT_EQ(num::TrailingPoint(0, 13), "0.");
    EXPECT_EQ(num::ShortestG(std::numeric_limits<double>::infinity(), 6), "inf");
    EXPECT_EQ(num::EditText(-std::numeric_limits<float>::infinity()), "-inf");
}

} // namespace

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// A German locale (decimal comma) of the test's own: built with localedef from the system's locale
// sources into a private temporary folder that LOCPATH names for the test's duration, so nothing
// in the system is installed or changed.
class PrivateCommaLocale {
public:
    PrivateCommaLocale()
    {
        const std::string localedef = peer::FindOnPath("localedef");
        std::string tmpl = (std::filesystem::temp_directory_path() / "volcrest-locale-XXXXXX").string();
        if (localedef.empty() || !::mkdtemp(tmpl.data()))
            return;
        folder_ = tmpl;
        std::string out;
        peer::RunProgram({localedef, "-i", "de_DE", "-f", "UTF-8", (folder_ / kName).string()}, out);
        if (!std::filesystem::exists(folder_ / kName / "LC_NUMERIC"))
            return;
        if (const char* old = std::getenv("LOCPATH"))
            oldLocPath_ = old;
        ::setenv("LOCPATH", folder_.c_str(), 1);
        built_ = true;
    }
    ~PrivateCommaLocale()
    {
        if (built_) {
            if (oldLocPath_)
                ::setenv("LOCPATH", oldLocPath_->c_str(), 1);
            else
                ::unsetenv("LOCPATH");
        }
        std::error_code ec;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ec);
    }
    PrivateCommaLocale(const PrivateCommaLocale&) = delete;
    PrivateCommaLocale& operator=(const PrivateCommaLocale&) = delete;

    static constexpr const char* kName = "de_DE.UTF-8";
    bool Built() const { return built_; }

private:
    std::filesystem::path folder_;
    std::optional<std::string> oldLocPath_;
    bool built_ = false;
};

// The boxes read and write the same texts whatever the process locale says about decimals.
TEST(NumberText, IndependentOfADecimalCommaLocale)
{
    PrivateCommaLocale german;
    ASSERT_TRUE(german.Built()) << "localedef (package locales) could not build de_DE.UTF-8";
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, PrivateCommaLocale::kName), nullptr);
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    double d = 0;
    EXPECT_TRUE(num::ParseEditDouble("0.5", d));
    EXPECT_EQ(d, 0.5);
    EXPECT_FALSE(num::ParseEditDouble("0,5", d));
    EXPECT_EQ(num::EditText(0.25f), "0.25");
    EXPECT_EQ(num::EditText(1234.5), "1234.5");
    EXPECT_EQ(num::FormatSig7(0.01234568), "1.234568e-002");
    EXPECT_EQ(num::FormatSig7(42.5), "42.5");
    EXPECT_EQ(num::TrailingPoint(118, 13), "118.");
    std::setlocale(LC_NUMERIC, before.c_str());
}

} // namespace
