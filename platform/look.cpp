/*
 * Turns a design font into one that Qt can show.
 */
#include "platform/look.h"

#include <algorithm>

namespace dashboard {

QFont design_font(const QString& family, int points, QFont::Weight weight) {
    QFont font;
    font.setFamilies({family, "Liberation Sans", "WenQuanYi Micro Hei", "Noto Sans CJK SC"});
    // 10 points become 13 pixels; Qt accepts no size below 1.
    font.setPixelSize(std::max(1, qRound(points * 4 / 3.0)));
    font.setWeight(weight);
    return font;
}

} // namespace dashboard
