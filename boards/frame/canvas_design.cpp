/*
 * Turns short tables of headlines and panels into the pictures and texts of a canvas. A panel
 * yields one picture and one text, a headline two of each. Headlines carry only their horizontal
 * places; the heights come from the common row or are fixed here, which keeps all cards of a
 * canvas level.
 */
#include "boards/frame/canvas_design.h"

namespace dashboard {

CanvasTemplate dashboard_canvas(HeadlineRow row, const std::vector<Headline>& headlines,
                                const std::vector<Panel>& panels) {
    const QString folder = "pic\\view\\";
    const TextStyle caption_style{"微软雅黑", 18, QFont::Bold, RGB(0, 120, 215), Qt::AlignHCenter};
    const TextStyle value_style{"Arial", 12, QFont::Bold, RGB(0, 0, 255), Qt::AlignHCenter};
    const TextStyle panel_style{"微软雅黑", 12, QFont::Bold, RGB(255, 255, 255)};

    CanvasTemplate canvas;
    for (const auto& [name, box, caption_name, caption] : panels) {
        canvas.pictures.push_back({name, box, folder + "bg1.jpg"});
        // The caption keeps 41 units free on either side: a panel at x = 100 with a width of 1000
        // gets a caption from 141 to 1059.
        canvas.texts.push_back({caption_name, {box.x + 41, box.y + 28, box.width - 82, 88}, caption, panel_style});
    }
    for (const Headline& card : headlines) {
        const Span &caption = card.caption_text, &value = card.value_text;
        canvas.pictures.push_back({card.card.name, {card.card.x, 36, row.card_width, 540}, folder + "viewbg.jpg"});
        canvas.pictures.push_back({card.icon.name, {card.icon.x, row.icon_y, 293, 256}, folder + card.icon_file});
        canvas.texts.push_back(
            {caption.name, {caption.x, row.caption_y, caption.width, 124}, card.caption, caption_style});
        // The figure reads "0" until a sheet replaces it through Canvas::set_text, which addresses
        // texts by name, so this name must match the sheet's.
        canvas.texts.push_back({value.name, {value.x, row.value_y, value.width, 80}, "0", value_style, true});
    }
    return canvas;
}

} // namespace dashboard
