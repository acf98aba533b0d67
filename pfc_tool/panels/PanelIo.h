#pragma once
// Small helpers over the panel runtime: panels by their number, controls read and written as the
// steps need them, and messages routed to the runtime's popup.

#include <initializer_list>
#include <string>

#include "platform/common/MessageSink.h"
#include "platform/panels/Panels.h"

namespace corvane {

int H(int panelNumber);

double Get(int panelNumber, int control);
int GetInt(int panelNumber, int control);
void Set(int panelNumber, int control, double value);
void SetInt(int panelNumber, int control, int value);
// Dims (disables) or enables a control, or several.
void Enable(int panelNumber, int control, bool enabled);
void Enable(int panelNumber, std::initializer_list<int> controls, bool enabled);
// Shows or hides a control, or several.
void Show(int panelNumber, int control, bool visible);
void Show(int panelNumber, std::initializer_list<int> controls, bool visible);
void EnablePanel(int panelNumber, bool enabled);

// Messages of the calculations go to the runtime's message popup.
class PopupSink : public MessageSink {
public:
    void show(const std::string& text, const std::string& title, MsgIcon) override;
};
PopupSink& Popups();
// Shows, in order, the messages a calculation left in `held` (for steps that change the panel
// before the message appears).
void ShowHeld(const RecordingSink& held);

// The modal pattern of the step panels: the panel shown on top, its parent disabled.
void OpenOver(int panelNumber, int parentNumber);
// The panel hidden, its parent enabled again.
void CloseBack(int panelNumber, int parentNumber);

} // namespace corvane
