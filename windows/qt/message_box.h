// The launcher's one kind of message: a box with one OK button, no icon and the application
// title, blocking every window until it is dismissed.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

#include "windows/forms/form_description.h"

namespace obrisk {

inline const QString kApplicationTitle = QString::fromUtf8(
    forms::kApplicationTitle.data(), static_cast<qsizetype>(forms::kApplicationTitle.size()));

// How a window tells the user something; tests put a recorder in its place.
using ShowMessage = std::function<void(QWidget* owner, const QString& text)>;

void showMessageBox(QWidget* owner, const QString& text);

inline QString toQt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace obrisk
