#pragma once
// Message boxes: modal, one OK button (or Yes and No), blocking until dismissed. An empty title
// is the application's name. A box appears centred over its owner, or over the nearest window up
// the owner chain that is on screen when the owner is not yet, else in the middle of the screen.
// Under a test driver the box is recorded and answered instead.

#include "platform/common/MessageSink.h"

#include <string>

#include <QRect>

class QWidget;

namespace ui {

// The name every untitled message box carries ("Volcrest" unless the program sets another).
void SetAppName(const std::string& name);
const std::string& AppName();

// Shows `text`; returns IDOK.
int MessageBox(QWidget* parent, const std::string& text, const std::string& title = {},
               MsgIcon icon = MsgIcon::None);
// Asks a question with Yes and No buttons; true for Yes.
bool YesNoBox(QWidget* parent, const std::string& text, const std::string& title = {},
              MsgIcon icon = MsgIcon::Question);

// The area a box over `owner` is centred in: the frame of the nearest window up the owner chain
// that is on screen, else the screen's available area.
QRect BoxArea(const QWidget* owner);

// Engine messages as message boxes over a window.
class BoxSink : public MessageSink {
public:
    explicit BoxSink(QWidget* parent = nullptr) : parent_(parent) {}
    void show(const std::string& text, const std::string& title = {},
              MsgIcon icon = MsgIcon::None) override;

private:
    QWidget* parent_;
};

} // namespace ui
