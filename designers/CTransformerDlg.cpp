#include "designers/CTransformerDlg.h"

#include "designers/DesignerLayout.h"
#include "platform/ui/DomainLine.h"

using namespace designers;

namespace designers {

ui::DialogTemplate TransformerTemplate(const DesignerInfo& info)
{
    // Group boxes in the table's order: conditions, transformer, Other, hint, picture frame.
    const int design = info.groups[0].id;
    const int transformer = info.groups[1].id;
    const int other = info.groups[2].id;
    const int hintGroup = info.groups[3].id;
    const PictureInfo& pic = info.pictures.front();
    const int picLeft = pic.x * 2 / 3;
    const int right = picLeft + (pic.width * 2 + 2) / 3;
    const int hintTop = (pic.y + pic.height) * 2 / 3 + 6;
    return BuildTemplate(
        info, right + 6, 240,
        {{.groupId = design, .x = 5, .y = 5, .w = 130, .labelWidth = 76},
         {.groupId = transformer, .x = 139, .y = 5, .w = 123, .labelWidth = 76},
         {.groupId = other, .x = 139, .y = 109, .w = 123, .labelWidth = 76}},
        {{hintGroup, ui::Ctl::GroupBox, std::string(info.groups[3].text), picLeft, hintTop,
          right - picLeft, 235 - hintTop},
         {info.hints.front().id, ui::Ctl::Static, {}, picLeft + 5, hintTop + 12, right - picLeft - 10,
          235 - hintTop - 16},
         {3, ui::Ctl::Button, {}, 10, 190, 55, 16},
         {ui::IDCANCEL, ui::Ctl::Button, "返回(&B)", 75, 190, 55, 16},
         ui::DomainLineControl(140, 189, 122, 47)});
}

} // namespace designers

CTransformerDlg::CTransformerDlg(const TransformerDesigner& designer, ui::Dialog* parent)
    : CDesignerFrame(designer.info, TransformerTemplate(designer.info), parent), designer_(designer),
      m_rec(designer.defaults)
{
    Attach(Bind(designer_, m_rec));
    AttachDomain(TransformerDomain());
}

std::string CTransformerDlg::FormulaFileName() const { return std::string(designer_.formulaFile); }

void CTransformerDlg::OnClicked(int id)
{
    if (id == 3)
        RunAction(0, [this] { return designer_.calculate(m_rec, Sink()); });
    else
        CDesignerFrame::OnClicked(id);
}
