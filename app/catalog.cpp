/*
 * Keeps one constant table of the classes that can be opened, each with a function that constructs
 * it, and looks entries up by class name or by the user's stored page key. The pointers,
 * references and span handed out point into that static table, so they stay valid and nobody frees
 * them.
 */
#include "app/catalog.h"

#include "boards/executive/w_view_boss.h"
#include "boards/production/w_view_make.h"
#include "boards/sales/w_view_sale.h"
#include "boards/warehouse/w_view_store.h"
#include "boards/workorders/uo_workstage.h"
#include "boards/workorders/w_view_make_task.h"
#include "boards/workorders/w_view_make_task_main.h"
#include "web/pages/w_view_boss_echarts.h"
#include "web/pages/w_view_make_echarts.h"
#include "web/pages/w_view_make_task_main_echarts.h"
#include "web/pages/w_view_sale_echarts.h"
#include "web/pages/w_view_store_echarts.h"

namespace dashboard {
namespace {

// One instance per class gives the table plain function pointers of a single type. Whether the
// class has set_parent_order() is settled at compile time, so classes without it need no stub. The
// caller owns the widget returned.
template <typename Sheet>
QWidget* create(Host& host, [[maybe_unused]] const QString& parent_order) {
    auto* sheet = new Sheet(host);
    if constexpr (requires { sheet->set_parent_order(parent_order); }) {
        if (!parent_order.isEmpty()) sheet->set_parent_order(parent_order);
    }
    return sheet;
}

using enum CatalogEntry::Form;
using Parent = CatalogEntry::Parent;

// The order matters: start_page() falls back on the first entry, so the sales sheet has to stay
// there.
constexpr CatalogEntry entries[] = {
    {"w_view_sale", "销售看板", classic, create<w_view_sale>, "sale"},
    {"w_view_boss", "老板看板", classic, create<w_view_boss>, "boss"},
    {"w_view_store", "仓库看板", classic, create<w_view_store>, "store"},
    {"w_view_make", "生产看板", classic, create<w_view_make>, "make"},
    {"w_view_make_task", "生产工单进度", classic, create<w_view_make_task>, "maketask"},
    {"w_view_make_task_main", "装配工单", classic, create<w_view_make_task_main>, nullptr, Parent::required},
    {"w_view_sale_echarts", "销售看板", web, create<w_view_sale_echarts>},
    {"w_view_boss_echarts", "老板看板", web, create<w_view_boss_echarts>},
    {"w_view_store_echarts", "仓库看板", web, create<w_view_store_echarts>},
    {"w_view_make_echarts", "生产看板", web, create<w_view_make_echarts>},
    {"w_view_make_task_main_echarts", "生产工单进度", web, create<w_view_make_task_main_echarts>, nullptr,
     Parent::optional},
    {"uo_workstage", "工序面板", panel, create<uo_workstage>},
};

} // namespace

std::span<const CatalogEntry> catalog() {
    return entries;
}

const CatalogEntry* find_class(const QString& name) {
    const auto entry = std::ranges::find_if(entries, [&](const CatalogEntry& e) { return name == e.name; });
    return entry != std::end(entries) ? entry : nullptr;
}

const CatalogEntry& start_page(Host& host) {
    try {
        std::vector<UnofferedSetting> unoffered;
        const Text key = read_offered_settings(host.sqlca, host.gs_cuserid, {SettingsColumns::default_page}, unoffered)
                             .value_or(Settings{})
                             .defaultpage;
        // Noted before the search, which may return early.
        for (const UnofferedSetting& setting : unoffered) host.note(unoffered_note(host.gs_cuserid, setting));
        // Entries without a key are passed over before the comparison, which would otherwise meet
        // a null pointer.
        for (const CatalogEntry& entry : entries)
            if (entry.page_key && key == entry.page_key) return entry;
    } catch (const std::runtime_error&) {
        // The sales sheet reads the same row, and says what is wrong.
    }
    // Reached when no entry has the stored key as well as after a std::runtime_error; other
    // exceptions pass through to the caller.
    return entries[0];
}

} // namespace dashboard
