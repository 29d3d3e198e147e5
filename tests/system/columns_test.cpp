/*
 * Loads each sheet before and after the tables take on one another's columns, and expects the same
 * figures and no warning.
 */
#include "app/capture.h"
#include "tests/system/classes.h"
#include "tests/system/company_host.h"
#include "tests/system/figures.h"

namespace dashboard {
namespace {

using namespace testing;

class SharedColumns : public TestWithParam<CatalogEntry> {};

TEST_P(SharedColumns, NeitherFailNorChangeASheet) {
    CompanyHost host;
    const Figures shown = figures_of(*load_sheet(host, GetParam(), parent_order).widget);
    // Two empty readings would compare as equal.
    ASSERT_THAT(shown, Not(IsEmpty()));

    // From here on, a join that names a shared column without its table is ambiguous.
    share_all_columns(host);
    EXPECT_THAT(differences(figures_of(*load_sheet(host, GetParam(), parent_order).widget), shown), IsEmpty());
    EXPECT_THAT(host.warnings, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(All, SharedColumns, all_sheets());

} // namespace
} // namespace dashboard
