/*
 * Checks the ways a painted chart leaves the control: on its own widget, on a foreign painter or
 * window, in a picture file, and on a printed page. The image that to_image returns is the
 * reference for the surfaces, which must match it pixel for pixel. The file tests work in the
 * fixture's temporary folder and also look at what remains after a failure.
 */
#include "platform/files.h"
#include "platform/print_window.h"
#include "tests/chart/chart_fixture.h"
#include "tests/support/files.h"
#include "tests/support/test_host.h"

#include <QImageReader>
#include <QPdfWriter>

namespace dashboard {
namespace {

class Output : public ChartTest {
protected:
    Output() {
        load("bar", {{3, 17, 12}});
        // The widget gets the size of the reference picture and no border, so that a grab of it
        // can equal to_image at 300 by 200.
        chart.set_border(false);
        chart.resize(300, 200);
    }

    /// The chart as a picture of 300 × 200 pixels.
    bool draw(uo_chart::Handle handle, int type) { return chart.uf_draw(handle, 50, 60, 228, 128, 36, type); }
};

/// A host's window that lets a chart paint it.
struct Window : QWidget {
    void paintEvent(QPaintEvent*) override { paint(); }

    // To be set before the window is painted, because calling an empty std::function throws.
    std::function<void()> paint;
};

TEST_F(Output, EverySurfaceGetsTheSamePainting) {
    const QImage expected = chart.to_image({300, 200});
    // The comparison of images takes their format into account, so a grab is first brought to that
    // of the reference.
    const auto shown = [](QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(shown(chart), expected);

    QImage page(400, 300, QImage::Format_RGB32);
    QPainter dc(&page);
    // The width and height passed are those of the plot: 228 and 128 with 36 on each side make 300
    // by 200, starting at 50, 60.
    EXPECT_TRUE(draw(&dc, uo_chart::paint_hdc));
    EXPECT_EQ(page.copy(50, 60, 300, 200), expected);

    Window window;
    window.resize(300, 200);
    window.paint = [&] { draw(&window, uo_chart::paint_hwnd); };
    EXPECT_EQ(shown(window), expected);
    // Qt lets a widget be painted on only during its paint event, so the same call that worked
    // within grab is refused here.
    EXPECT_FALSE(draw(&window, uo_chart::paint_hwnd)) << "outside its paint event";
    // The handle is a painter, so the type for a window does not fit it, and 0 and 4 are refused
    // as well.
    for (const int type : {0, int(uo_chart::paint_hwnd), 4}) EXPECT_FALSE(draw(&dc, type)) << type;
}

TEST_F(Output, ARefreshWritesThePictureFileEvenOutOfSight) {
    // The backslash acts as a folder separator, and the path is taken from the chart's own folder.
    chart.is_picture = "chart\\A71.jpg";
    chart.uf_refresh();
    QImageReader file(folder.filePath("chart/A71.jpg"));
    EXPECT_EQ(file.format(), "jpeg");
    EXPECT_EQ(file.size(), QSize(300, 200));
}

TEST_F(Output, MakingAChartSavesNothingWhenItFails) {
    EXPECT_EQ(chart.uf_makechart(400, 300, "good.png"), 0);
    EXPECT_EQ(QImage(folder.filePath("good.png")).size(), QSize(400, 300));

    const struct {
        int width;
        const char* file;
    } cases[] = {{0, "empty.png"}, {-5, "negative.png"}, {400, "missing/folder.png"}, {400, "unknown.format"}};
    for (const auto& c : cases) {
        EXPECT_EQ(chart.uf_makechart(c.width, 300, c.file), -1) << c.file;
        EXPECT_FALSE(QFile::exists(folder.filePath(c.file))) << c.file;
    }

    // A file that already exists under a name with an unknown format must survive the failed
    // attempt, not be emptied.
    ASSERT_TRUE(QFile::copy(folder.filePath("good.png"), folder.filePath("older.format")));
    EXPECT_EQ(chart.uf_makechart(400, 300, "older.format"), -1);
    EXPECT_GT(QFile(folder.filePath("older.format")).size(), 0);

    // Where the disk is full, the earlier picture stays whole.
    const QByteArray earlier = content_of(folder.filePath("good.png"));
    {
        const FullDisk disk(100);
        // The size differs from the first picture's, so a replaced file could not pass for the
        // earlier one.
        EXPECT_EQ(chart.uf_makechart(300, 200, "good.png"), -1);
    }
    EXPECT_EQ(content_of(folder.filePath("good.png")), earlier);
    // The pattern also matches names that continue after good.png, so a partly written file left
    // beside it would show.
    EXPECT_EQ(QDir(folder.path()).entryList({"good.png*"}, QDir::Files), QStringList{"good.png"});
}

TEST_F(Output, ADataWindowPaintsTheChartThroughTheHost) {
    // The bound function holds only a pointer to the host, so the host is declared first and
    // outlives the window.
    TestHost host;
    PrintWindow window({1500, 900});
    chart.to_image({300, 200});
    ASSERT_TRUE(chart.uf_resetdw(window, std::bind_front(&Host::gf_chart_draw, &host)));
    // The chart gets 85% of the width, 1275 of 1500, and 90% of the height, 810 of 900, each less
    // 36 before the conversion to pixels.
    EXPECT_EQ(chart.print_size(), to_pixels({1275 - 36, 810 - 36}));
    EXPECT_EQ(window.cepaint->size, QSize(500, 900));
    EXPECT_EQ(window.detail_height, 890);
    EXPECT_EQ(window.RowCount(), 1);

    const QImage preview = window.grab().toImage();
    EXPECT_EQ(preview.copy({{1, 1}, chart.print_size()}).convertToFormat(QImage::Format_RGB32),
              chart.to_image(chart.print_size()))
        << "the whole chart is on the page";

    QPdfWriter printer(folder.filePath("chart.pdf"));
    ASSERT_TRUE(window.Print(printer));
    // The chart is looked for as an embedded image; if the file cannot be read, the empty array
    // makes the check fail.
    EXPECT_TRUE(read_file(folder.filePath("chart.pdf")).value_or(QByteArray()).contains("/Subtype /Image"));
}

} // namespace
} // namespace dashboard
