// What every modal window holds, wired together: its native form built from its description,
// the controls its procedures see and the procedures, shown modal over the window that opens it.
#pragma once

#include <utility>

#include "windows/win32/dialog_controls.h"

namespace obrisk::win32 {

// `Controls` is NativeDialogControls or one made from it for `Id`; `Procedures` takes the
// controls first.
template <class Id, class Controls, class Procedures>
class ModalWindow {
  public:
    // `description` and `annotations` outlive the window; the procedures are made over the
    // controls and `procedureArgs`.
    template <class... Args>
    ModalWindow(const forms::FormDescription<Id>& description, AccessibleAnnotations& annotations,
                const DialogLinks& links, Args&&... procedureArgs)
        : owner_(links.owner),
          form_(description, annotations,
                dialogHooks<Id>(
                    links, [this](Id id, forms::Event event) { procedures_.raise(id, event); })),
          controls_(form_),
          procedures_(controls_, std::forward<Args>(procedureArgs)...) {}
    ModalWindow(const ModalWindow&) = delete;
    ModalWindow& operator=(const ModalWindow&) = delete;

    // Made, loaded by its procedures and shown modal, the focus where they put it; returns once
    // it is closed.
    void run() {
        form_.create(owner_);
        procedures_.open();
        showModal(form_, owner_);
    }

    NativeForm<Id>& form() { return form_; }

  private:
    HWND owner_;
    NativeForm<Id> form_;
    Controls controls_;
    Procedures procedures_;
};

}  // namespace obrisk::win32
