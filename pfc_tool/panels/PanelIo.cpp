#include "pfc_tool/panels/PanelIo.h"

#include "pfc_tool/panels/Corvane.h"

namespace corvane {

int H(int panelNumber) { return S().panelHandle[static_cast<std::size_t>(panelNumber)]; }

double Get(int panelNumber, int control)
{
    double v = 0;
    panels::GetCtrlVal(H(panelNumber), control, v);
    return v;
}

int GetInt(int panelNumber, int control)
{
    int v = 0;
    panels::GetCtrlVal(H(panelNumber), control, v);
    return v;
}

void Set(int panelNumber, int control, double value)
{
    panels::SetCtrlVal(H(panelNumber), control, value);
}

void SetInt(int panelNumber, int control, int value)
{
    panels::SetCtrlVal(H(panelNumber), control, value);
}

void Enable(int panelNumber, int control, bool enabled)
{
    panels::SetCtrlAttribute(H(panelNumber), control, panels::ATTR_DIMMED, enabled ? 0 : 1);
}

void Enable(int panelNumber, std::initializer_list<int> controls, bool enabled)
{
    for (int c : controls)
        Enable(panelNumber, c, enabled);
}

void Show(int panelNumber, int control, bool visible)
{
    panels::SetCtrlAttribute(H(panelNumber), control, panels::ATTR_VISIBLE, visible ? 1 : 0);
}

void Show(int panelNumber, std::initializer_list<int> controls, bool visible)
{
    for (int c : controls)
        Show(panelNumber, c, visible);
}

void EnablePanel(int panelNumber, bool enabled)
{
    panels::SetPanelAttribute(H(panelNumber), panels::ATTR_DIMMED, enabled ? 0 : 1);
}

void PopupSink::show(const std::string& text, const std::string& title, MsgIcon)
{
    panels::MessagePopup(title, text);
}

PopupSink& Popups()
{
    static PopupSink sink;
    return sink;
}

void ShowHeld(const RecordingSink& held)
{
    for (const Message& m : held.messages)
        Popups().show(m.text, m.title, m.icon);
}

void OpenOver(int panelNumber, int parentNumber)
{
    panels::DisplayPanel(H(panelNumber));
    EnablePanel(parentNumber, false);
}

void CloseBack(int panelNumber, int parentNumber)
{
    panels::HidePanel(H(panelNumber));
    EnablePanel(parentNumber, true);
}

} // namespace corvane
