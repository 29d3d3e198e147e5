#include "host/window_ancestor.h"

#include "host/controls.h"

namespace dashboard {

w_windows_ancestor::w_windows_ancestor(Host& host, const QString& title, QSize design_size, QWidget* parent)
    : QDialog(parent), host(host) {
    constexpr QSize frame{8, 96};
    setWindowTitle(title);
    setFont(design_font("宋体", 9));
    setFixedSize(to_pixels(design_size - frame));
}

QString w_windows_ancestor::respond() {
    answer_.clear();
    ue_color_change(host.theme_background());
    ue_open();
    exec();
    return answer_;
}

void w_windows_ancestor::ue_color_change(Color al_new_bck_color) {
    // Texts, boxes and radio buttons are transparent, and so take the colour with the window.
    set_background(*this, al_new_bck_color);
}

void w_windows_ancestor::close_with(const QString& answer) {
    answer_ = answer;
    accept();
}

void w_windows_ancestor::place(QWidget& control, Box box) {
    QRect place = box.pixels();
    // A box without a height leaves it to the control; a label's box hugs a smaller font than this machine may have.
    if (box.height == 0) {
        place.setHeight(control.sizeHint().height());
    } else if (const int lack = control.fontMetrics().height() + 2 - place.height(); lack > 0) {
        place.adjust(0, -lack / 2, 0, lack - lack / 2);
    }
    control.setGeometry(place);
}

} // namespace dashboard
