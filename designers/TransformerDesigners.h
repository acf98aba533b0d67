#pragma once
// The half-bridge (dialog 135), full-bridge (dialog 136) and push-pull (dialog 137) designers:
// the transformer with a centre-tapped secondary (the push-pull's primary is centre-tapped too)
// and the output inductor, from a DC input range. One record, three descriptions: each designer
// has its own boxes, texts, output current and efficiency defaults, formula file and
// calculation.

#include "designers/DesignerInfo.h"
#include "platform/common/MessageSink.h"

#include <span>

namespace designers {

struct TransformerRecord {
    float VinMin = 400;
    float VinMax = 430;
    float Vo = 12;
    float Io = 0;  // each designer's own default (TransformerDesigner::defaults)
    float f = 100;
    float Eff = 0;  // each designer's own default
    float Vdf = 0.6f;
    float Dmax = 0.8f;  // both switch phases together
    float DB = 1600;    // half the flux swing, gauss
    float Cmil = 500;
    float Ae = 144;
    float Np = 0;  // push-pull: one primary half
    float Ns = 0;  // one secondary half
    float Dp = 0;
    float Ds = 0;
    float Irmsp = 0;  // push-pull: one primary half
    float Irmss = 0;  // one secondary half
    float Lo = 0;
};

// What sets one of the three designers apart.
struct TransformerDesigner {
    const DesignerInfo& info;
    std::span<const FieldEntry<TransformerRecord>> entries;  // in the order of info.fields
    TransformerRecord defaults;                              // the record at construction
    std::string_view formulaFile;
    // The built-in calculation; only the push-pull has something to say (its duty hint, which
    // does not stop it). Always true.
    bool (*calculate)(TransformerRecord& r, MessageSink& sink);
};

const TransformerDesigner& HalfBridge();
const TransformerDesigner& FullBridge();
const TransformerDesigner& PushPull();

std::vector<BoundField> Bind(const TransformerDesigner& d, TransformerRecord& r);
VariableTable Variables(const TransformerDesigner& d, TransformerRecord& r);
std::vector<std::string> NonFiniteResults(const TransformerDesigner& d, const TransformerRecord& r);

} // namespace designers
