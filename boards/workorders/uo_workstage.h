#pragma once

#include "host/host.h"

#include <QWidget>

namespace dashboard {

/// A strip of four work stages for the host's own windows: the rings `uo_1` to `uo_4`, joined by connectors, above the
/// labels `st_1` to `st_4`. The window that places it fills them.
class uo_workstage : public QWidget {
    Q_OBJECT

public:
    explicit uo_workstage(Host& host, QWidget* parent = nullptr);
};

} // namespace dashboard
