#include "host/resize_service.h"

#include <QWidgetItem>

#include <algorithm>

namespace dashboard {
namespace {

/// A control along one axis, in the terms of its registration.
struct Span {
    int start, length; ///< At the design size.
    int move, scale;   ///< Percentages of the sheet's change.
    int least_length;
};

/// The smallest whole number not below numerator / denominator, for a positive denominator.
int at_least(int numerator, int denominator) {
    return numerator / denominator + (numerator % denominator > 0 ? 1 : 0);
}

/// The largest shrinking of the sheet along the axis, as a change of zero or less, that keeps the span at its least
/// length and between the sheet's edges.
int smallest_change(const Span& span, int design) {
    int change = -design;
    if (span.scale > 0) change = std::max(change, at_least((span.least_length - span.length) * 100, span.scale));
    if (span.move > 0) change = std::max(change, at_least(-span.start * 100, span.move));
    // What follows the sheet's far edge by less than its full change comes closer to it as the sheet shrinks.
    if (const int lag = 100 - span.move - span.scale; lag > 0)
        change = std::max(change, at_least((span.start + span.length - design) * 100, lag));
    return std::min(change, 0);
}

} // namespace

void pfc_n_cst_resize::of_register(QWidget* control, int move_x, int move_y, int scale_width, int scale_height) {
    controls_.push_back({control, control->geometry(), move_x, move_y, scale_width, scale_height});
}

void pfc_n_cst_resize::resize(QSize size) const {
    const QSize change = size - design_size_;
    for (const Registered& r : controls_) {
        if (!r.control) continue;
        r.control->setGeometry(r.design.x() + change.width() * r.move_x / 100,
                               r.design.y() + change.height() * r.move_y / 100,
                               r.design.width() + change.width() * r.scale_width / 100,
                               r.design.height() + change.height() * r.scale_height / 100);
    }
}

QSize pfc_n_cst_resize::smallest_size(const QWidget& sheet) const {
    QSize change(-design_size_.width(), -design_size_.height());
    const auto keep_whole = [&](const Registered& r, QSize least) {
        const Span across{r.design.x(), r.design.width(), r.move_x, r.scale_width, least.width()};
        const Span down{r.design.y(), r.design.height(), r.move_y, r.scale_height, least.height()};
        change = change.expandedTo(
            {smallest_change(across, design_size_.width()), smallest_change(down, design_size_.height())});
    };
    for (QWidget* child : sheet.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden()) continue;
        const auto registered =
            std::ranges::find(controls_, child, [](const Registered& r) { return r.control.data(); });
        if (registered != controls_.end())
            keep_whole(*registered, QWidgetItem(child).minimumSize());
        else
            keep_whole({child, child->geometry(), 0, 0, 0, 0}, child->size());
    }
    return design_size_ + change;
}

} // namespace dashboard
