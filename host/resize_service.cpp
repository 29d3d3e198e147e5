#include "host/resize_service.h"

namespace dashboard {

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

} // namespace dashboard
