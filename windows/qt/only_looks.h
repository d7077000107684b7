// The events that only draw a control or tell it where it is, which a box holding back part of
// its text may take as it is: every other event may use the whole text.
#pragma once

#include <QEvent>

namespace obrisk {

bool OnlyLooks(QEvent::Type type);

}  // namespace obrisk
