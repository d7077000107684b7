// A modal window's controls as its procedures see them, the question box and its closing, and
// the showing of it modal over its owner.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "windows/forms/form_host.h"
#include "windows/win32/message_loop.h"
#include "windows/win32/native_controls.h"

namespace obrisk::win32 {

// What a modal window takes from the window that opens it.
struct DialogLinks {
    HWND owner = nullptr;
    MessageFunction message = systemMessageBox;
    QuestionFunction question = systemQuestionBox;
};

template <class Id, class Host>
class NativeDialogControls : public NativeControls<Id, Host> {
  public:
    explicit NativeDialogControls(NativeForm<Id>& form)
        : NativeControls<Id, Host>(form), dialog_(form) {}

    bool askYesNo(std::string_view text) override { return dialog_.askYesNo(text); }
    void close() override { dialog_.close(); }

  protected:
    NativeForm<Id>& dialog_;
};

// A modal window's list box: its selection. `Host` is a host interface with a list box.
template <class Id, class Host>
class NativeListDialogControls : public NativeDialogControls<Id, Host> {
  public:
    using NativeDialogControls<Id, Host>::NativeDialogControls;

    std::optional<int> selectedItem(Id id) const override { return this->dialog_.selectedItem(id); }
    void setSelectedItem(Id id, std::optional<int> item) override {
        this->dialog_.setSelectedItem(id, item);
    }
};

// A list box filled an item at a time, and emptied.
template <class Id, class Host>
class NativeItemListDialogControls final : public NativeListDialogControls<Id, Host> {
  public:
    using NativeListDialogControls<Id, Host>::NativeListDialogControls;

    void clearItems(Id id) override { this->dialog_.clearItems(id); }
};

// The hooks of a modal window's form: its owner enabled again before the window goes, so that
// the system gives the owner the activation and the focus back.
template <class Id>
typename NativeForm<Id>::Hooks dialogHooks(const DialogLinks& links,
                                           std::function<void(Id, forms::Event)> raise) {
    return {.raise = std::move(raise),
            .message = links.message,
            .question = links.question,
            .closing = [owner = links.owner] { ::EnableWindow(owner, TRUE); }};
}

// Shows the form, made, modal over its owner; returns once it is closed.
template <class Id>
void showModal(NativeForm<Id>& form, HWND owner) {
    if (!form.open()) return;
    ::EnableWindow(owner, FALSE);
    form.show();
    runModalLoop([&form] { return form.open(); });
    form.close();  // when a quit message ended the loop
    ::EnableWindow(owner, TRUE);
}

}  // namespace obrisk::win32
