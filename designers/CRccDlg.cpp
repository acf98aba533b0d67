#include "designers/CRccDlg.h"

#include "designers/DesignerLayout.h"
#include "platform/ui/DomainLine.h"

using namespace designers;

namespace {

ui::DialogTemplate RccTemplate()
{
    return BuildTemplate(RccInfo(), 332, 282,
                         {{.groupId = 1090, .x = 5, .y = 5, .w = 155, .labelWidth = 88},
                          {.groupId = 1092, .x = 169, .y = 104, .w = 157, .labelWidth = 96}},
                         {{3, ui::Ctl::Button, {}, 15, 228, 60, 16},
                          {ui::IDCANCEL, ui::Ctl::Button, "返回(&B)", 90, 228, 60, 16},
                          ui::DomainLineControl(6, 247, 158, 32)});
}

} // namespace

CRccDlg::CRccDlg(ui::Dialog* parent)
    : CDesignerFrame(RccInfo(), RccTemplate(), parent)
{
    Attach(Bind(m_rec));
    AttachDomain(RccDomain(), 3);
}

std::string CRccDlg::FormulaFileName() const { return std::string(FormulaFile(m_rec)); }

void CRccDlg::OnClicked(int id)
{
    if (id == 3)
        RunAction(0, [this] { return Calculate(m_rec); });
    else
        CDesignerFrame::OnClicked(id);
}
