// A form's controls as its procedures see them, addressed by the form's own ids, kept in a
// native window.
#pragma once

#include <string>
#include <string_view>

#include "windows/forms/form_host.h"
#include "windows/win32/native_form.h"

namespace obrisk::win32 {

template <class Id, class Host>
class NativeControls : public Host {
  public:
    explicit NativeControls(NativeForm& form) : form_(form) {}

    std::string text(Id id) const override { return form_.text(n(id)); }
    CheckValue checkValue(Id id) const override { return form_.checkValue(n(id)); }
    void setText(Id id, std::string_view text) override { form_.setText(n(id), text); }
    void setVisible(Id id, bool visible) override { form_.setVisible(n(id), visible); }
    void setEnabled(Id id, bool enabled) override { form_.setEnabled(n(id), enabled); }
    void appendItem(Id id, std::string_view item) override { form_.appendItem(n(id), item); }
    void setFocus(Id id) override { form_.setFocus(n(id)); }
    void showMessage(std::string_view text) override { form_.showMessage(text); }
    void showMessageLater(std::string text) override { form_.showMessageLater(std::move(text)); }

  private:
    static int n(Id id) { return static_cast<int>(id); }
    NativeForm& form_;
};

}  // namespace obrisk::win32
