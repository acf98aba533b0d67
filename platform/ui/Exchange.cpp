/*
 * Moves values between a dialog's fields and its controls, with saving_ choosing the direction.
 * When saving, numeric text is parsed into a local and reaches the field only if it parses;
 * otherwise Fail throws ExchangeFailed. When writing, a Quiet guard on the dialog's quiet_ counter
 * is held so that the controls' notifications are not sent.
 */
#include "platform/ui/Exchange.h"

#include "platform/numeric/NumberText.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WidgetsImpl.h"

#include <QAbstractButton>
#include <QComboBox>

namespace ui {

using namespace detail;

// ---------------------------------------------------------------------------------------------
// Exchange

void Exchange::Fail(int id, const char* message)
{
    MessageBox(&dialog_, message, {}, MsgIcon::Warning);
    Control c = dialog_.GetDlgItem(id);
    c.SetFocus();
    c.SetSel(0, -1);
    // The throw keeps the caller from reaching its assignment: the failing field keeps its old
    // value, while fields read earlier in the pass keep their new ones.
    throw ExchangeFailed{};
}

void Exchange::ddx(int id, float& value)
{
    Control c = dialog_.GetDlgItem(id);
    // Without the control the field stays unchanged in both directions.
    if (!c.Exists())
        return;
    if (saving_) {
        float v = 0;
        if (!num::ParseEditFloat(c.GetText(), v))
            Fail(id, "请键入一个数。");
        value = v;
    } else {
        Quiet q(dialog_.quiet_);
        c.SetText(num::EditText(value));
    }
}

void Exchange::ddx(int id, double& value)
{
    Control c = dialog_.GetDlgItem(id);
    if (!c.Exists())
        return;
    if (saving_) {
        double v = 0;
        if (!num::ParseEditDouble(c.GetText(), v))
            Fail(id, "请键入一个数。");
        value = v;
    } else {
        Quiet q(dialog_.quiet_);
        c.SetText(num::EditText(value));
    }
}

void Exchange::ddx(int id, int& value)
{
    Control c = dialog_.GetDlgItem(id);
    if (!c.Exists())
        return;
    if (saving_) {
        int v = 0;
        if (!num::ParseEditInt(c.GetText(), v))
            Fail(id, "请键入一个整数。");
        value = v;
    } else {
        Quiet q(dialog_.quiet_);
        c.SetText(num::EditText(value));
    }
}

void Exchange::ddx(int id, std::string& text)
{
    Control c = dialog_.GetDlgItem(id);
    if (!c.Exists())
        return;
    if (saving_) {
        text = c.GetText();
    } else {
        Quiet q(dialog_.quiet_);
        c.SetText(text);
    }
}

void Exchange::radio(int firstId, int& index)
{
    // The group: the buttons from `firstId` up to the next button that starts a group.
    std::vector<int> ids;
    bool in = false;
    // Relies on the order of controls_. With radio buttons 10 (kGroup), 11, 12 and 13 (kGroup),
    // firstId 10 collects 10, 11 and 12; other kinds of control in between are skipped, whatever
    // their flags.
    for (const auto& e : dialog_.controls_) {
        if (e.kind != Ctl::Radio)
            continue;
        if (!in) {
            if (e.id == firstId) {
                in = true;
                ids.push_back(e.id);
            }
            continue;
        }
        if (e.flags & kGroup)
            break;
        ids.push_back(e.id);
    }
    if (saving_) {
        // The index is a zero-based position in the group, not a control id; it stays -1 when no
        // button is set, and writing -1 clears them all.
        index = -1;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (dialog_.GetDlgItem(ids[i]).GetCheck())
                index = static_cast<int>(i);
    } else {
        Quiet q(dialog_.quiet_);
        for (std::size_t i = 0; i < ids.size(); ++i)
            dialog_.GetDlgItem(ids[i]).SetCheck(static_cast<int>(i) == index ? 1 : 0);
    }
}

void Exchange::check(int id, int& state)
{
    Control c = dialog_.GetDlgItem(id);
    if (saving_) {
        state = c.GetCheck();
    } else {
        Quiet q(dialog_.quiet_);
        c.SetCheck(state);
    }
}

void Exchange::check(int id, bool& state)
{
    int s = state ? 1 : 0;
    check(id, s);
    // Any nonzero state reads as true.
    state = s != 0;
}

void Exchange::comboIndex(int id, int& index)
{
    Control c = dialog_.GetDlgItem(id);
    if (saving_) {
        index = c.GetCurSel();
    } else {
        Quiet q(dialog_.quiet_);
        c.SetCurSel(index);
    }
}

} // namespace ui
