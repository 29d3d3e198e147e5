/*
 * Parses a glyph's text into one path, stroke by stroke, then strokes that path once in the given
 * colour, with the painter moved and scaled so that the grid fills the place.
 */
#include "app/glyphs.h"

#include <QPainterPath>

namespace dashboard {
namespace {

constexpr qreal grid = 24;
constexpr qreal pen_width = 1.9;
constexpr qreal box_radius = 2;

void add_stroke(QPainterPath& path, const QString& stroke) {
    QStringList words = stroke.split(' ', Qt::SkipEmptyParts);
    const QString shape = words.takeFirst();
    QList<qreal> n;
    for (const QString& word : words) n << word.toDouble();

    if (shape == "line") {
        path.moveTo(n[0], n[1]);
        for (qsizetype i = 2; i < n.size(); i += 2) path.lineTo(n[i], n[i + 1]);
    } else if (shape == "box") {
        path.addRoundedRect(n[0], n[1], n[2], n[3], box_radius, box_radius);
    } else if (shape == "ring") {
        path.addEllipse({n[0], n[1]}, n[2], n[2]);
    } else {
        // Any word but the three above is taken for an arc. Without arcMoveTo, arcTo would draw a
        // line from the previous stroke to the arc's start.
        const QRectF circle(n[0] - n[2], n[1] - n[2], 2 * n[2], 2 * n[2]);
        path.arcMoveTo(circle, n[3]);
        path.arcTo(circle, n[3], n[4]);
    }
}

} // namespace

void draw_glyph(QPainter& painter, Glyph glyph, const QRectF& place, const QColor& color) {
    QPainterPath path;
    for (const QString& stroke : QString(glyph).split(';')) add_stroke(path, stroke);
    painter.save();
    painter.translate(place.topLeft());
    // The pen scales too: in a place of 48 by 48 it is 3.8 wide.
    painter.scale(place.width() / grid, place.height() / grid);
    painter.strokePath(path, QPen(color, pen_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

} // namespace dashboard
