#include "host/resize_service.h"

#include "platform/canvas.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace dashboard {
namespace {

/// A child of a sheet, where it was designed, and how the sheet's change moves and stretches it, in percent.
struct Child {
    QRect design;
    int move_x = 0, move_y = 0, scale_width = 0, scale_height = 0;
    QSize minimum = {0, 0};
    bool registered = true;
    bool hidden = false;
};

// A text at 280 to 350 across, 200 to 220 down; a picture at 140 to 280 across, 250 to 290 down.
const CanvasTemplate panel{.pictures = {{.box = {640, 1000, 640, 160}, .file = "panel.png"}},
                           .texts = {{.box = {1280, 800, 320, 80}, .text = "销售总额"}}};

// A sheet shrinks until one more pixel either way would cut a child, push it off the sheet or take it below its
// minimum; a child that moves and stretches by less than the sheet's whole change comes closer to the far edge on the
// way. A canvas keeps its texts and pictures whole, and a hidden child is not in the way.
TEST(ResizeService, ShrinksASheetUntilAChildWouldNotFit) {
    const QSize design(400, 300);
    const struct {
        const char* child_is;
        Child child;
        const CanvasTemplate* canvas;
        QSize smallest;
    } cases[] = {
        {"left alone", {.design = {300, 200, 50, 40}, .registered = false}, nullptr, {350, 240}},
        {"moving by half", {{300, 200, 50, 40}, 50, 50}, nullptr, {300, 180}},
        {"moving", {{300, 200, 50, 40}, 100, 100}, nullptr, {100, 100}},
        {"stretching, at its minimum", {{100, 100, 200, 150}, 0, 0, 100, 100, {120, 60}}, nullptr, {320, 210}},
        {"a stretching canvas", {{0, 0, 400, 300}, 0, 0, 100, 100}, &panel, {350, 290}},
        {"hidden", {.design = {300, 200, 50, 40}, .registered = false, .hidden = true}, nullptr, {0, 0}},
    };
    for (const auto& c : cases) {
        QWidget sheet;
        sheet.resize(design);
        QWidget* child = c.canvas ? new Canvas(*c.canvas, {}, &sheet) : new QWidget(&sheet);
        child->setGeometry(c.child.design);
        child->setMinimumSize(c.child.minimum);
        child->setHidden(c.child.hidden);
        pfc_n_cst_resize service(design);
        if (c.child.registered)
            service.of_register(child, c.child.move_x, c.child.move_y, c.child.scale_width, c.child.scale_height);

        EXPECT_EQ(service.smallest_size(sheet), c.smallest) << c.child_is;
        if (!c.child.registered) continue;
        service.resize(c.smallest);
        EXPECT_TRUE(QRect({}, c.smallest).contains(child->geometry())) << c.child_is << ": " << child->geometry();
        EXPECT_EQ(child->size().expandedTo(c.child.minimum), child->size()) << c.child_is;
    }
}

} // namespace
} // namespace dashboard
