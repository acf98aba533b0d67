#include "designers/DesignerInfo.h"

#include <algorithm>
#include <cmath>

namespace designers {

const FieldInfo* FindField(const DesignerInfo& d, std::string_view name)
{
    for (const FieldInfo& f : d.fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::vector<int> LabelWindows(const DesignerInfo& d)
{
    std::vector<const FieldInfo*> numbered;
    for (const FieldInfo& f : d.fields)
        if (f.layoutNo > 0)
            numbered.push_back(&f);
    std::sort(numbered.begin(), numbered.end(),
              [](const FieldInfo* a, const FieldInfo* b) { return a->layoutNo < b->layoutNo; });
    std::vector<int> ids;
    ids.reserve(numbered.size());
    for (const FieldInfo* f : numbered)
        ids.push_back(f->labelId);
    return ids;
}

static std::string_view GroupText(const DesignerInfo& d, int id)
{
    for (const GroupBoxInfo& g : d.groups)
        if (g.id == id) {
            std::string_view t = g.text;
            while (!t.empty() && t.front() == ' ')
                t.remove_prefix(1);
            return t;
        }
    return {};
}

std::string FieldTitle(const DesignerInfo& d, const FieldInfo& f)
{
    if (f.label.empty())
        return std::string(GroupText(d, f.groupId));
    const auto same = std::count_if(d.fields.begin(), d.fields.end(),
                                    [&](const FieldInfo& o) { return o.label == f.label; });
    if (same > 1)
        return std::string(GroupText(d, f.groupId)) + "-" + std::string(f.label);
    return std::string(f.label);
}

VariableTable ToVariables(const std::vector<BoundField>& fields)
{
    VariableTable table;
    table.reserve(fields.size());
    for (const BoundField& b : fields)
        table.push_back({std::string(b.info->name), b.value});
    return table;
}

std::vector<float*> FieldsNamed(const std::vector<BoundField>& fields,
                                std::span<const std::string_view> names)
{
    std::vector<float*> out;
    for (std::string_view name : names)
        for (const BoundField& b : fields)
            if (b.info->name == name)
                out.push_back(b.value);
    return out;
}

std::vector<std::string> NonFiniteOf(const DesignerInfo& d, const std::vector<BoundField>& fields)
{
    std::vector<std::string> out;
    for (const BoundField& b : fields)
        if (!std::isfinite(*b.value))
            out.push_back(FieldTitle(d, *b.info));
    return out;
}

std::string NonFiniteMessage(const std::vector<std::string>& titles)
{
    std::string text = "下列结果无法计算（除数为零或负数开方），请检查设计条件！\n";
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i > 0)
            text += "、";
        text += titles[i];
    }
    return text;
}

} // namespace designers
