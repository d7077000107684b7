// The controls of a window built from its description, as its event procedures see them: texts,
// check values, visibility, lists, the focus and the window's message boxes.
#pragma once

#include <QPointer>
#include <QString>
#include <map>
#include <string>
#include <string_view>

#include "windows/forms/form_host.h"
#include "windows/qt/form_widgets.h"
#include "windows/qt/message_box.h"

namespace obrisk {

// `Base` is the host interface of the window: forms::Form1Host, forms::Form2Host, or one that
// QtDialogHost completes.
template <class Id, class Base>
class QtFormHost : public Base {
  public:
    QtFormHost(const FormWidgets<Id>& widgets, QWidget* window, ShowMessage showMessage)
        : widgets_(widgets), window_(window), showMessage_(std::move(showMessage)) {}

    std::string text(Id id) const override;
    bool holdsExactly(Id id, std::string_view given) const override;
    CheckValue checkValue(Id id) const override;
    void setText(Id id, std::string_view text) override;
    void setCheckValue(Id id, CheckValue value) override;
    void setVisible(Id id, bool visible) override;
    void setEnabled(Id id, bool enabled) override;
    void appendItem(Id id, std::string_view item) override;
    void setFocus(Id id) override;
    void showMessage(std::string_view text) override;
    void showMessageLater(std::string text) override;

  protected:
    const FormWidgets<Id>& widgets() const { return widgets_; }

  private:
    const FormWidgets<Id>& widgets_;
    QWidget* window_;
    ShowMessage showMessage_;
    // A long text read from a control, kept while the control holds that very text, so that a
    // stored directory of 300,000 characters read from its boxes again is converted once.
    struct Read {
        QString shown;
        std::string text;
    };
    mutable std::map<Id, Read> read_;
};

extern template class QtFormHost<forms::Form1Control, forms::Form1Host>;
extern template class QtFormHost<forms::Form2Control, forms::Form2Host>;
extern template class QtFormHost<forms::SaveSetupControl, forms::SaveSetupHost>;
extern template class QtFormHost<forms::SetupsControl, forms::SetupsHost>;
extern template class QtFormHost<forms::InstalledMapsControl, forms::InstalledMapsHost>;
extern template class QtFormHost<forms::FindControl, forms::FindHost>;

}  // namespace obrisk
