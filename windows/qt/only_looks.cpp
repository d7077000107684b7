#include "windows/qt/only_looks.h"

namespace obrisk {

bool OnlyLooks(QEvent::Type type) {
    switch (type) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::ActivationChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::ZOrderChange:
        case QEvent::WinIdChange:
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::DynamicPropertyChange:
        case QEvent::ParentChange:
        case QEvent::ParentAboutToChange:
        case QEvent::WindowStateChange:
        case QEvent::ScreenChangeInternal:
        case QEvent::Expose:
            return true;
        default:
            return false;
    }
}

}  // namespace obrisk
