/*
 * Finds the order lines still to be shipped and reports how far their supply has come.
 * open_lines_of() defines an open line for both the count and the list, so the two agree on it.
 * The list query numbers those lines, keeps the first ones and adds the columns of
 * supply_columns(), which open_order_line() then reads by position, so the column order in all
 * three must change together. SalesView::follow() separately turns stored settings into a period,
 * its comparison period and the options that decide which supply sums are queried.
 */
#include "figures/sales.h"

#include "figures/progress.h"
#include "figures/ranking.h"

namespace dashboard {
namespace {

/// The open lines, as `line`, of the orders in `main` that meet a condition.
Sql open_lines_of(const Sql& orders) {
    return {"main join main_product line on line.num = main.num where ? and main.finish = '0' and ?", orders,
            below("line.p_outed + line.p_endqty", "line.p_qty")};
}

// An unwanted sum becomes the constant 0 instead of being dropped, so the later columns keep their
// positions.
Sql sum_if(bool wanted, const Sql& amount, const Sql& source) {
    return wanted ? Sql{"(select sum(?) from ?)", amount, source} : Sql{"0"};
}

/// The columns that tell how the order line `o` is being supplied. Each is found through an index.
Sql supply_columns(const OrderOptions& options) {
    // With coalesce the document is found by its number; the index on type and flag would offer every purchase.
    const Sql purchases = R"(main_product p where p.orderid = o.num and p.p_idprt = o.p_id and exists (
        select 1 from main where main.num = p.num and coalesce(main.type, '') = 'buy' and main.flag = '1'))";
    const Sql issues = "material_plan_product p where p.p_orderid = o.num and p.p_idprt = o.p_id";
    // All stages of the matching work orders are added up: two stages of 10 with 10 and 4 done
    // give 14 of 20, shown as 70.
    const Sql stages = R"(make_task t join make_task_workstage p on p.num = t.num
                          where t.orderid = o.num and t.p_id = o.p_id)";
    // In each progress pair the done sum comes right before the planned one, since progress_at()
    // reads two neighbouring columns.
    return Sql::join(
        {sum_if(true, "p.p_qty", "product_store p where p.p_id = o.p_id"),
         sum_if(options.materials, "p.p_outed", purchases), sum_if(options.materials, "p.p_qty", purchases),
         sum_if(options.materials, "p.p_outed", issues), sum_if(options.materials, "p.p_qty", issues),
         sum_if(options.production, "p.p_yjgqty", stages), sum_if(options.production, "p.p_qty", stages),
         sum_if(options.plan, "p.p_qty", "product_plan_product p where p.p_orderid = o.num and p.p_id = o.p_id"),
         sum_if(options.outsourcing, "p.p_qty",
                "product_plan_product_wf p where p.p_orderid = o.num and p.p_id = o.p_id")},
        ", ");
}

OpenOrderLine open_order_line(const Row& row) {
    const auto progress_at = [&](int done) { return progress(row[done].or_zero(), row[done + 1].or_zero()); };
    return {.num = row[0].text(),
            .mdate = row[1].text(),
            .paydate = row[2].text(),
            .customer = row[3].text(),
            .pzh = row[4].text(),
            .p_id = row[5].text(),
            .p_name = row[6].text(),
            .p_size = row[7].text(),
            .p_qty = row[8].number(),
            .p_buy = row[9].number(),
            .p_outed = row[10].number(),
            .p_in = row[11].number(),
            .p_notout = row[8].or_zero() - row[10].or_zero(), // neither is null on an open line
            .p_storeqty = row[12].number(),
            .p_buyprogress = progress_at(13),
            .p_kcoutprogress = progress_at(15),
            .p_makeprogress = progress_at(17),
            .p_planqty = row[19].number(),
            .p_wfqty = row[20].number()};
}

} // namespace

Decimal share_of_sales(Decimal part, Decimal sales) {
    // 1 of 3 gives 0.33; the test also keeps zero sales out of the division.
    return sales > 0 ? (part / sales).round(2) : 1;
}

Decimal count_open_order_lines(Transaction& sqlca, const Period& period) {
    return sqlca.select_row({"select count(1) from ?", open_lines_of(confirmed("order", period))})[0].or_zero();
}

OrderOptions OrderOptions::of(const Settings& settings) {
    return {.materials = settings.buypercent == "Y",
            .production = settings.buypercent == "Y",
            .plan = settings.makeplan == "Y",
            .outsourcing = settings.planwf == "Y"};
}

void SalesView::follow(const std::optional<Settings>& settings, const QString& today) {
    if (settings) options = OrderOptions::of(*settings);
    // Without a row the null text makes period_of() choose its default.
    const Text saledate = settings ? settings->saledate : Text();
    // An unknown name yields nothing, so both periods stay as they were and still belong together.
    if (const auto chosen = period_of(saledate, today)) {
        period = *chosen;
        // Chosen by the stored name, not by the span: under 本月, 2024-03-01 to 2024-03-15 is
        // compared with 2024-02-01 to 2024-02-15, but the same span reached by default with
        // 2024-02-15 to 2024-02-29.
        period_before = saledate == "今年"   ? year_before(period)
                        : saledate == "本月" ? month_before(period)
                                             : days_before(period);
    }
}

std::vector<OpenOrderLine> open_order_lines(Transaction& sqlca, int count, OrderAge age, const OrderOptions& options) {
    // The supply subqueries stand outside the numbered select, beside the filter on `place`, so
    // they concern only the lines kept. Order number and product break ties between equal dates.
    const Rows rows = sqlca.select({R"(select o.num, o.mdate, o.paydate, o.customer, o.pzh, o.p_id, o.p_name, o.p_size,
                   o.p_qty, o.p_buy, o.p_outed, o.p_in, ?
            from (select main.num, main.mdate, main.paydate, main.customer, main.pzh,
                         line.p_id, line.p_name, line.p_size, line.p_qty, line.p_buy, line.p_outed, line.p_in,
                         row_number() over (order by ?, main.num, ?) as place
                  from ?) o
            where o.place <= ? order by o.place)",
                                    supply_columns(options),
                                    age == OrderAge::oldest_first ? ascending("main.mdate") : descending("main.mdate"),
                                    ascending("line.p_id"), open_lines_of(confirmed("order")), count});

    std::vector<OpenOrderLine> lines;
    std::ranges::transform(rows, std::back_inserter(lines), open_order_line);
    return lines;
}

} // namespace dashboard
