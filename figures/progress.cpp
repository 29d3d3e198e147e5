/*
 * Turns done and total quantities into a percentage, and a percentage into coloured cell text.
 */
#include "figures/progress.h"

namespace dashboard {

int progress(Decimal done, Decimal quantity) {
    if (quantity <= 0 || done <= 0) return 0;
    if (done >= quantity) return 99;
    // 199 of 200 rounds up to 100, hence the cap.
    return std::min(int((done / quantity * 100).ceiling().to_int64()), 99);
}

QString progress_cell(int percent) {
    if (percent <= 0) return {};
    const char* color = percent <= 30 ? "#FF5021" : percent <= 60 ? "#0A93E7" : "#0AD71E";
    return QString("progress{%1:%2:RGB(255,255,255)}").arg(percent).arg(color);
}

} // namespace dashboard
