#include "chips/CLiveDesignerDlg.h"

#include "cores/CCoreTableDlg.h"
#include "platform/numeric/NumberText.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>

namespace chips {

CLiveDesignerDlg::CLiveDesignerDlg(const ui::DialogTemplate& tmpl, ui::Dialog* parent,
                                   std::vector<int> inputIds, int coreButton, char coreCaller)
    : ui::Dialog(tmpl, parent), inputs_(std::move(inputIds)), coreButton_(coreButton),
      coreCaller_(coreCaller)
{
}

bool CLiveDesignerDlg::IsInput(int id) const
{
    return std::find(inputs_.begin(), inputs_.end(), id) != inputs_.end();
}

namespace {
bool Parses(const std::string& text)
{
    float v = 0;
    return num::ParseEditFloat(text, v);
}
} // namespace

bool CLiveDesignerDlg::TypedTextsParse(int id)
{
    if (Parses(GetDlgItemText(id))) {
        if (pending_ == id)
            pending_ = -1;
    } else {
        pending_ = id;
    }
    for (int box : inputs_)
        if (!Parses(GetDlgItemText(box)))
            return false;
    return true;
}

bool CLiveDesignerDlg::Leave(int toId)
{
    if (reporting_ || busy_ || pending_ < 0 || toId == pending_ || !IsCreated() || isHidden())
        return false;
    const int box = pending_;
    pending_ = -1;
    const std::string text = GetDlgItemText(box);
    if (text.empty() || Parses(text))
        return false;
    reporting_ = true;
    OnInput(box, false);
    reporting_ = false;
    return true;
}

void CLiveDesignerDlg::LeaveLater()
{
    // After the focus change has been completed, so that the messages and the selection of the
    // box do not run inside it.
    QMetaObject::invokeMethod(this, [this] { Leave(-1); }, Qt::QueuedConnection);
}

void CLiveDesignerDlg::OnCommand(int id, ui::Notify code)
{
    if (code == ui::Notify::SetFocus) {
        // A focus notification that arrives after the focus has moved on (a failed read put it
        // back on its box) is stale.
        const QWidget* w = ControlWidget(id);
        if (isActiveWindow() && w && !w->hasFocus())
            return;
        if (id == lastFocus_)
            return;
        lastFocus_ = id;
    }
    if (code == ui::Notify::KillFocus) {
        // The focus going to another control of this window (a button) leaves the box; going to
        // another window (a message box) does not.
        const QWidget* now = QApplication::focusWidget();
        if (now && now != ControlWidget(id) && isAncestorOf(now))
            lastFocus_ = -1;
    }
    if (code == ui::Notify::KillFocus && id == pending_) {
        LeaveLater();
    } else if (code == ui::Notify::SetFocus && pending_ >= 0 && id != pending_) {
        // The failed read puts the focus back on the box it names: this box gives no hint.
        if (Leave(id))
            return;
    }
    ui::Dialog::OnCommand(id, code);
}

bool CLiveDesignerDlg::ReadBoxes(const std::vector<int>& resultIds, const char* message)
{
    for (int id : resultIds)
        SetDlgItemText(id, "0");
    if (UpdateData(true))
        return true;
    ui::MessageBox(this, message);
    return false;
}

void CLiveDesignerDlg::OnEditChange(int id)
{
    if (!IsInput(id) || IsOwnWrite(id) || GetDlgItemText(id).empty())
        return;
    OnInput(id, !TypedTextsParse(id));
}

void CLiveDesignerDlg::OnClicked(int id)
{
    if (id != coreButton_) {
        ui::Dialog::OnClicked(id);
        return;
    }
    ForgetPending();  // the calculation after the picker reads every box and tells the user
    cores::OpenCorePicker(*this, coreCaller_);
    UpdateData(false);
    OnCorePicked();
}

void CLiveDesignerDlg::OnOK()
{
    Leave(-1);
}

} // namespace chips
