// What every modal window holds, wired together: the widgets built from its description in
// its dialog, the host its procedures see, the procedures and the events forwarded to them.
#pragma once

#include <utility>

#include "windows/qt/dialog_host.h"
#include "windows/qt/form_dialog.h"
#include "windows/qt/form_events.h"
#include "windows/qt/form_widgets.h"

namespace obrisk {

// `Host` is QtDialogHost or one made from it for `Id`; `Procedures` takes the host first.
template <class Id, class Host, class Procedures>
class ModalForm {
  public:
    // Built in `window` from `form`, with the procedures made over the host and `procedureArgs`;
    // opened by the window once it has added what is its own.
    template <class... Args>
    ModalForm(FormDialog& window, const forms::FormDescription<Id>& form, ShowMessage showMessage,
              AskYesNo askYesNo, Args&&... procedureArgs)
        : window_(window),
          widgets_(form, &window),
          host_(widgets_, &window, std::move(showMessage), std::move(askYesNo),
                [this] { unload(); }),
          procedures_(host_, std::forward<Args>(procedureArgs)...),
          events_(
              widgets_, [this](Id id, forms::Event event) { procedures_.raise(id, event); },
              [&window](const QWidget* w) {
                  return w && w->window() == &window ? forms::FocusWent::OtherControl
                                                     : forms::FocusWent::OtherProgram;
              }) {
        window.setCancelButton(widgets_.cancelButton());
    }
    ~ModalForm() { events_.stop(); }
    ModalForm(const ModalForm&) = delete;
    ModalForm& operator=(const ModalForm&) = delete;

    void open() { procedures_.open(); }

    const FormWidgets<Id>& widgets() const { return widgets_; }

  private:
    // The host's close: nothing more reaches the procedures.
    void unload() {
        events_.stop();
        window_.close();
    }

    FormDialog& window_;
    FormWidgets<Id> widgets_;
    Host host_;
    Procedures procedures_;
    FormEvents<Id> events_;  // last, so the first to go
};

}  // namespace obrisk
