#include "launch/dmflags.h"

namespace obrisk {

PerFlagValues flags(const DmflagsBoxes& boxes) {
    PerFlagValues perFlag{};
    for (std::size_t i = 0; i < DmflagsTable.size(); ++i) {
        const auto box = boxes.find(DmflagsTable[i].controlIndex);
        const bool set = box != boxes.end() && isSet(box->second);
        perFlag[i] = set ? DmflagsTable[i].value : 0.0;
    }
    return perFlag;
}

double DmflagsTotal(const PerFlagValues& perFlag) {
    double total = perFlag[0];
    for (std::size_t i = 1; i < perFlag.size(); ++i) total += perFlag[i];
    return total;
}

std::string TotalText(double total) {
    // The total is a whole number from 0 to 983039, so this is exact.
    return std::to_string(static_cast<long long>(total));
}

}  // namespace obrisk
