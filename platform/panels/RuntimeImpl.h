#pragma once
// Inside the panel runtime: the loaded panels, their controls and the runtime state. Used by the
// runtime's own sources and its test driver only.

#include "platform/panels/Panels.h"
#include "platform/panels/Uir.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

class QEventLoop;
class QLabel;

namespace panels {

class GraphWidget;
class TestDriver;

struct Control {
    ControlDef def;
    QPointer<QWidget> widget;
    QPointer<QLabel> caption;  // the label beside numeric, ring, text and graph controls
    double value = 0;          // numeric value, or the chosen ring item's value
    int ringIndex = 0;
    std::string text;          // text of text boxes, labels, buttons; image of pictures
    std::string folder;        // folder of the definition file, for relative picture names
    bool dimmed = false;
    bool visible = true;
    std::uint32_t buttonColor = 0;
    bool hasButtonColor = false;
    GraphWidget* graph() const;
};

// A loaded panel. Its window and the widgets of its controls are built when first needed (shown,
// painted, plotted on, printed): until then the controls keep their state without widgets, so a
// program that loads many panels shows its first one quickly.
struct Panel {
    int handle = 0;
    int number = 0;
    int parent = 0;
    std::string callback;
    std::string folder;  // where the definition file was, for pictures
    PanelDef def;  // the panel's own fields (its controls are in `controls`)
    bool built = false;
    QPointer<QWidget> window;
    std::map<int, Control> controls;
    bool dimmed = false;
    std::string title;
};

struct Runtime {
    bool initialised = false;
    int scaleAttribute = 1;
    double scale = 1;
    std::map<int, std::unique_ptr<Panel>> panels;
    int nextHandle = 1;
    struct Registered {
        Callback fn;
        void* data = nullptr;
    };
    std::map<std::string, Registered> callbacks;
    bool quit = false;
    int quitCode = 0;
    QEventLoop* loop = nullptr;
    std::string resourceFolder;
    // Definition files as parsed, by path, with what identified the file's contents then.
    struct ParsedFile {
        long long device = 0, inode = 0, size = 0, modified = 0;  // modified: ns since the epoch
        std::shared_ptr<const UirDocument> doc;  // null when the file is no valid definition
        std::string error;                       // then why
        bool sameFile(const ParsedFile& o) const
        {
            return device == o.device && inode == o.inode && size == o.size && modified == o.modified;
        }
    };
    std::map<std::string, ParsedFile> parsed;
    std::string loadError;
    int firing = 0;  // callbacks running now
    int printColor = 1, printScale = 1, printOrientation = VAL_PORTRAIT;
    TestDriver* driver = nullptr;
};

Runtime& R();
Panel* FindPanel(int handle);
Control* FindControl(int panel, int control, int* error = nullptr);

inline QColor Rgb(std::uint32_t c)
{
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

inline QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Pixels of the definition in pixels of the screen (the scale of ATTR_SCALE_PANELS_TO_SCREEN).
int Scaled(int v);

// A control of a loaded panel from its definition, in its start state, without its widget.
void InitControl(Panel& p, const ControlDef& d);
// The control's widget (and caption) on the panel's window, showing the control's state.
void BuildControlWidget(Panel& p, Control& c);
// The panel's window, built with the widgets of all its controls on first use.
QWidget* PanelWindowOf(Panel& p);
// A control whose panel has been built (graphs need their widget); null as FindControl.
Control* FindBuiltControl(int panel, int control, int* error = nullptr);

// LoadPanel after reading the file: builds the panel of a parsed definition; pictures are looked
// up in `folder`.
int LoadPanelDefinition(int parentPanel, const PanelDef& def, const std::string& folder);

// Refreshes the widget from the control's stored state.
void ShowValue(Control& c);
// What a user's entry does to a control: parses and stores the text (numeric, text) and reports
// whether the entry was taken. A numeric entry that is not a number is refused.
bool TakeUserText(Control& c, const std::string& text);
// Selects the ring item with that value; false when there is none.
bool SelectRingValue(Control& c, double value);
// Fires the control's callback with the event (0 control: the panel's callback).
void Fire(int panel, int control, int event);

} // namespace panels
