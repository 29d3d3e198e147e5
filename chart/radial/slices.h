#pragma once

#include "chart/painting.h"

// What the pie and the rose have in common.

namespace dashboard {

/// The share of one category in the last series.
struct Slice {
    int index;
    std::optional<double> value; ///< Cut to a whole number. Null, as below 0, counts as 0 and gets no label.
    double share;
    int begin, end; ///< In degrees, clockwise from three o'clock.

    /// In degrees clockwise from twelve o'clock: where its leader starts, and where it is pulled out to.
    double middle() const { return (begin + end) / 2.0 + 90; }
};

/// Slices of whole per cents; the last that has a share closes the circle. None when no value is above 0.
std::vector<Slice> slices_of(const ChartModel& model);

/// The square for a pie in the leftmost `width` pixels of the surface.
Disc pie_disc(const Painting& p, int width);

void draw_slice(Painting& p, const Disc& disc, const Slice& slice, int move_out);

/// The bent line from a slice to its label.
struct Leader {
    /// It begins just outside `radius`, in the middle of the slice.
    Leader(QPoint centre, double radius, const Slice& slice);
    /// In a direction in degrees clockwise from twelve o'clock.
    Leader(QPoint centre, double radius, double direction);

    QPoint start, bend, end;
    bool leftward;

    void draw(Painting& p) const;
};

} // namespace dashboard
