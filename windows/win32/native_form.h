// One top-level window built from a form's description with the system's own controls: it
// places them at its DPI, keeps dialog-style keys and focus, and turns the controls'
// notifications into the events the description lists.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "windows/win32/dialog_font.h"
#include "windows/win32/form_rows.h"
#include "windows/win32/message_box.h"

namespace obrisk::win32 {

// Control and menu identifiers start here, clear of IDOK and IDCANCEL, which dialog-style
// keyboard handling sends for Enter and Escape.
inline constexpr int kFirstControlId = 100;

class NativeForm {
  public:
    struct Hooks {
        std::function<void(int id, forms::Event event)> raise;
        MessageFunction message;
        // Whether a window is, or lies within, the launcher's other form: the focus going there
        // is a LostFocus too.
        std::function<bool(HWND)> inOtherForm = [](HWND) { return false; };
        std::function<void()> destroyed = [] {};
    };

    NativeForm(FormRows rows, Hooks hooks);
    ~NativeForm();
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    // Makes the window and its controls in their initial state, hidden.
    void create();
    void show();
    void close();

    bool open() const { return window_ != nullptr; }
    HWND window() const { return window_; }
    HWND control(int id) const;
    int dpi() const { return dpi_; }
    const DialogFont& font() const { return *font_; }
    // Whether `w` is this window or lies within it.
    bool holds(HWND w) const;

    std::string text(int id) const;
    CheckValue checkValue(int id) const;
    void setText(int id, std::string_view text);
    void setVisible(int id, bool visible);
    void setEnabled(int id, bool enabled);
    void appendItem(int id, std::string_view item);
    void setFocus(int id);
    void showMessage(std::string_view text);
    void showMessageLater(std::string text);

    // For the message loop: true when the key went to dialog-style handling.
    static bool dialogMessage(MSG& msg);

  private:
    struct Native {
        HWND handle = nullptr;
        HWND focusTarget = nullptr;  // the combo box's text field; else the control itself
        WNDPROC original = nullptr;
        WNDPROC originalTarget = nullptr;
        unsigned pressed = 0;  // mouse buttons pressed on the control
        int position = -1;     // a combo box's list item its text stands on, for the arrows
    };

    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK controlProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleControl(const ControlRow& row, Native& n, HWND hwnd, UINT message, WPARAM wParam,
                          LPARAM lParam);

    void createControl(const ControlRow& row);
    HMENU createMenu() const;
    void layOut(int dpi);
    SIZE outerSize() const;
    void command(WPARAM wParam, LPARAM lParam);
    // A combo box's item `at` taken as a pick: into its text field, then its Click.
    void picked(const ControlRow& row, Native& n, LRESULT at);
    // The first item of a combo box equal to its text, letter case and all; -1 for none.
    static int itemOf(HWND combo, const std::wstring& text);
    static std::wstring itemText(HWND combo, LRESULT index);
    // Widens a combo box's list to its widest item.
    void fitDroppedWidth(HWND combo) const;
    void drawItem(const DRAWITEMSTRUCT& item);
    void paintLines();
    void raise(const ControlRow& row, forms::Event event);
    const ControlRow* rowOf(HWND w) const;
    RECT pixelsOf(const forms::TwipsRect& at) const;

    FormRows rows_;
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
