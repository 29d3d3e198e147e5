#include "boards/workorders/uo_workstage.h"

#include "chart/uo_chart.h"
#include "host/controls.h"
#include "host/stage_pictures.h"
#include "platform/text.h"

#include <QBuffer>
#include <QLabel>

namespace dashboard {
namespace {

struct Place {
    const char* name;
    Box box;
};

// The panel as hosts have laid their windows out around it, uneven as it is: the first ring is taller, and so has the
// larger ring and number; the fourth ring, the middle connector and the fourth label sit a little higher.
constexpr Place rings[] = {{"uo_1", {0, 4, 379, 280}},
                           {"uo_2", {535, 4, 379, 268}},
                           {"uo_3", {1065, 4, 379, 268}},
                           {"uo_4", {1563, 0, 379, 268}}};
constexpr Place labels[] = {{"st_1", {5, 296, 366, 72}},
                            {"st_2", {539, 296, 366, 72}},
                            {"st_3", {1065, 296, 366, 72}},
                            {"st_4", {1563, 288, 366, 72}}};
constexpr Place connectors[] = {
    {"p_2", {357, 132, 224, 56}}, {"p_3", {905, 124, 224, 56}}, {"p_1", {1385, 132, 224, 56}}};

/// The first ring, which the host's own windows show again from the file "chart\bar1.jpg". Each painting is saved
/// there by the panel rather than by the chart, so that the user learns why where it cannot be.
class SavedRing : public uo_chart_2 {
public:
    SavedRing(Host& host, QWidget* parent) : uo_chart_2(host.g_chart_parm, host.gs_path, parent), host_(host) {}

    /// Saves the ring as it is drawn now. Returns the warning where it cannot, unless that was given since it last
    /// could.
    std::optional<QString> save() {
        const QString file = resolve_path(host_.gs_path, "chart\\bar1.jpg");
        QByteArray picture;
        QBuffer encoded(&picture);
        to_image(size()).save(&encoded, "JPEG", 95);
        const std::optional<QString> reason = write_stage_picture(file, picture);
        if (std::exchange(warned_, reason.has_value()) || !reason) return std::nullopt;
        return QString("工序面板图片保存失败！\n无法写入 %1：%2").arg(file, in_chinese(*reason));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        uo_chart_2::paintEvent(event);
        // A warning may open a dialog, which must not open inside a painting.
        if (std::optional<QString> warning = save())
            QMetaObject::invokeMethod(
                this, [this, text = *std::move(warning)] { host_.f_showwarn(text); }, Qt::QueuedConnection);
    }

private:
    Host& host_;
    bool warned_ = false;
};

template <typename Control>
Control* placed(Control* control, const Place& place) {
    control->setObjectName(place.name);
    control->setGeometry(place.box.pixels());
    return control;
}

} // namespace

uo_workstage::uo_workstage(Host& host, QWidget* parent) : QWidget(parent) {
    setMinimumSize(to_pixels({4681, 468}));
    resize(minimumSize());
    set_background(*this, RGB(255, 255, 255));

    auto* const saved = new SavedRing(host, this);
    for (const Place& place : rings) {
        auto* ring = placed(&place == &rings[0] ? saved : new uo_chart_2(host.g_chart_parm, host.gs_path, this), place);
        ring->set_border(false);
        ring->ii_padding = 10;
    }
    saved->drw_init();
    // Saved as it opens too, where a warning can be given at once, as a sheet gives what it could not load; one from a
    // painting waits for the event loop, which a capture does not run.
    if (std::optional<QString> warning = saved->save()) host.f_showwarn(*warning);
    for (const Place& place : labels) {
        auto* label = placed(new QLabel("工序名称", this), place);
        label->setTextFormat(Qt::PlainText);
        label->setFont(design_font("Arial", 12));
        label->setAlignment(Qt::AlignCenter);
    }
    const QPixmap line(resolve_path(host.gs_path, "pic\\glyphreport_affect_tvlineh.BMP"));
    for (const Place& place : connectors) {
        auto* connector = placed(new QLabel(this), place);
        connector->setPixmap(line);
        connector->setScaledContents(true);
    }
}

} // namespace dashboard
