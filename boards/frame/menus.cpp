/*
 * Provides the pop-up menus of the sheets, whose items send a named event to the sheet that opened
 * them. A menu holds the sheet's tag instead of a pointer, and looks the sheet up through the host
 * when an item is chosen. The derived constructors add the items, so the menu is complete by the
 * time PopMenu loads its images and runs it.
 */
#include "boards/frame/menus.h"

#include "host/sheet_ancestor.h"

namespace dashboard {

SheetMenu::SheetMenu(Host& host, const char* name, QString winname) : host_(host), winname_(std::move(winname)) {
    setObjectName(name);
}

void SheetMenu::PopMenu(QPoint screen_position) {
    host_.of_loadimagesfrommenu(*this);
    exec(screen_position);
}

QAction* SheetMenu::add_item(const char* name, const QString& text, int icon, const QByteArray& event) {
    // The event name is captured by value, because the action fires long after the argument's
    // lifetime may have ended.
    QAction* item = addAction(text, this, [this, event] {
        if (const auto tab = host_.of_find_item("BY_KEY", winname_)) tab->ido_object->PostEvent(event);
    });
    item->setObjectName(name);
    // Names the icon by library and number, so 155 gives "glyphreport.dll:155".
    item->setData(QString("glyphreport.dll:%1").arg(icon));
    return item;
}

m_dwedit_view::m_dwedit_view(Host& host, QString winname, const QByteArray& flag)
    : SheetMenu(host, "m_dwedit_view", std::move(winname)) {
    add_item("m_参数设置", "参数设置", 155, "ue_config");
    add_item("m_导出excel", "导出EXCEL", 172, "ue_export");
    add_item("m_dwset", "表格设置", 90, flag);
}

m_dwedit_view_refsh::m_dwedit_view_refsh(Host& host, QString winname)
    : SheetMenu(host, "m_dwedit_view_refsh", std::move(winname)),
      m_刷新数据(add_item("m_刷新数据", "刷新数据", 128, "ue_refsh")),
      m_参数设置(add_item("m_参数设置", "参数设置", 155, "ue_config")) {
    m_参数设置->setVisible(false);
}

} // namespace dashboard
