#include "designers/CDcDcDlg.h"

#include "designers/DesignerLayout.h"
#include "platform/ui/DomainLine.h"

using namespace designers;

namespace {

ui::DialogTemplate DcDcTemplate()
{
    ui::DialogTemplate t = BuildTemplate(
        DcDcInfo(), 402, 282,
        {{.groupId = 1082, .x = 5, .y = 5, .w = 124, .labelWidth = 72},
         {.groupId = 1088, .x = 133, .y = 5, .w = 108, .labelWidth = 60},
         {.groupId = 1087, .x = 246, .y = 100, .w = 150, .labelWidth = 84}},
        {{-1, ui::Ctl::Static, "拓扑:", 10, 226, 30, 10},
         {kDcDcTopologyCombo, ui::Ctl::Combo, {}, 40, 224, 70, 60},
         {-1, ui::Ctl::Static, "模式:", 10, 244, 30, 10},
         {kDcDcModeCombo, ui::Ctl::Combo, {}, 40, 242, 70, 60},
         {1089, ui::Ctl::GroupBox, "提示：", 133, 95, 108, 158},
         {1306, ui::Ctl::Static, {}, 138, 107, 98, 118},
         {1307, ui::Ctl::Static, {}, 138, 227, 98, 22},
         {3, ui::Ctl::Button, {}, 256, 234, 60, 16},
         {ui::IDCANCEL, ui::Ctl::Button, "返回(&B)", 326, 234, 60, 16},
         ui::DomainLineControl(5, 258, 392, 22)});
    // The pictures are stretched to the frame, and a topology change repaints only the picture
    // area: the frame ends inside it, so no part of the previous picture is left standing.
    for (ui::ControlDef& c : t.controls)
        if (c.id == DcDcInfo().pictures.front().frameId) {
            c.w = kDcDcPictureArea.right * 2 / 3 - c.x;
            c.h = kDcDcPictureArea.bottom * 2 / 3 - c.y;
        }
    return t;
}

} // namespace

CDcDcDlg::CDcDcDlg(ui::Dialog* parent) : CDesignerFrame(DcDcInfo(), DcDcTemplate(), parent)
{
    Attach(Bind(m_rec));
    AttachDomain(DcDcDomain());
}

DcDcTopology CDcDcDlg::Topology() const
{
    const int sel = const_cast<CDcDcDlg*>(this)->GetDlgItem(kDcDcTopologyCombo).GetCurSel();
    return sel == 1 ? DcDcTopology::Boost : sel == 2 ? DcDcTopology::BuckBoost : DcDcTopology::Buck;
}

DcDcMode CDcDcDlg::Mode() const
{
    const int sel = const_cast<CDcDcDlg*>(this)->GetDlgItem(kDcDcModeCombo).GetCurSel();
    return sel == 1 ? DcDcMode::DCM : DcDcMode::CCM;
}

std::string CDcDcDlg::FormulaFileName() const { return std::string(FormulaFile(Topology(), Mode())); }

int CDcDcDlg::PictureIndex() const { return static_cast<int>(Topology()); }

void CDcDcDlg::SetupControls()
{
    ui::Control topology = GetDlgItem(kDcDcTopologyCombo);
    for (std::string_view item : kDcDcTopologyItems)
        topology.AddString(std::string(item));
    topology.SetCurSel(0);
    ui::Control mode = GetDlgItem(kDcDcModeCombo);
    for (std::string_view item : kDcDcModeItems)
        mode.AddString(std::string(item));
    mode.SetCurSel(0);
    GetDlgItem(DcDcDisabledBox(DcDcMode::CCM)).Enable(false);
    GetDlgItem(DcDcEnabledBox(DcDcMode::CCM)).Enable(true);
}

void CDcDcDlg::OnClicked(int id)
{
    if (id == 3)
        RunAction(0, [this] { return Calculate(m_rec, Topology(), Mode(), Sink()); });
    else
        CDesignerFrame::OnClicked(id);
}

void CDcDcDlg::OnSelChange(int id)
{
    if (id == kDcDcTopologyCombo) {
        ClearResults();
        InvalidateRect({kDcDcPictureArea.left, kDcDcPictureArea.top, kDcDcPictureArea.right,
                        kDcDcPictureArea.bottom});
    } else if (id == kDcDcModeCombo) {
        ClearResults();
        GetDlgItem(DcDcDisabledBox(Mode())).Enable(false);
        GetDlgItem(DcDcEnabledBox(Mode())).Enable(true);
    }
}
