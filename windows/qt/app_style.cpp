#include "windows/qt/app_style.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QProxyStyle>

#include "windows/qt/accessibility.h"
#include "windows/qt/option_combo_box.h"

namespace obrisk {

namespace {

// The desktop's own style, made once for every window, with two changes:
// - the option boxes get the classic drop-down's narrow parts, a two-pixel frame and an arrow
//   button narrower than a scroll bar, so that a box of the classic size shows as much of its
//   text as the classic one (two digits in the limit boxes) where the desktop's wide button
//   would leave one;
// - the menu bar's overflow button has no icon: the menu bar is made with it although it
//   always fits, and reading the icon's file loads every image-format plugin there is.
class LauncherStyle final : public QProxyStyle {
  public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox || !qobject_cast<const OptionComboBox*>(widget)) {
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        constexpr int kFrame = 2;
        constexpr int kArrow = 13;
        const QRect r = option->rect.adjusted(kFrame, kFrame, -kFrame, -kFrame);
        switch (part) {
            case SC_ComboBoxArrow:
                return QRect(r.right() - kArrow + 1, r.top(), kArrow, r.height());
            case SC_ComboBoxEditField:
                return QRect(r.left(), r.top(), r.width() - kArrow, r.height());
            default:
                return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton) return {};
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

void setUpApplication(QApplication&) {
    QApplication::setStyle(new LauncherStyle);  // the application owns its style
    // The menus stay in the window, whose fixed layout has room for them, as the Windows
    // edition's do; asking the session bus for a desktop-wide menu bar cost a round trip at
    // each start.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setApplicationName("Obrisk2");
    QApplication::setDesktopFileName(OBRISK_APP_ID);
    installAccessibleInterfaces();
#ifdef Q_OS_WIN
    QApplication::setFont(QFont("MS Sans Serif", 8));
#else
    QApplication::setFont(QFont("Liberation Sans", 8));
#endif
}

}  // namespace obrisk
