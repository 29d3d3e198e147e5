#include "tests/system/company_host.h"

#include "app/artwork.h"
#include "app/sample/company.h"
#include "web/web_sheet.h"

namespace dashboard {

CompanyHost::CompanyHost() {
    sqlca.disconnect();
    write_company(file, today, {.days = 90, .documents = 1650});
    sqlca.connect();
    lay_out_pictures(gs_path);
    lay_out_pages(gs_path);
}

} // namespace dashboard
