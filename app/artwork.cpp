/*
 * Paints the sheets' pictures with QPainter, encodes them in memory and hands them on as files to
 * be laid out. The drawing functions work through paint(), which owns the image and the painter,
 * so they deal in coordinates and colours alone. picture_files() runs them through encoded() and
 * stores a test built on looks_alike() beside the resulting bytes, which tells whether a file that
 * was found still shows that picture. lay_out_pictures() passes the list to lay_out_files().
 * menu_icon() shares small_icon() but skips the encoding.
 */
#include "app/artwork.h"

#include "app/glyphs.h"
#include "platform/canvas.h"
#include "platform/laid_out_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

#include <array>

namespace dashboard {
namespace {

constexpr QColor blue{0x25, 0x6F, 0xE0};
constexpr QColor teal{0x0E, 0x9F, 0xB0};
constexpr QColor green{0x1F, 0xA9, 0x68};
constexpr QColor amber{0xF0, 0x92, 0x1A};
constexpr QColor red{0xE5, 0x4D, 0x4D};
constexpr QColor violet{0x7B, 0x5C, 0xE6};
constexpr QColor slate{0x5B, 0x6B, 0x82};
constexpr QColor edge{0xDA, 0xE1, 0xEB};
// Shared by the card and the band across a panel's top: with different curves the band would stick
// out past the card's corners or leave them uncovered.
constexpr qreal corner_radius = 8;

struct Symbol {
    // Becomes the base name of the file in picture_files(), so its spelling is part of a path:
    // "kcyj" gives pic/view/kcyj.jpg.
    const char* name;
    Glyph glyph;
    QColor color;
};

/// No two on one sheet have the same colour.
constexpr Symbol headline_symbols[] = {
    {"neworder", glyph::new_document, blue},
    {"ordertotal", glyph::invoice, violet},
    {"ordernotout", glyph::parcel, amber},
    {"saletotal", glyph::coin, green},
    {"pay", glyph::wallet, red},
    {"payintotal", glyph::banknote, blue},
    {"buytotal", glyph::cart, violet},
    {"profittotal", glyph::growth, amber},
    {"payin", glyph::card_in, teal},
    {"payout", glyph::card_out, red},
    {"buynotin", glyph::tray_in, blue},
    {"kcnotout", glyph::tray_out, violet},
    {"taskin", glyph::hourglass, teal},
    {"salenotout", glyph::lorry, green},
    {"kcback", glyph::turn_back, amber},
    {"kcyj", glyph::warning, red},
    {"todaymake", glyph::factory, blue},
    {"workjob", glyph::worker, green},
    {"badqty", glyph::bin, amber},
    {"productonline", glyph::parcel, violet},
    {"workstageonlien", glyph::route, teal},
    {"yuqi", glyph::alarm_clock, red},
};

constexpr Symbol button_symbols[] = {
    {"ok", glyph::tick, green},  {"close", glyph::cross, slate},   {"add", glyph::plus, blue},
    {"delete", glyph::bin, red}, {"find", glyph::magnifier, blue},
};

/// Paints in the pixels that the picture is shown with; the image has twice as many each way, for dense screens.
QImage paint(QSize size, const QColor& ground, const std::function<void(QPainter&, QRectF)>& draw) {
    constexpr int density = 2;
    // An opaque ground needs no alpha channel. A ground with some transparency, such as that of
    // small_icon(), gets one, or its clear parts would be lost.
    QImage image(size * density, ground.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Lets the drawing functions use units of the shown size: for {64, 64} the image is 128 × 128
    // pixels, and a point at 32 lands on pixel 64.
    painter.scale(density, density);
    // Shapes are filled without an outline unless the drawing function sets a pen, as connector()
    // does.
    painter.setPen(Qt::NoPen);
    draw(painter, QRectF({}, size));
    return image;
}

QRectF inset(const QRectF& area, qreal margin) {
    return area.adjusted(margin, margin, -margin, -margin);
}

// The border is what stays visible of a shape in the edge colour once a white one, a unit smaller
// on each side, covers it. The inner radius shrinks by the same unit, from 8 to 7, so the two
// curves share a centre and the border keeps its width round the corners.
void draw_card(QPainter& painter, const QRectF& area) {
    painter.setBrush(edge);
    painter.drawRoundedRect(area, corner_radius, corner_radius);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(inset(area, 1), corner_radius - 1, corner_radius - 1);
}

QImage headline_card() {
    return paint({220, 135}, to_qcolor(CanvasTemplate::background), draw_card);
}

QImage chart_panel() {
    return paint({300, 247}, to_qcolor(CanvasTemplate::background), [](QPainter& painter, QRectF area) {
        draw_card(painter, area);
        QLinearGradient band(area.topLeft(), area.topRight());
        band.setStops({{0, blue}, {1, blue.lighter(122)}});
        // The band is the card's whole rounded shape cut off at 15 % of the height, 37.05 of 247
        // units. This rounds its upper corners like the card's and leaves its lower edge straight.
        painter.setClipRect(QRectF(0, 0, area.width(), area.height() * 0.15));
        painter.setBrush(band);
        painter.drawRoundedRect(area, corner_radius, corner_radius);
    });
}

QImage headline_icon(const Symbol& symbol) {
    return paint({64, 64}, Qt::white, [&](QPainter& painter, QRectF) {
        // Left of the middle, since a caption begins before the picture ends.
        const QRectF badge(5, 13, 44, 44);
        QLinearGradient shade(badge.topLeft(), badge.bottomRight());
        shade.setStops({{0, symbol.color.lighter(118)}, {1, symbol.color}});
        painter.setBrush(shade);
        painter.drawRoundedRect(badge, 11, 11);
        // 44 less 9 on each side leaves the glyph a square of 26.
        draw_glyph(painter, symbol.glyph, inset(badge, 9), Qt::white);
    });
}

QImage small_icon(Glyph glyph, const QColor& color) {
    return paint({16, 16}, Qt::transparent,
                 [&](QPainter& painter, QRectF area) { draw_glyph(painter, glyph, area, color); });
}

/// As large as the ring of an unfinished stage beside it.
QImage finished_stage() {
    return paint({75, 67}, Qt::white, [](QPainter& painter, QRectF) {
        // Centred: 61 in a width of 75 leaves 7 on the left and right, and in a height of 67 it
        // leaves 3 above and below.
        const QRectF disc(7, 3, 61, 61);
        painter.setBrush(green);
        painter.drawEllipse(disc);
        draw_glyph(painter, glyph::tick, inset(disc, 11), Qt::white);
    });
}

/// The arrow from one work stage to the next.
QImage connector(QSize size) {
    return paint(size, Qt::white, [](QPainter& painter, QRectF area) {
        const QPointF tip(area.right() - 2, area.center().y());
        // Keeps the arrowhead inside a low picture: a height of 7 gives 3.5 − 1 = 2.5, while 14
        // would give 6 and is held to 4.
        const qreal barb = std::min(area.height() / 2 - 1, 4.0);
        painter.setPen(QPen(slate.lighter(150), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(2, tip.y()), tip);
        painter.drawPolyline(QPolygonF{{tip - QPointF(barb, barb), tip, tip - QPointF(barb, -barb)}});
    });
}

/// In the format that the suffix of `name` gives.
QByteArray encoded(const QImage& image, const QString& name) {
    QByteArray content;
    QBuffer file(&content);
    QImageWriter writer(&file, QFileInfo(name).suffix().toLower().toLatin1());
    writer.setQuality(98);
    // The buffer writes straight into `content`, so that holds the finished file once write() has
    // succeeded.
    if (file.open(QIODevice::WriteOnly) && writer.write(image)) return content;
    throw std::runtime_error(QString("cannot write %1: %2").arg(name, writer.errorString()).toStdString());
}

/// Every earlier version drew the pictures as this one does, but another version of an image library may encode them
/// a little differently: a pixel at a sharp edge by a good deal, the whole hardly at all. A picture that the user
/// tinted by as little as 3 % is theirs.
bool looks_alike(const QByteArray& found, const QByteArray& drawn) {
    constexpr int pixel_tolerance = 32;  // of 255, in each channel; encoding again at quality 95 moves one by up to 27
    constexpr double mean_tolerance = 3; // over the whole; such an encoding moves it by 1.4, a 3 % tint by 5 or more
    // Both pictures go through one 32-bit format, so their lines can be read as QRgb whatever the
    // files held. Premultiplied, a fully clear pixel is zero in all four channels, so a colour
    // hidden behind zero alpha counts for nothing.
    const auto pixels = [](const QByteArray& content) {
        return QImage::fromData(content).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage a = pixels(found), b = pixels(drawn);
    // Bytes that do not decode give a null image and count as different. Equal sizes are also what
    // lets the loops below use the bounds of `a` for `b`.
    if (a.isNull() || a.size() != b.size()) return false;
    // The differences are added with their signs: coding noise goes up and down and largely
    // cancels out, while a tint pushes a channel one way and adds up.
    std::array<qint64, 4> sums{};
    for (int y = 0; y < a.height(); ++y) {
        const auto* line_a = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* line_b = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = line_a[x], q = line_b[x];
            const std::array<int, 4> differences{qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                                                 qAlpha(p) - qAlpha(q)};
            for (std::size_t channel = 0; channel < sums.size(); ++channel) {
                if (std::abs(differences[channel]) > pixel_tolerance) return false;
                sums[channel] += differences[channel];
            }
        }
    }
    const double count = double(a.width()) * a.height();
    // Compares sums rather than means: the picture of headline_card() has 440 × 270 = 118,800
    // pixels, so each channel may be off by 356,400 in total.
    return std::ranges::all_of(sums, [&](qint64 sum) { return std::abs(sum) <= mean_tolerance * count; });
}

} // namespace

std::vector<LaidOutFile> picture_files() {
    std::vector<LaidOutFile> pictures;
    // Draws and encodes at once. The test captures `content` by value because it outlives this
    // call.
    const auto provide = [&](const QString& name, auto draw, const auto&... arguments) {
        const QByteArray content = encoded(draw(arguments...), name);
        pictures.push_back({name, content, [content](const QByteArray& found) { return looks_alike(found, content); }});
    };
    provide("pic/view/viewbg.jpg", headline_card);
    provide("pic/view/bg1.jpg", chart_panel);
    for (const Symbol& symbol : headline_symbols)
        provide(QString("pic/view/%1.jpg").arg(symbol.name), headline_icon, symbol);
    for (const auto& [name, glyph, color] : button_symbols)
        provide(QString("ico/%1.ico").arg(name), small_icon, glyph, color);
    provide("chart/ok.jpg", finished_stage);
    provide("chart/line.jpg", connector, QSize(32, 7));
    provide("pic/glyphreport_affect_tvlineh.BMP", connector, QSize(49, 14));
    return pictures;
}

QStringList lay_out_pictures(const QString& gs_path) {
    return lay_out_files(gs_path, picture_files());
}

QIcon menu_icon(int number) {
    // The pixmap is 32 pixels each way, since paint() doubles the 16 of small_icon().
    const auto icon = [](Glyph glyph, const QColor& color) { return QPixmap::fromImage(small_icon(glyph, color)); };
    switch (number) {
        case 90: return icon(glyph::table, blue);
        case 128: return icon(glyph::refresh, blue);
        case 155: return icon(glyph::sliders, slate);
        case 172: return icon(glyph::spreadsheet, green);
        default: return {};
    }
}

} // namespace dashboard
