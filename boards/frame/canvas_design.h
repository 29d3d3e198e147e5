#pragma once

#include "platform/canvas.h"

namespace dashboard {

/// A named object of a canvas and its place across, in layout units.
struct Span {
    const char* name;
    int x, width;
};

/// A named picture of a canvas and where it starts across, in layout units.
struct Spot {
    const char* name;
    int x;
};

/// A card in the row at the top of a canvas: an icon and a caption above one figure.
struct Headline {
    Spot card, icon;
    const char* icon_file; ///< In "pic\view\".
    const char* caption;
    Span caption_text, value_text;
};

/// What all cards of a canvas have in common.
struct HeadlineRow {
    int icon_y, caption_y, value_y;
    int card_width = 1006;
};

/// The panel behind a chart, with the chart's caption in its header.
struct Panel {
    const char* name;
    Box box;
    const char* caption_name;
    const char* caption;
};

/// The canvas of a classic sheet, in the look that they all share.
CanvasTemplate dashboard_canvas(HeadlineRow row, const std::vector<Headline>& headlines,
                                const std::vector<Panel>& panels);

} // namespace dashboard
