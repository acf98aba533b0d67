#pragma once
// The frame of the chip designers that recalculate while the user types.
//
// A change of an input box is calculated at once when every input box holds a number. While a
// box holds a text that is no number yet ("-", ".", "1e" on the way to "-5", ".5", "1e3"), the
// window shows its failure state quietly: a message box there would select the box's text, and
// the next keystroke would replace it. The messages of a failed read come when the user leaves
// that box (the focus moves to another control, or Enter) with the text still no number.
//
// Each of these designers also borrows the core picker through its "磁芯(&C)" button.

#include "platform/ui/Dialog.h"

#include <vector>

namespace chips {

class CLiveDesignerDlg : public ui::Dialog {
public:
    // `coreButton` runs the core picker as caller `coreCaller`.
    CLiveDesignerDlg(const ui::DialogTemplate& tmpl, ui::Dialog* parent, std::vector<int> inputIds,
                     int coreButton, char coreCaller);

    // The box whose text is no number and whose messages are due when the user leaves it, or -1.
    int PendingBox() const { return pending_; }

protected:
    bool IsInput(int id) const;
    // A change of input box `id` that holds a text. `quiet` when a box holds no number: then the
    // window shows its failure state without a message. The user leaving a box that holds no
    // number comes here too, not quiet.
    virtual void OnInput(int id, bool quiet) = 0;
    // A change of an input box that the window made itself and that is no edit.
    virtual bool IsOwnWrite(int) const { return false; }
    // After the core picker has closed and the record has been written into the boxes.
    virtual void OnCorePicked() = 0;
    // The read of a calculation: "0" into the result boxes, so that they read too, then every box.
    // On a failure the user has been told and is told `message` as well.
    bool ReadBoxes(const std::vector<int>& resultIds, const char* message);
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
    void OnEditChange(int id) override;
    void OnClicked(int id) override;
    // Enter: leaving the box as well; the window has no OK button to end it.
    void OnOK() override;

private:
    // For a user's change of input box `id`: true when every input box holds a number; otherwise
    // the box is remembered when its own text is what fails.
    bool TypedTextsParse(int id);
    // Shows the messages of the pending box unless the focus goes to `toId`, the box itself;
    // true when it did.
    bool Leave(int toId);
    void LeaveLater();

    std::vector<int> inputs_;
    int coreButton_;
    char coreCaller_;
    int pending_ = -1;
    // The box that took the focus last: the focus coming back to it (after a message box, or
    // with the window) enters no box.
    int lastFocus_ = -1;
    bool reporting_ = false;
    bool busy_ = false;
};

} // namespace chips
