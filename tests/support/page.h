#pragma once

#include "tests/support/user.h"
#include "web/web_sheet.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QWebEngineView>

// For the test programs that start a web view.

namespace dashboard {

/// Runs a script in the sheet's page, and answers its value.
inline QVariant evaluate(const WebSheet& sheet, const QString& script) {
    QVariant value;
    QEventLoop waiting;
    control<QWebEngineView>(sheet, {}).page()->runJavaScript(script, [&](const QVariant& result) {
        value = result;
        waiting.quit();
    });
    waiting.exec();
    return value;
}

/// Has the page run a script, and waits until it has drawn a document.
inline bool draws_after(const WebSheet& sheet, const QString& script) {
    QSignalSpy drawn(&sheet, &WebSheet::drawn);
    evaluate(sheet, script);
    return !drawn.isEmpty() || drawn.wait(60'000);
}

} // namespace dashboard
