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
    explicit NativeControls(NativeForm<Id>& form) : form_(form) {}

    std::string text(Id id) const override { return form_.text(id); }
    CheckValue checkValue(Id id) const override { return form_.checkValue(id); }
    void setText(Id id, std::string_view text) override { form_.setText(id, text); }
    void setCheckValue(Id id, CheckValue value) override { form_.setCheckValue(id, value); }
    void setVisible(Id id, bool visible) override { form_.setVisible(id, visible); }
    void setEnabled(Id id, bool enabled) override { form_.setEnabled(id, enabled); }
    void appendItem(Id id, std::string_view item) override { form_.appendItem(id, item); }
    void setFocus(Id id) override { form_.setFocus(id); }
    void showMessage(std::string_view text) override { form_.showMessage(text); }
    void showMessageLater(std::string text) override { form_.showMessageLater(std::move(text)); }

  private:
    NativeForm<Id>& form_;
};

}  // namespace obrisk::win32
