#include "boards/workorders/uo_workstage.h"

#include "chart/uo_chart.h"
#include "host/controls.h"
#include "platform/text.h"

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

    for (const Place& place : rings) {
        auto* ring = placed(new uo_chart_2(host.g_chart_parm, host.gs_path, this), place);
        ring->set_border(false);
        ring->ii_padding = 10;
        if (&place == &rings[0]) {
            ring->drw_init();
            ring->is_picture = "chart\\bar1.jpg";
        }
    }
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
