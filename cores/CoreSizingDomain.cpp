#include "cores/CoreSizingDomain.h"

namespace cores {

using eng::Domain;
using eng::In;
using eng::Out;

eng::DomainTable CoreAreaDomain(const CoreAreaRecord& r)
{
    return {In(Domain::Positive, "磁芯承载功率", r.P), Out(Domain::Positive, "磁芯截面面积", r.Ae)};
}

eng::DomainTable FlybackVolumeDomain(const FlybackVolumeRecord& r)
{
    return {In(Domain::Positive, "输出功率", r.P), In(Domain::Positive, "开关频率", r.f),
            Out(Domain::Positive, "Ve", r.Ve)};
}

eng::DomainTable ForwardVolumeDomain(const ForwardVolumeRecord& r)
{
    return {In(Domain::Positive, "输入功率", r.P), In(Domain::Positive, "△B", r.dB),
            In(Domain::Positive, "工作频率", r.f), Out(Domain::Positive, "Ve", r.Ve)};
}

} // namespace cores
