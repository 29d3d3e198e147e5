/*
 * Paints a sheet's background pictures and headline texts from a template, without a widget for
 * each. The constructor copies the texts and resolves the picture files; set_text() and
 * clear_figures() change those copies and call update(). paintEvent() then draws from the copies
 * and keeps the scaled pictures for the next paint.
 */
#include "platform/canvas.h"

#include "platform/text.h"

#include <QPaintEvent>
#include <QPainter>

namespace dashboard {
namespace {

QPixmap load_scaled(const QString& file, QSize size, qreal pixel_ratio) {
    QPixmap picture(file);
    if (picture.isNull()) return picture;
    // Scaled to device pixels: at a ratio of 1.5, a box of 200 by 100 needs 300 by 150. Setting
    // the ratio afterwards makes the result cover 200 by 100 again.
    picture = picture.scaled(size * pixel_ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(pixel_ratio);
    return picture;
}

/// A figure that is too long for its box is set smaller: cut off, it would be another figure.
QFont fitting_font(const CanvasText& text) {
    QFont font = design_font(text.style.family, text.style.points, text.style.weight);
    // The size stops at 8 pixels even if the text is still too wide; paintEvent() then lets it run
    // over its box.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text.text) > text.box.pixels().width())
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

} // namespace

Canvas::Canvas(const CanvasTemplate& design, const QString& folder, QWidget* parent)
    : QWidget(parent), texts_(design.texts) {
    for (const CanvasPicture& picture : design.pictures) {
        pictures_.push_back({picture.box.pixels(), resolve_path(folder, picture.file)});
        if (!picture.name.isEmpty()) new CanvasObject(picture.name, this);
    }
    for (const CanvasText& text : texts_)
        if (!text.name.isEmpty()) new CanvasObject(text.name, this);
    // Qt no longer clears the area before a paint, so paintEvent() has to fill all of the exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint at) { emit rbuttondown(mapToGlobal(at)); });
}

void Canvas::set_text(QAnyStringView name, const QString& text) {
    const auto object = std::ranges::find_if(texts_, [name](const CanvasText& t) { return name == t.name; });
    if (object == texts_.end()) throw std::out_of_range("no text " + name.toString().toStdString());
    object->text = text;
    update();
}

void Canvas::clear_figures() {
    for (CanvasText& text : texts_)
        if (text.is_value) text.text.clear();
    update();
}

QSize Canvas::minimumSizeHint() const {
    QRect painted;
    for (const Picture& picture : pictures_) painted |= picture.place;
    for (const CanvasText& text : texts_) painted |= text.box.pixels();
    // QRect::right() is the last column inside, hence the + 1. With no objects it is -1, and the
    // size becomes 0 by 0.
    return {std::max(painted.right() + 1, 0), std::max(painted.bottom() + 1, 0)};
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), to_qcolor(CanvasTemplate::background));
    for (Picture& picture : pictures_) {
        // A new pixel ratio, as after a move to another screen, makes the kept pixmap unfit.
        if (picture.scaled.isNull() || picture.scaled.devicePixelRatio() != devicePixelRatio())
            picture.scaled = load_scaled(picture.file, picture.place.size(), devicePixelRatio());
        painter.drawPixmap(picture.place.topLeft(), picture.scaled);
    }
    for (const CanvasText& text : texts_) {
        painter.setFont(fitting_font(text));
        painter.setPen(to_qcolor(text.style.color));
        painter.drawText(text.box.pixels(), int(text.style.alignment | Qt::AlignVCenter) | Qt::TextDontClip, text.text);
    }
}

} // namespace dashboard
