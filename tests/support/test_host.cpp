#include "tests/support/test_host.h"

#include "platform/list_control.h"

#include <gtest/gtest.h>

namespace dashboard {

void TestHost::f_showwarn(const QString& text) {
    // A dialog waits for the user, and another program's write would wait as long for a reading.
    EXPECT_FALSE(sqlca.in_transaction()) << "warned during a load's reading: " << text.toStdString();
    warnings << text;
}

TestHost::TestHost() : Host(Ledger::sqlca) {
    gs_cuserid = "admin";
    gs_path = gs_desktop = folder.path() + '/';
}

int TestHost::f_showask(const QString& text, int) {
    questions << text;
    return answer;
}

std::optional<TabItem> TestHost::of_find_item(const QString&, const QString& key) {
    for (const auto& sheet : sheets_)
        if (sheet && sheet->tag == key) return TabItem{sheet};
    return std::nullopt;
}

void TestHost::of_dw2excel(const ListControl& list, const QString&) {
    exported_lists << list.objectName();
}

void TestHost::open_table_settings(ListControl& list) {
    configured_lists << list.objectName();
}

} // namespace dashboard
