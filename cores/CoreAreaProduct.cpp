#include "cores/CoreAreaProduct.h"

#include "platform/engineering/Constants.h"
#include "platform/numeric/NumberText.h"

#include <cmath>

namespace cores {

AreaProductSteps RecommendedAreaProductSteps(const PfcCoreInputs& in)
{
    AreaProductSteps s;
    s.P = static_cast<double>(in.Vout) * in.Iout / (in.Eff * 0.01);
    s.f = in.FsMin;
    s.x = (in.VacMin * eng::kSqrt2Written - in.Vds) / in.Vor;
    const double x = s.x;
    const double f = s.f;
    s.K1 = (1.26 * x + 1.87) / (0.55 * x + 1) * 0.00001;
    s.K2 = (1.06 * x + 1.88) / (0.34 * x + 1) * 1e-10;
    s.K3 = (0.0014 * x + 0.5) / (0.815 * x + 1);
    const double den = std::sqrt(s.K3) * (1 + x) * f;
    s.AP1 = std::pow(460 * s.P / den, 1.316) * 0.0001;
    s.AP2 = std::pow(480 * s.P / den, 1.585);
    s.AP3 = std::pow(s.K1 * f + s.K2 * f * f, 0.66);
    s.APb = s.AP3 * s.AP2 * 0.0001;
    s.AP = s.AP1 > s.APb ? s.AP1 : s.APb;
    return s;
}

double RecommendedAreaProduct(const PfcCoreInputs& in) { return RecommendedAreaProductSteps(in).AP; }

std::string RecommendationText(double ap)
{
    return std::string("      ******建议磁芯AP不小于:") + num::FormatSig7(ap) + "cm4";
}

} // namespace cores
