// What the modal windows bring to the native form: a Yes/No question, a list box, and a default
// button for Enter.
#include "windows/win32/native_form.h"

#include "platform/windows_text.h"
#include "windows/forms/enter_rule.h"
#include "windows/forms/find_description.h"
#include "windows/forms/form1_description.h"
#include "windows/forms/form2_description.h"
#include "windows/forms/installed_maps_description.h"
#include "windows/forms/save_setup_description.h"
#include "windows/forms/setups_description.h"

namespace obrisk::win32 {

template <class Id>
bool NativeForm<Id>::askYesNo(std::string_view text) {
    if (!window_) return false;
    // The focus comes back where it was, as after a message box.
    HWND before = ::GetFocus();
    if (!holds(before)) before = focus_;
    const bool yes = hooks_.question(window_, wide(text), wide(forms::kApplicationTitle));
    if (window_ && before && ::IsWindow(before) && ::GetActiveWindow() == window_) {
        ::SetFocus(before);
    }
    return yes;
}

template <class Id>
void NativeForm<Id>::clearItems(Id id) {
    HWND h = control(id);
    if (!h) return;
    ::SendMessageW(h, LB_RESETCONTENT, 0, 0);
    if (description(id).horizontalScroll) ::SendMessageW(h, LB_SETHORIZONTALEXTENT, 0, 0);
}

template <class Id>
std::optional<int> NativeForm<Id>::selectedItem(Id id) const {
    HWND h = control(id);
    const LRESULT at = h ? ::SendMessageW(h, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (at == LB_ERR) return std::nullopt;
    return static_cast<int>(at);
}

template <class Id>
void NativeForm<Id>::setSelectedItem(Id id, std::optional<int> item) {
    // LB_SETCURSEL scrolls the item into view and notifies nothing, so no Click.
    if (HWND h = control(id)) {
        ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(item.value_or(-1)), 0);
    }
}

template <class Id>
bool NativeForm<Id>::entersOn(const Control& button) const {
    const Control* focused = describedControl(::GetFocus());
    if (focused && forms::EnterIn(focused->kind) == forms::EnterDoes::Click) {
        return focused == &button;
    }
    return button.defaultButton;
}

template <class Id>
int NativeForm<Id>::enterTarget() const {
    // The focused button takes Enter itself, through IDOK.
    const Control* focused = describedControl(::GetFocus());
    if (focused && forms::EnterIn(focused->kind) == forms::EnterDoes::Click) return 0;
    for (const Control& s : form_.controls) {
        if (s.defaultButton) return kFirstControlId + static_cast<int>(s.id);
    }
    return 0;
}

template bool NativeForm<forms::Form1Control>::askYesNo(std::string_view);
template bool NativeForm<forms::SaveSetupControl>::askYesNo(std::string_view);
template bool NativeForm<forms::SetupsControl>::askYesNo(std::string_view);
template void NativeForm<forms::SetupsControl>::clearItems(forms::SetupsControl);
template std::optional<int> NativeForm<forms::SetupsControl>::selectedItem(
    forms::SetupsControl) const;
template void NativeForm<forms::SetupsControl>::setSelectedItem(forms::SetupsControl,
                                                                std::optional<int>);
template bool NativeForm<forms::InstalledMapsControl>::askYesNo(std::string_view);
template void NativeForm<forms::InstalledMapsControl>::clearItems(forms::InstalledMapsControl);
template std::optional<int> NativeForm<forms::InstalledMapsControl>::selectedItem(
    forms::InstalledMapsControl) const;
template void NativeForm<forms::InstalledMapsControl>::setSelectedItem(forms::InstalledMapsControl,
                                                                       std::optional<int>);
template bool NativeForm<forms::FindControl>::askYesNo(std::string_view);
template void NativeForm<forms::FindControl>::clearItems(forms::FindControl);
template std::optional<int> NativeForm<forms::FindControl>::selectedItem(forms::FindControl) const;
template void NativeForm<forms::FindControl>::setSelectedItem(forms::FindControl,
                                                              std::optional<int>);

template bool NativeForm<forms::Form1Control>::entersOn(const Control&) const;
template bool NativeForm<forms::Form2Control>::entersOn(const Control&) const;
template bool NativeForm<forms::SaveSetupControl>::entersOn(const Control&) const;
template bool NativeForm<forms::SetupsControl>::entersOn(const Control&) const;
template bool NativeForm<forms::InstalledMapsControl>::entersOn(const Control&) const;
template bool NativeForm<forms::FindControl>::entersOn(const Control&) const;
template int NativeForm<forms::Form1Control>::enterTarget() const;
template int NativeForm<forms::Form2Control>::enterTarget() const;
template int NativeForm<forms::SaveSetupControl>::enterTarget() const;
template int NativeForm<forms::SetupsControl>::enterTarget() const;
template int NativeForm<forms::InstalledMapsControl>::enterTarget() const;
template int NativeForm<forms::FindControl>::enterTarget() const;

}  // namespace obrisk::win32
