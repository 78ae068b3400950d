// A window built from a DialogTemplate. Controls are reached by their numeric ids; commands,
// selection changes and timer expiries arrive at the overridable handlers on the UI thread.
// This header is Qt-free: the programs' windows are written against it alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/dialog_template.h"
#include "platform/timers.h"

namespace orv {

class Dialog;
struct DisplayList;  // platform/display_list.h
struct PixelScale;   // platform/pixel_scale.h

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kIdleGrey{225, 225, 225};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels
    Rect Moved(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    bool operator==(const Rect&) const = default;
};

enum class LampShape { Ellipse, Rectangle };

// A painted indicator: outline of one white pixel, fill colour, optional centred text.
struct Lamp {
    Rect rect;
    LampShape shape = LampShape::Ellipse;
    Rgb fill = kIdleGrey;
    std::string text{};
    Rgb textColor = kWhite;
    std::string toolTip{};  // shown while the pointer rests on the lamp; none when empty
    bool operator==(const Lamp&) const = default;
};

struct DialogOptions {
    Dialog* parent = nullptr;  // child pages and owned dialogs
    TimerService* timers = nullptr;
    bool swallowEnterEscape = true;  // Enter and Escape neither close nor press a default button
};

class Dialog {
  public:
    Dialog(const DialogTemplate& tmpl, DialogOptions options);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    int TemplateId() const;

    // Window. Visible and enabled states are the window's or control's own, whatever its
    // parent's are; a new window is hidden.
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    // Places the window at pixel coordinates of its parent's client area.
    void MoveWindow(const Rect& rect);
    Rect WindowRect() const;
    // A top-level window's place on the screen: the top-left corner of its frame in screen
    // pixels, as WindowPosition gives it and MoveWindowTo takes it back.
    Point WindowPosition() const;
    // Moves a top-level window there, keeping its size, when enough of its top edge stays on a
    // screen's work area to grab it (see FitsOnScreens); otherwise false and it stays put.
    bool MoveWindowTo(Point topLeft);
    // A top-level window's frame on the screen (screen pixels).
    Rect FrameRect() const;
    // Moves a top-level window's frame to `topLeft`, and from there as little as it takes to lie
    // wholly on the work area of the screen that holds most of `screenOf` (a rectangle on the
    // screen, such as another window's frame): see KeptOnArea.
    void PlaceWindow(Point topLeft, const Rect& screenOf);
    // Centres a top-level window's frame over `owner` (a frame on the screen), kept on owner's
    // screen as PlaceWindow keeps it.
    void CentreOver(const Rect& owner);
    void Close();  // hides a modeless dialog; ends a modal run

    // Any control.
    void SetText(int id, const std::string& text);
    std::string GetText(int id) const;
    void EnableControl(int id, bool enable);
    bool IsControlEnabled(int id) const;
    void ShowControl(int id, bool show);
    bool IsControlVisible(int id) const;
    Rect ControlRect(int id) const;        // pixels, this window's client coordinates
    Rect ControlLayoutRect(int id) const;  // the same in 96-DPI figures (LayoutScale)
    void SetTextColor(int id, Rgb color);
    // Replaces the control's font by one with the given weight (0..1000, 0 normal) whose line
    // height (character cell height) is at most `heightPx` pixels at 96 DPI (LayoutScale).
    void SetFont(int id, int heightPx, int weight);
    // The text shown while the pointer rests on the control; none when empty.
    void SetToolTip(int id, const std::string& text);
    std::string GetToolTip(int id) const;

    // Radio buttons and check boxes.
    void Check(int id, bool checked);
    bool IsChecked(int id) const;

    // Combo and list boxes. Only the operator's picks reach OnSelectionChange (also a pick of
    // the entry already selected); changes made through these calls notify nothing. SetText on
    // a drop-down list selects the entry equal to the text, else the first beginning with it.
    void ResetContent(int id);
    int AddString(int id, const std::string& text);
    int InsertString(int id, int index, const std::string& text);
    int GetCount(int id) const;
    int GetCurSel(int id) const;                       // -1 when nothing is selected
    void SetCurSel(int id, int index);                 // -1 clears the selection
    std::string GetItemText(int id, int index) const;  // "" for an index without entry
    // The tooltip of one entry of a combo or list box.
    void SetItemToolTip(int id, int index, const std::string& text);
    std::string GetItemToolTip(int id, int index) const;

    // Edit controls: replace the whole text, append at the end, or insert at the caret in place
    // of the selection (where the operator may have clicked; the caret then follows the text).
    void ReplaceEditText(int id, const std::string& text);
    void AppendEditText(int id, const std::string& text);
    void InsertEditText(int id, const std::string& text);

    // Progress bars.
    void SetProgressRange(int id, int low, int high);
    void SetProgressPos(int id, int pos);
    int GetProgressPos(int id) const;

    // How this window grows the programs' pixel figures, which are 96-DPI figures of the
    // template's layout: lamp rectangles, background bitmaps and font heights are taken as such
    // and scaled here; a place given to MoveWindow or read from ControlRect, and a display list,
    // are in the window's pixels, and LayoutScale converts between the two.
    PixelScale LayoutScale() const;

    // Lamps, kept by slot and painted again on every repaint; rectangles in 96-DPI figures.
    void SetLamp(int slot, const Lamp& lamp);
    const Lamp* GetLamp(int slot) const;
    // A drawing shown on placeholder control `id` in place of the one shown before, kept and
    // painted again on every repaint (platform/display_list.h says how). Another kind of control,
    // or an unknown id, shows nothing and keeps nothing.
    void SetDisplayList(int id, DisplayList list);
    const DisplayList* GetDisplayList(int id) const;  // null when none is shown
    // A bitmap drawn for 96 DPI, painted at a 96-DPI position on every repaint.
    void SetBackgroundImage(const std::string& resourcePath, int x, int y);
    // The window's icon, from a resource (":/...") or file path.
    void SetIcon(const std::string& resourcePath);

    // Timers of this window, delivered to OnTimer.
    void SetTimer(int id, int periodMs);
    void KillTimer(int id);
    bool IsTimerRunning(int id) const;
    // A switch for timer `id`, for a helper that decides when it runs: true starts it (again)
    // with `periodMs`, false stops it. Valid as long as this window.
    std::function<void(bool on)> TimerSwitch(int id, int periodMs);

    // Runs `task` on the UI thread soon; callable from any thread.
    void Post(std::function<void()> task);

    // Wait cursor over this window while `busy`.
    void SetWaitCursor(bool busy);

    // Runs the window as the application's modal main window until Close.
    int RunModal();

    // Native handle for the window layer's own use (a QWidget* on Qt, an HWND on Win32).
    void* NativeHandle() const;

  protected:
    virtual void OnCommand(int /*id*/) {}
    virtual void OnSelectionChange(int /*id*/) {}
    virtual void OnTimer(int /*id*/) {}
    virtual void OnCloseRequest() { Close(); }

  private:
    friend class DialogEvents;
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace orv
