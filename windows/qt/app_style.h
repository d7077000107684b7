// The look every window of the launcher shares (one style, one compact sans font at 8 points),
// and what screen readers are told about its controls.
#pragma once

class QApplication;

namespace obrisk {

void setUpApplication(QApplication& app);

}  // namespace obrisk
