// The loop pages' pictures carry every text and formula the pages rely on them to show, each as
// one text of its own (the drawings are made by scripts/draw-loop.py).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Picture(int number)
{
    std::ifstream in(std::string(VOLCREST_SOURCE_DIR) + "/resources/pictures/" + std::to_string(number) + ".svg");
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether the drawing holds `text` as the whole content of one text element.
bool HasText(const std::string& svg, const std::string& text)
{
    return svg.find(">" + text + "</text>") != std::string::npos;
}

TEST(LoopPictures, EveryQuotedTextAndFormula)
{
    const std::vector<std::pair<int, std::vector<std::string>>> pictures = {
        {190, {"1/f", "D/f", "(1-D)/f", "Vc/RMAP", "VON/L", "VOFF/L", "Vpp×f/RMAP (A/s)"}},
        {191, {"fp0=1/(2*π*R1*C1)", "fp1=1/(2*π*R2*C2)", "fz1=1/(2*π*R2*C1)", "R1", "Rf", "R2", "C1", "C2",
               "1", "2", "3"}},
        // The network's pole and zero are set by R2, as the page calculates them.
        {192, {"y=Vref/VO", "fp0=1/(2*π*C1/(y*gm))", "fp1=1/(2*π*R2*C2)", "fz1=1/(2*π*R2*C1)", "gm", "R1",
               "Rf", "R2", "C1", "C2", "1", "2", "3"}},
        {197, {"fp0=1/(2*π*R1(C1+C2))", "fz=1/(2*π*R2*C1)", "fp=1/(2*π*R2*C2)", "Rs1", "Rs2", "R1", "R2",
               "C1", "C2", "2", "3"}},
        {203, {"P3", "P5", "fp", "fz1", "fp1", "fzesr", "Fcross"}},
        {204, {"LC双重极点", "Fz", "Fp", "fzesr", "Fcross"}},
        {206, {"Ⅲ型补偿网络", "都设置在LC极点", "设置在ESR零点", "设置在fsw或者更高", "增益", "频率"}},
        {207, {"fp0=1/(2*π*R1*(C1+C3))", "fp1=1/(2*π*R3*C2)", "fp2=1/(2*π*R2*(C1*C3/(C1+C3)))",
               "fz1=1/(2*π*R2*C1)", "fz2=1/(2*π(R1+R3)*C2)", "R1", "R2", "R3", "C1", "C2", "C3", "3"}},
    };
    for (const auto& [number, texts] : pictures) {
        const std::string svg = Picture(number);
        ASSERT_FALSE(svg.empty()) << number;
        for (const std::string& t : texts)
            EXPECT_TRUE(HasText(svg, t)) << number << ": " << t;
    }
    EXPECT_FALSE(HasText(Picture(192), "fp1=1/(2*π*R1*C2)"));
    EXPECT_FALSE(HasText(Picture(192), "fz1=1/(2*π*R1*C1)"));
    for (int hand : {194, 195, 196})
        EXPECT_FALSE(Picture(hand).empty()) << hand;
}

} // namespace
