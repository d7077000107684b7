// The launcher's message boxes: one OK button, or Yes and No for a question; no icon and the
// application title, blocking every window until dismissed.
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

// How a window asks the user: true for Yes. Tests put an answerer in its place.
using AskYesNo = std::function<bool(QWidget* owner, const QString& text)>;

// No is the default, and Escape or the close button answer it.
bool askYesNoBox(QWidget* owner, const QString& text);

inline QString toQt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace obrisk
