#pragma once

#include "chart/painting.h"

namespace dashboard {

/// The point at a distance from a centre, in a direction in degrees clockwise from twelve o'clock.
QPoint polar(QPoint centre, double direction, double distance);

/// One disc for each ring or gauge, in columns of equal width.
std::vector<Disc> row_of_discs(const Painting& p);

/// Fills a sector with an opaque colour.
void fill_sector(Painting& p, const Disc& disc, int begin, int end, Color color, int move_out = 0);

/// Covers all of a disc but a rim of a `parts`th of its diameter with the background.
void hollow(Painting& p, const Disc& disc, int parts);

/// A value followed by its unit. Empty when there are units, but none for this ring or gauge.
QString with_unit(const QString& value, const QStringList& units, int index);

/// The whole per cent that a ring shows for a fraction: 0.999 is not yet 100.
QString ring_text(double fraction);
/// The value, with at most two decimals, that a gauge shows for a fraction of its maximum.
QString gauge_text(double fraction, double maximum);

} // namespace dashboard
