#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace dashboard {

/// Moves and scales the controls of a sheet as the sheet departs from its design size, larger or smaller.
class pfc_n_cst_resize {
public:
    explicit pfc_n_cst_resize(QSize design_size) : design_size_(design_size) {}

    /// The control, now at its design place, takes these percentages of the sheet's change in width and height.
    void of_register(QWidget* control, int move_x, int move_y, int scale_width, int scale_height);
    void resize(QSize size) const;

    QSize design_size() const { return design_size_; }

    /// The smallest size of `sheet` at which every registered control keeps its minimum size and stays on the sheet,
    /// and every other child of the sheet stays whole where it was designed. Never more than the design size.
    QSize smallest_size(const QWidget& sheet) const;

private:
    struct Registered {
        QPointer<QWidget> control;
        QRect design;
        int move_x, move_y, scale_width, scale_height;
    };

    QSize design_size_;
    std::vector<Registered> controls_;
};

} // namespace dashboard
