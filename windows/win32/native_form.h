// One top-level window built from a form's description with the system's own controls: it
// places them at its DPI, keeps dialog-style keys and focus, names them to screen readers and
// turns the controls' notifications into the events the description lists.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/forms/form_description.h"
#include "windows/win32/accessible_annotations.h"
#include "windows/win32/dialog_font.h"
#include "windows/win32/message_box.h"

namespace obrisk::win32 {

// Control and menu identifiers start here, clear of IDOK and IDCANCEL, which dialog-style
// keyboard handling sends for Enter and Escape.
inline constexpr int kFirstControlId = 100;
inline constexpr UINT kShowLater = WM_APP + 1;

// Made for the ids of every form, in native_form.cpp, native_form_messages.cpp and, for what only
// the modal windows use, native_form_dialog.cpp.
template <class Id>
class NativeForm {
  public:
    using Control = forms::ControlDescription<Id>;

    struct Hooks {
        std::function<void(Id id, forms::Event event)> raise;
        MessageFunction message;
        QuestionFunction question = systemQuestionBox;
        // Whether a window is, or lies within, the launcher's other form: the focus going there
        // is a LostFocus too.
        std::function<bool(HWND)> inOtherForm = [](HWND) { return false; };
        // Just before the window is destroyed by close(): a modal window's owner enabled again
        // here takes the focus back.
        std::function<void()> closing = [] {};
        std::function<void()> destroyed = [] {};
        // The player closes the window (its close button, Alt+F4), before it goes.
        std::function<void()> closeAsked = [] {};
        // The session is ending: the process may be ended as soon as this returns.
        std::function<void()> sessionEnding = [] {};
    };

    // `form` and `annotations` outlive the form.
    NativeForm(const forms::FormDescription<Id>& form, AccessibleAnnotations& annotations,
               Hooks hooks);
    ~NativeForm();
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    // Makes the window and its controls in their initial state, hidden; a dialog's frame is
    // owned by `owner`.
    void create(HWND owner = nullptr);
    void show();
    void close();

    bool open() const { return window_ != nullptr; }
    HWND window() const { return window_; }
    HWND control(Id id) const;
    int dpi() const { return dpi_; }
    const DialogFont& font() const { return *font_; }
    // Whether `w` is this window or lies within it.
    bool holds(HWND w) const;

    std::string text(Id id) const;
    CheckValue checkValue(Id id) const;
    void setText(Id id, std::string_view text);
    void setCheckValue(Id id, CheckValue value);
    void setVisible(Id id, bool visible);
    void setEnabled(Id id, bool enabled);
    void appendItem(Id id, std::string_view item);
    void setFocus(Id id);
    void showMessage(std::string_view text);
    void showMessageLater(std::string text);
    bool askYesNo(std::string_view text);
    // A list box's items and selection.
    void clearItems(Id id);
    std::optional<int> selectedItem(Id id) const;
    void setSelectedItem(Id id, std::optional<int> item);

  private:
    struct Native {
        HWND handle = nullptr;
        HWND focusTarget = nullptr;        // the combo box's text field; else the control itself
        WNDPROC original = nullptr;        // the control's own procedure
        WNDPROC originalTarget = nullptr;  // the text field's, for a combo box
        unsigned pressed = 0;              // mouse buttons pressed on the control
        int position = -1;        // a combo box's list item its text stands on, for the arrows
        int widest = 0;           // a combo box's widest item, in pixels of the font,
        int measured = 0;         // of its first `measured` items
        bool redrawHeld = false;  // a list's repaints, until the window shows
        // A long text of which the text field holds only the beginning it shows, until the
        // field is used: as given, and as text() gives it back.
        std::wstring held;
        std::string heldText;

        LRESULT callOriginal(HWND w, UINT message, WPARAM wParam, LPARAM lParam) const {
            return ::CallWindowProcW(w == handle ? original : originalTarget, w, message, wParam,
                                     lParam);
        }
    };

    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK controlProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleControl(const Control& control, HWND hwnd, UINT message, WPARAM wParam,
                          LPARAM lParam);

    const Control& description(Id id) const { return forms::describedControl(form_, id); }
    // A menu entry's identifier in the window's menu, as its WM_COMMAND carries it.
    static UINT menuItem(Id id) {
        return static_cast<UINT>(kFirstControlId + static_cast<int>(id));
    }
    Native& native(Id id) { return natives_[static_cast<std::size_t>(id)]; }
    void createControl(const Control& control);
    void annotate(const Control& control);
    HMENU createMenu() const;
    // Each control's font and place (a list's width waits for its drop); the window's size.
    void layOut(int dpi);
    void placeControl(const Control& control, HWND h);
    void fitDroppedList(Native& n);
    // How much of `w` the text field needs to look as it would with the whole; all of it
    // unless the text is long and plain enough for its beginning to stand for it.
    std::size_t shownLength(const Control& control, HWND field, const std::wstring& w) const;
    // The whole held text into the field, which is about to be used.
    void fillIn(Native& n, HWND field);
    // A combo box's height beyond its field's: its open list.
    int droppedExtra() const;
    void fitFrame();
    SIZE outerSize() const;
    void command(WPARAM wParam, LPARAM lParam);
    // A combo box's item `at` taken as a pick: into its text field, then its Click.
    void picked(const Control& control, LRESULT at);
    void drawItem(const DRAWITEMSTRUCT& item);
    // Whether Enter would click this button now: the focused one, else the default button.
    bool entersOn(const Control& button) const;
    // The identifier DM_GETDEFID answers with, 0 for none.
    int enterTarget() const;
    void paintLines();
    void raise(const Control& control, forms::Event event) {
        if ((control.events & event) && hooks_.raise) hooks_.raise(control.id, event);
    }
    const Control* describedControl(HWND w) const;
    RECT pixelsOf(const forms::TwipsRect& at) const;

    const forms::FormDescription<Id>& form_;
    AccessibleAnnotations& annotations_;
    Hooks hooks_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    std::unique_ptr<DialogFont> font_;
    std::vector<Native> natives_;  // by id
    SIZE target_{};                // the outer size the layout asks for
    HWND focus_ = nullptr;         // the control to have the focus when the window is active
    bool settingText_ = false;
    bool closing_ = false;
    std::deque<std::string> later_;
};

}  // namespace obrisk::win32
