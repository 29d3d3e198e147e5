#include "boards/frame/menus.h"

#include "host/sheet_ancestor.h"

namespace dashboard {

void SheetMenu::PopMenu(QPoint screen_position) {
    host_.of_loadimagesfrommenu(*this);
    exec(screen_position);
}

QAction* SheetMenu::add_item(const QString& text, int icon, const QByteArray& event) {
    QAction* item = addAction(text, this, [this, event] {
        if (const auto tab = host_.of_find_item("BY_KEY", winname_)) tab->ido_object->PostEvent(event);
    });
    item->setData(QString("glyphreport.dll:%1").arg(icon));
    return item;
}

m_dwedit_view::m_dwedit_view(Host& host, QString winname, const QByteArray& flag)
    : SheetMenu(host, std::move(winname)) {
    add_item("参数设置", 155, "ue_config");
    add_item("导出EXCEL", 172, "ue_export");
    add_item("表格设置", 90, flag);
}

m_dwedit_view_refsh::m_dwedit_view_refsh(Host& host, QString winname)
    : SheetMenu(host, std::move(winname)),
      m_刷新数据(add_item("刷新数据", 128, "ue_refsh")),
      m_参数设置(add_item("参数设置", 155, "ue_config")) {
    m_参数设置->setVisible(false);
}

} // namespace dashboard
