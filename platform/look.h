#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

namespace dashboard {

/// A colour as the host and the charts pass it: 0x00BBGGRR.
using Color = quint32;

constexpr Color RGB(int red, int green, int blue) {
    return Color(red) | Color(green) << 8 | Color(blue) << 16;
}

constexpr QColor to_qcolor(Color color) {
    return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

/// Sheets, dialogs and templates are laid out in units: 32 across are 7 pixels, 4 down are 1.
constexpr int pixels_across(int units) {
    return (units * 7 + 16) / 32;
}

constexpr int pixels_down(int units) {
    return (units + 2) / 4;
}

constexpr QSize to_pixels(QSize units) {
    return {pixels_across(units.width()), pixels_down(units.height())};
}

/// A rectangle in layout units.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr QRect pixels() const {
        return {pixels_across(x), pixels_down(y), pixels_across(width), pixels_down(height)};
    }
};

/// A font by its design name and size. Layouts are in pixels, so a point is 4/3 pixel on every screen; where the
/// family is not installed, or lacks Chinese, an installed one steps in.
QFont design_font(const QString& family, int points, QFont::Weight weight = QFont::Normal);

} // namespace dashboard
