/*
 * Holds the host's default behaviour for themes, dates, list messages and chart painting, which a
 * host can override. Both theme functions go through theme_of(), so its table alone decides which
 * numbers are known.
 */
#include "host/host.h"

#include "chart/uo_chart.h"
#include "platform/list_control.h"
#include "platform/text.h"

namespace dashboard {

std::optional<Theme> theme_of(int number) {
    switch (number) {
        case 1: return Theme{RGB(174, 202, 239), RGB(238, 244, 252)};
        case 2: return Theme{RGB(209, 209, 224), RGB(241, 241, 246)};
        case 3: return Theme{RGB(228, 234, 202), RGB(246, 248, 236)};
        case 4: return Theme{RGB(235, 234, 230), RGB(247, 246, 244)};
        default: return std::nullopt;
    }
}

QString Host::f_getdate() const {
    return date_text(now().date());
}

void Host::dsendmessage(ListControl& list, unsigned message, unsigned, unsigned lparam) {
    // Here `lparam` is the colour; other messages do nothing.
    if (message == set_line_color) list.set_line_color(to_qcolor(lparam));
}

bool Host::gf_chart_draw(QPainter& dc, uo_chart& chart, int x, int y) {
    // The margins count too, or the category labels would fall off a small page.
    return chart.draw_into(dc, {{x, y}, chart.print_size()});
}

Color Host::theme_background() const {
    const auto theme = theme_of(gi_theme);
    // An unknown number, such as 5, gives a light grey here, while note_theme_color() then keeps
    // the earlier colour.
    return theme ? theme->background : RGB(240, 240, 240);
}

void note_theme_color(Host& host) {
    if (const auto theme = theme_of(host.gi_theme)) host.gs_newcolor = QString::number(theme->color);
}

} // namespace dashboard
