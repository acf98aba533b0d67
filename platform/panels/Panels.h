#pragma once
// Corvane's panel runtime: numbered panels and controls loaded from a user-interface definition
// file (see Uir.h for its format), named callbacks that receive the commit event, panel and
// control attributes, modal popups, graphs, printing and the parts of a path.
//
// Every function runs on the user-interface thread. Panels are addressed by the handle that
// LoadPanel returns, controls by their number within their panel. Functions that can fail return
// 0 (kNoError) or a positive value on success and one of the negative error codes below.
// Texts are UTF-8.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QImage;

namespace panels {

// ---- Error codes -------------------------------------------------------------------------------
inline constexpr int kNoError = 0;
inline constexpr int kErrFailure = -1;          // generic failure (also: the runtime is not ready)
inline constexpr int kErrFileNotFound = -2;     // the definition file cannot be read
inline constexpr int kErrBadDefinition = -3;    // the definition file is not a valid definition
inline constexpr int kErrNoSuchPanel = -4;      // the file holds no panel with that number
inline constexpr int kErrBadPanelHandle = -5;   // no loaded panel has that handle
inline constexpr int kErrNoSuchControl = -6;    // the panel has no control with that number
inline constexpr int kErrBadAttribute = -7;     // the attribute does not apply to that object
inline constexpr int kErrBadValue = -8;         // wrong value type or value not valid there
inline constexpr int kErrNoSuchPlot = -9;       // no such plot on that graph
inline constexpr int kErrCancelled = -10;       // the user cancelled (print dialog)

// ---- Events ------------------------------------------------------------------------------------
// The user committed a value: Enter or leaving an edited numeric or text box, choosing a ring
// item, clicking a command button.
inline constexpr int EVENT_COMMIT = 1;
// The close box of a panel's window was clicked; delivered to the panel's own callback with
// control 0. A panel without a callback ignores its close box.
inline constexpr int EVENT_CLOSE = 6;

// ---- Attributes --------------------------------------------------------------------------------
// Panels and controls: 1 dims (disables) the object, 0 enables it. A dimmed panel takes no input
// in any of its controls; the controls keep their own dimmed state underneath. Dimmed controls
// look dimmed: texts grey (coloured ones too), pictures are drawn grey and faded.
inline constexpr int ATTR_DIMMED = 500;
// Panels and controls: 1 shows the object, 0 hides it. For a panel, 1 displays its window.
inline constexpr int ATTR_VISIBLE = 530;
// Panels: the window title (a text attribute).
inline constexpr int ATTR_TITLE = 573;
// Command buttons: the face colour, 0xRRGGBB.
inline constexpr int ATTR_CMD_BUTTON_COLOR = 880;
// Graphs: the colour of the grid lines of the plot area, 0xRRGGBB.
inline constexpr int ATTR_GRID_COLOR = 1080;
// Graphs: 1 draws the grid lines of both axes, 0 leaves the plot area plain.
inline constexpr int ATTR_GRID_VISIBLE = 1088;
// Graphs (double attributes): the x axis shows XAXIS_OFFSET + XAXIS_GAIN * x of every plot, so a
// plot of y against its index shows the quantity the index stands for; the plots keep their
// data. The definition's "xGain" and "xOffset" give the start values (1 and 0).
inline constexpr int ATTR_XAXIS_GAIN = 1093;
inline constexpr int ATTR_XAXIS_OFFSET = 1094;
// Graph cursors (SetCursorAttribute): 0 the cursor moves freely over the plot area, 1 it snaps
// to the nearest data point of the graph's plots.
inline constexpr int ATTR_CURSOR_MODE = 1204;
// Printing (SetPrintAttribute): 1 prints in colour, 0 in shades of grey.
inline constexpr int ATTR_PRINT_COLOR = 1327;
// Printing: 1 scales the panel to fill the printable area (keeping its proportions), 0 prints it
// at its screen size (96 pixels per inch).
inline constexpr int ATTR_PRINT_SCALE_TO_PAGE = 1300;
// Printing: 0 portrait, 1 landscape page.
inline constexpr int ATTR_PRINT_ORIENTATION = 1310;
// System attribute (SetSystemAttribute, before InitRuntime): 1 scales the panels' pixel
// geometry by the screen's logical resolution over 96 dpi, 0 uses the definition's pixels as they
// are. The default is 1.
inline constexpr int ATTR_SCALE_PANELS_TO_SCREEN = 1420;

inline constexpr int VAL_PORTRAIT = 0;
inline constexpr int VAL_LANDSCAPE = 1;

// ---- Plot styles -------------------------------------------------------------------------------
// How a plot joins its points.
inline constexpr int VAL_THIN_LINE = 0;          // one-pixel line through the points
inline constexpr int VAL_CONNECTED_POINTS = 1;   // line through the points, with markers
inline constexpr int VAL_SCATTER = 2;            // markers only
inline constexpr int VAL_VERTICAL_BAR = 3;       // a vertical bar from the x axis to each point
inline constexpr int VAL_THICK_LINE = 5;         // three-pixel line through the points
// Marker drawn at each point (every point-frequency-th point).
inline constexpr int VAL_NO_POINT = 0;
inline constexpr int VAL_SOLID_SQUARE = 1;
inline constexpr int VAL_EMPTY_SQUARE = 2;
inline constexpr int VAL_SOLID_CIRCLE = 3;
inline constexpr int VAL_EMPTY_CIRCLE = 4;
inline constexpr int VAL_CROSS = 5;
inline constexpr int VAL_X = 6;
// Line pattern.
inline constexpr int VAL_SOLID = 0;
inline constexpr int VAL_DASH = 1;
inline constexpr int VAL_DOT = 2;
inline constexpr int VAL_DASH_DOT = 3;
// DeleteGraphPlot: every plot of the graph.
inline constexpr int VAL_ALL_PLOTS = -1;

// Colours, 0xRRGGBB.
inline constexpr std::uint32_t VAL_RED = 0xFF0000;
inline constexpr std::uint32_t VAL_GREEN = 0x00FF00;
inline constexpr std::uint32_t VAL_BLUE = 0x0000FF;
inline constexpr std::uint32_t VAL_MAGENTA = 0xFF00FF;
inline constexpr std::uint32_t VAL_BLACK = 0x000000;
inline constexpr std::uint32_t VAL_WHITE = 0xFFFFFF;

// ---- Start and loop ----------------------------------------------------------------------------
// Sets a system attribute (ATTR_SCALE_PANELS_TO_SCREEN). Returns kNoError or kErrBadAttribute.
int SetSystemAttribute(int attribute, int value);

// Readies the runtime; a QApplication must exist. Returns kNoError, or kErrFailure without one.
int InitRuntime();

// Runs the event loop until a callback calls QuitUserInterface; returns the code given there.
// A quit asked for before the loop runs ends the next loop at once.
int RunUserInterface();
// Asks the running (or the next) event loop to stop and return `code`.
void QuitUserInterface(int code);
// True after QuitUserInterface until the next RunUserInterface returns (tests read it when they
// drive callbacks without a loop).
bool QuitRequested();

// Height and width of the primary screen in pixels (the test driver can set them).
void GetScreenSize(int& height, int& width);

// ---- Callbacks ---------------------------------------------------------------------------------
// A control's (or a panel's) callback: the panel handle, the control number (0 for a panel
// event), the event and the data pointer given at registration. Its result is ignored.
using Callback = std::function<int(int panel, int control, int event, void* callbackData)>;

// Registers `fn` under `name`; a definition names a control's callback by this name. Registering
// a name again replaces the function. The look-up happens when an event arrives, so callbacks may
// be registered before or after the panels are loaded.
void RegisterCallback(const std::string& name, Callback fn, void* callbackData = nullptr);
// Names referenced by the loaded panels that have no registered callback (sorted, unique).
std::vector<std::string> MissingCallbacks();

// ---- Panels ------------------------------------------------------------------------------------
// Where relative definition file names and picture names are looked up: the folder of the
// running executable unless set here. An empty folder restores that default.
void SetResourceFolder(const std::string& folder);
std::string ResourceFolder();

// Loads panel `panelNumber` of the definition file `uirFile` (relative names are taken in the
// resource folder) as a new hidden top-level window. `parentPanel` is 0 for a top-level panel or
// the handle of a loaded panel that owns the new one. Returns a handle > 0, or kErrFileNotFound,
// kErrBadDefinition, kErrNoSuchPanel, kErrBadPanelHandle or kErrFailure (no runtime).
int LoadPanel(int parentPanel, const std::string& uirFile, int panelNumber);
// Why the last LoadPanel failed (file, panel and the definition's fault), or empty after a
// success. For diagnostics: the programs show no message of their own for a failed load.
std::string LastLoadError();
// Destroys a loaded panel; its handle becomes invalid.
int DiscardPanel(int panel);
// Destroys every panel and forgets the quit request (callbacks stay registered).
void DiscardAllPanels();
// The number the definition gives the panel, or kErrBadPanelHandle.
int PanelNumber(int panel);

// Shows a panel's window on top of the others and gives it the focus.
int DisplayPanel(int panel);
// Hides a panel's window.
int HidePanel(int panel);

int SetPanelAttribute(int panel, int attribute, int value);
int SetPanelAttribute(int panel, int attribute, const std::string& text);
int GetPanelAttribute(int panel, int attribute, int& value);
int GetPanelAttribute(int panel, int attribute, std::string& text);

// ---- Controls ----------------------------------------------------------------------------------
// Writing a value never fires a callback.
//  - numeric (double): any double is stored as given and shown with the control's precision;
//    an int is converted.
//  - numeric (integer): an int is stored; a double is truncated toward zero.
//  - ring: the item with that value is selected (kErrBadValue when there is none).
//  - text, text box, label, button: the text (string overload only).
int SetCtrlVal(int panel, int control, double value);
int SetCtrlVal(int panel, int control, int value);
int SetCtrlVal(int panel, int control, const std::string& text);
inline int SetCtrlVal(int panel, int control, const char* text)
{
    return SetCtrlVal(panel, control, std::string(text));
}
// Reading: a numeric or ring gives its value (an integer one as double, a double one truncated
// toward zero for the int overload); the string overload gives a text control's text, or the
// shown text of any other control.
int GetCtrlVal(int panel, int control, double& value);
int GetCtrlVal(int panel, int control, int& value);
int GetCtrlVal(int panel, int control, std::string& text);

// ATTR_DIMMED and ATTR_VISIBLE on every control; ATTR_CMD_BUTTON_COLOR on command buttons;
// ATTR_GRID_COLOR and ATTR_GRID_VISIBLE on graphs.
int SetCtrlAttribute(int panel, int control, int attribute, int value);
int GetCtrlAttribute(int panel, int control, int attribute, int& value);
// ATTR_XAXIS_GAIN (not 0, finite) and ATTR_XAXIS_OFFSET (finite) on graphs.
int SetCtrlAttribute(int panel, int control, int attribute, double value);
int GetCtrlAttribute(int panel, int control, int attribute, double& value);

// ---- Popups (modal) ----------------------------------------------------------------------------
// A message with a title and one OK button. Returns kNoError.
int MessagePopup(const std::string& title, const std::string& message);
// A yes/no question: 1 for yes, 0 for no.
int ConfirmPopup(const std::string& title, const std::string& message);

inline constexpr int VAL_NO_FILE_SELECTED = 0;
inline constexpr int VAL_EXISTING_FILE_SELECTED = 1;
inline constexpr int VAL_NEW_FILE_SELECTED = 2;
enum class FileButton { Save, Load };
// A file dialog. `defaultDirectory` empty means the current folder; `defaultPattern` is the
// pattern shown first ("*.ini"), `patternList` the patterns offered, separated by ';'
// ("*.ini;*.txt"; "All files" is always offered too). With `restrictDirectory` the user may not
// leave the default folder, with `restrictExtension` the name must match the default pattern.
// Returns VAL_NO_FILE_SELECTED (path emptied) when nothing was chosen, otherwise
// VAL_EXISTING_FILE_SELECTED or VAL_NEW_FILE_SELECTED with the absolute path in `path`.
int FileSelectPopup(const std::string& defaultDirectory, const std::string& defaultPattern,
                    const std::string& patternList, const std::string& title, FileButton button,
                    bool restrictDirectory, bool restrictExtension, bool allowCancel,
                    bool allowMakeDirectory, std::string& path);

// ---- Graphs ------------------------------------------------------------------------------------
// Plots y[i] against i (i = 0 .. count-1). Non-finite values break the line. `pointFrequency`
// n >= 1 draws a marker on every n-th point. Returns a plot handle > 0 or an error.
int PlotY(int panel, int control, const double* y, int count, int plotStyle, int pointStyle,
          int lineStyle, int pointFrequency, std::uint32_t color);
// Plots y[i] against x[i].
int PlotXY(int panel, int control, const double* x, const double* y, int count, int plotStyle,
           int pointStyle, int lineStyle, int pointFrequency, std::uint32_t color);
// Removes one plot, or every plot with VAL_ALL_PLOTS.
int DeleteGraphPlot(int panel, int control, int plotHandle);
// Repaints the graph now.
int RefreshGraph(int panel, int control);
// Number of plots on a graph (or an error), and a copy of one plot's points (tests, gallery).
int GetPlotCount(int panel, int control);
int GetPlotData(int panel, int control, int index, std::vector<double>& x, std::vector<double>& y,
                std::uint32_t& color, int& plotStyle);
// Cursor `cursor` (from 1) of a graph: ATTR_CURSOR_MODE. kErrBadValue for a cursor the graph
// does not have (the definition gives each graph its cursors).
int SetCursorAttribute(int panel, int control, int cursor, int attribute, int value);
int GetCursorAttribute(int panel, int control, int cursor, int attribute, int& value);

// ---- Printing ----------------------------------------------------------------------------------
// ATTR_PRINT_COLOR, ATTR_PRINT_SCALE_TO_PAGE, ATTR_PRINT_ORIENTATION: they apply to the print
// jobs that follow.
int SetPrintAttribute(int attribute, int value);
// Prints a panel as one job through the print dialog. kNoError when printed, kErrCancelled when
// the user cancelled the dialog, kErrFailure when the printer could not be used.
int PrintPanel(int panel);

// ---- Pictures of panels ------------------------------------------------------------------------
// The panel's window drawn as it looks, whether shown or not.
QImage GrabPanel(int panel);
// Writes GrabPanel as a PNG file. kNoError or kErrFailure.
int SavePanelPng(int panel, const std::string& path);
// What does not fit on the panel as it is now, one line per fault ("control 6: caption
// \"Hold-up time (ms)\" needs 130 px, has 120"): captions, labels and button texts wider than
// their rectangles (labels: their lines), and visible controls or captions reaching past the
// panel's edges. Empty when everything fits.
std::vector<std::string> LayoutFaults(int panel);

// ---- Paths -------------------------------------------------------------------------------------
// Splits a path into drive ("C:" or empty), directory (with its trailing separator, or empty)
// and file name with its extension. Both '/' and '\\' separate.
void SplitPath(const std::string& path, std::string& drive, std::string& directory,
               std::string& fileName);

} // namespace panels
