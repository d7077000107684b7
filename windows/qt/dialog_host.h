// The controls of a modal window, as its event procedures see them: those of any window, its
// Yes/No questions and its closing.
#pragma once

#include <functional>
#include <string_view>

#include "windows/qt/message_box.h"
#include "windows/qt/qt_form_host.h"

namespace obrisk {

// `Base` is forms::DialogControls<Id> or an interface made from it.
template <class Id, class Base>
class QtDialogHost : public QtFormHost<Id, Base> {
  public:
    QtDialogHost(const FormWidgets<Id>& widgets, QWidget* window, ShowMessage showMessage,
                 AskYesNo askYesNo, std::function<void()> close)
        : QtFormHost<Id, Base>(widgets, window, std::move(showMessage)),
          window_(window),
          askYesNo_(std::move(askYesNo)),
          close_(std::move(close)) {}

    bool askYesNo(std::string_view text) override { return askYesNo_(window_, toQt(text)); }
    void close() override { close_(); }

  private:
    QWidget* window_;
    AskYesNo askYesNo_;
    std::function<void()> close_;
};

}  // namespace obrisk
