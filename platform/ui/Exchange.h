#pragma once
// The data exchange between record fields and controls (ui::Exchange).

#include <string>

namespace ui {

class Dialog;

// Thrown inside DoDataExchange when a read fails; UpdateData catches it (never leaves the toolkit).
struct ExchangeFailed {};

// The data exchange of one UpdateData call. `Saving()` is true when reading the controls into the
// fields (UpdateData(true)), false when writing the fields into the controls.
//
// Numbers: writing shows a float with 6 significant digits, a double with 15 ("%.*g"), an int in
// decimal. Reading follows the edit-box rules of num::ParseEdit*: when a box does not hold a number,
// the message "请键入一个数。" ("请键入一个整数。" for an int) is shown with the application's
// name as title, the box gets the focus with all its text selected and the whole exchange is
// abandoned: the rest of DoDataExchange does not run and UpdateData returns false. Fields read
// before the failing box keep their new values.
class Exchange {
public:
    Exchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}
    bool Saving() const { return saving_; }
    Dialog& Owner() const { return dialog_; }

    void ddx(int id, float& value);
    void ddx(int id, double& value);
    void ddx(int id, int& value);
    void ddx(int id, std::string& text);
    // Radio group starting at `firstId`: index of the set button in the group, -1 when none.
    void radio(int firstId, int& index);
    // Check box: 0 clear, 1 set.
    void check(int id, int& state);
    void check(int id, bool& state);
    // Drop-down list: selected index, -1 for none.
    void comboIndex(int id, int& index);

private:
    [[noreturn]] void Fail(int id, const char* message);
    Dialog& dialog_;
    bool saving_;
};

} // namespace ui
