/*
 * Paints charts with random data, settings and sizes, moves the pointer over them, and checks
 * little more than that each painting ends. Each round loads data first and then changes settings,
 * so data loaded for one chart type may be painted as another. The random numbers come from one
 * generator per test, seeded by its parameter, so a failing seed and round can be repeated.
 */
#include "tests/chart/chart_fixture.h"

#include <cmath>
#include <numeric>
#include <random>

namespace dashboard {
namespace {

/// Whatever is loaded and set, a painting ends. These are of most use under the sanitizers.
class RandomModels : public ChartTest, public testing::WithParamInterface<unsigned> {
protected:
    template <typename T>
    T one_of(std::initializer_list<T> choices) {
        // The list must not be empty. A choice written twice is twice as likely.
        return std::data(choices)[random_() % choices.size()];
    }

    int below(int limit) { return int(random_() % limit); }

    std::vector<double> wild_numbers(int count) {
        std::vector<double> numbers(count);
        // Among these, NAN and INFINITY test comparisons, and adding two of 1.7e308 overflows to
        // infinity.
        for (double& number : numbers)
            number = one_of<double>({0, 0.29, 1, -3, 47.5, 1e-12, 3e9, -1e19, 1.7e308, NAN, INFINITY});
        return numbers;
    }

    void load_anything() {
        const int categories = below(20) == 0 ? 1000 : one_of({0, 1, 2, 5, 12});
        // The amounts start as null, and about a fifth of them stay so.
        std::vector<Series> series(one_of({0, 1, 1, 2, 3}), Series(categories));
        const double magnitude = one_of({0.01, 1.0, 1.0, 1e6, 1e20});
        for (Series& values : series)
            for (auto& value : values)
                if (below(5) > 0) value = (below(100) - 10) * magnitude;
        load(uo_chart::charttype[below(10)], series,
             {one_of<QString>({"", " \n", "苏州华锐精密机械有限公司", "😀 a b"})});

        const int count = one_of({0, 1, 2, 5});
        if (below(4) > 0) chart.uf_setdata(wild_numbers(count), wild_numbers(count));
        chart.uf_setdata(wild_numbers(count), QStringList(below(3), "名称"));
        if (below(5) == 0) chart.uf_setlegend(QStringList(below(15), "x"), below(2));
    }

    void set_anything() {
        if (below(5) == 0) chart.is_charttype = uo_chart::charttype[below(10)];
        if (below(5) == 0) chart.il_color.assign(below(3), 0);
        chart.id_maxvalue = wild_numbers(below(4));
        chart.is_unit = QStringList(below(3), "万");
        chart.is_title = one_of({"", "标题"});
        chart.ii_padding = one_of({0, 2, 36, 36, 200});
        chart.ii_space = one_of({0, 2, 500});
        chart.ii_nodetype = below(6) - 1;
        for (bool* flag : {&chart.ib_stack, &chart.ib_curve, &chart.ib_3dbar, &chart.ib_link, &chart.ib_drawgridv,
                           &chart.ib_drawgridh})
            *flag = below(2);
    }

private:
    std::mt19937 random_{GetParam()};
};

TEST_P(RandomModels, PaintAndHover) {
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        load_anything();
        set_anything();
        size = {one_of({0, 1, 72, 75, 270, 270, 600}), one_of({0, 1, 72, 104, 195, 195, 400})};
        // An image is null exactly when the size has no width or no height.
        ASSERT_EQ(chart.to_image(size).isNull(), size.isEmpty());
        // The 1 added lets the pointer fall just past the last pixel and keeps the limit above 0
        // for an empty size.
        for (int move = 0; move < 3; ++move) point_at({below(size.width() + 1), below(size.height() + 1)});

        const std::vector<int>& sweeps = chart.painted().sweeps;
        // Whatever the amounts, the slices close the circle or there are none.
        ASSERT_EQ(std::reduce(sweeps.begin(), sweeps.end()), sweeps.empty() ? 0 : 360);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomModels, testing::Values(1, 2, 3, 4));

} // namespace
} // namespace dashboard
