#include "platform/ui/Fonts.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace ui {

namespace {

struct FaceMap {
    const char* face;
    const char* family;
};

// The face names the windows use and the installed fonts that draw them. 华文行楷 (a running-script face) has no free
// counterpart among the Debian fonts; the brush-written AR PL UKai is the closest.
constexpr FaceMap kFaces[] = {
    {"宋体", "AR PL UMing CN"},
    {"新宋体", "AR PL UMing CN"},
    {"SimSun", "AR PL UMing CN"},
    {"黑体", "WenQuanYi Micro Hei"},
    {"SimHei", "WenQuanYi Micro Hei"},
    {"楷体", "AR PL UKai CN"},
    {"楷体_GB2312", "AR PL UKai CN"},
    {"KaiTi", "AR PL UKai CN"},
    {"华文行楷", "AR PL UKai CN"},
};

constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";

// MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(p >= 0 ? (p + half) / c : -((-p + half) / c));
}

} // namespace

QString MapFace(const std::string& face)
{
    for (const auto& f : kFaces)
        if (face == f.face)
            return QString::fromUtf8(f.family);
    return QString::fromUtf8(kDefaultFamily);
}

int TenthsToPixels(int tenths)
{
    if (tenths <= 0)
        tenths = 90;
    return MulDiv(tenths, 96, 720);
}

QFont PointFont(int tenths, const std::string& face)
{
    QFont f;
    QStringList families;
    families << MapFace(face) << QString::fromUtf8(kDefaultFamily) << QStringLiteral("AR PL UMing CN");
    f.setFamilies(families);
    f.setPixelSize(TenthsToPixels(tenths));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

BaseUnits TemplateBaseUnits(const std::string& face, int points)
{
    // Reference metrics at 96 dpi. The CJK faces of the templates have half-width Latin characters,
    // so the average width is half the character height (rounded up when the height is odd) and
    // the height is the em height: 9 pt 宋体 6 x 12, 10 pt 宋体 7 x 13, 10 pt 楷体_GB2312 7 x 13,
    // 11 pt 楷体_GB2312 8 x 15, 12 pt 宋体 8 x 16. The platform's default dialog font (8 pt MS Shell
    // Dlg) has 6 x 13; a template without a font of its own uses the System font, 8 x 16.
    if (face.empty() || face == "System")
        return {8, 16};
    if (face == "MS Shell Dlg" || face == "MS Sans Serif")
        return {6, 13};
    const int em = TenthsToPixels(points * 10);
    return {(em + 1) / 2, em};
}

int DluToPixelsX(int dlu, const BaseUnits& units)
{
    return MulDiv(dlu, units.cx, 4);
}

int DluToPixelsY(int dlu, const BaseUnits& units)
{
    return MulDiv(dlu, units.cy, 8);
}

} // namespace ui
