#pragma once

#include "platform/look.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

namespace dashboard {

struct CanvasPicture {
    QString name;
    Box box; ///< The picture is stretched to it.
    QString file;
};

struct TextStyle {
    QString family;
    int points = 9;
    QFont::Weight weight = QFont::Normal;
    Color color = RGB(0, 0, 0);
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct CanvasText {
    QString name;
    Box box;
    QString text;
    TextStyle style;
    bool is_value = false; ///< A figure that its sheet writes, as against a caption.
};

/// The template of a canvas: pictures, and texts above them. Later objects paint over earlier ones.
struct CanvasTemplate {
    /// What shows between the pictures; those with rounded corners are drawn on it.
    static constexpr Color background = RGB(238, 242, 247);

    std::vector<CanvasPicture> pictures;
    std::vector<CanvasText> texts;
};

/// A named text or picture of a canvas, there for a host that looks it up by name. The canvas paints it.
class CanvasObject : public QObject {
    Q_OBJECT

public:
    CanvasObject(const QString& name, QObject* canvas) : QObject(canvas) { setObjectName(name); }
};

/// A free-form data window: the background of a classic sheet with its headline figures.
class Canvas : public QWidget {
    Q_OBJECT

public:
    /// The template's pictures are looked for in `folder`.
    Canvas(const CanvasTemplate& design, const QString& folder, QWidget* parent);

    const std::vector<CanvasText>& texts() const { return texts_; }
    /// Sets a named text, as plain text.
    void set_text(QAnyStringView name, const QString& text);
    /// Empties every figure, the template's placeholders too, and leaves the captions.
    void clear_figures();

    /// The room of its pictures and texts, which keep their places however large the canvas is.
    QSize minimumSizeHint() const override;

signals:
    void rbuttondown(QPoint screen_position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Picture {
        QRect place;
        QString file;
        QPixmap scaled; ///< Loaded when it is first painted, for the screen that it is then on.
    };

    std::vector<Picture> pictures_;
    std::vector<CanvasText> texts_;
};

} // namespace dashboard
