#pragma once
// The frame of the chip designers that recalculate while the user types.
//
// A change of an input box is calculated at once when every input box holds a number. While a
// box holds a text that is no number yet ("-", ".", "1e" on the way to "-5", ".5", "1e3"), the
// window shows its failure state quietly: a message box there would select the box's text, and
// the next keystroke would replace it. The messages of a failed read come when the user leaves
// that box (the focus moves to another control, or Enter) with the text still no number.

#include "platform/ui/Dialog.h"

#include <vector>

namespace chips {

class CLiveDesignerDlg : public ui::Dialog {
public:
    CLiveDesignerDlg(const ui::DialogTemplate& tmpl, ui::Dialog* parent, std::vector<int> inputIds);

    // The box whose text is no number and whose messages are due when the user leaves it, or -1.
    int PendingBox() const { return pending_; }

protected:
    bool IsInput(int id) const;
    // For a user's change of input box `id`: true when every input box holds a number, so the
    // change is to be calculated; otherwise the box is remembered when its own text is what fails.
    bool TypedTextsParse(int id);
    // The user left box `id` while it held a text that is no number: show what a failed read shows.
    virtual void OnLeaveUnparsable(int id) = 0;
    // Forgets the pending box (a calculation that tells the user itself is under way).
    void ForgetPending() { pending_ = -1; }

    // Keeps a calculation from running inside itself (a message box or a box written by the
    // calculation can report back into the window).
    class Busy {
    public:
        explicit Busy(CLiveDesignerDlg& d) : d_(d), entered_(!d.busy_) { d.busy_ = true; }
        ~Busy()
        {
            if (entered_)
                d_.busy_ = false;
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        // False when the calculation was already running.
        explicit operator bool() const { return entered_; }

    private:
        CLiveDesignerDlg& d_;
        bool entered_;
    };

    void OnCommand(int id, ui::Notify code) override;
    // Enter: leaving the box as well; the window has no OK button to end it.
    void OnOK() override;

private:
    // Shows the messages of the pending box unless the focus goes to `toId`, the box itself;
    // true when it did.
    bool Leave(int toId);
    void LeaveLater();

    std::vector<int> inputs_;
    int pending_ = -1;
    bool reporting_ = false;
    bool busy_ = false;
};

} // namespace chips
