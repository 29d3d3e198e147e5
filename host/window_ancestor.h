#pragma once

#include "host/host.h"

#include <QDialog>

namespace dashboard {

/// A response window: a modal dialog that may close with a text for its opener.
class w_windows_ancestor : public QDialog {
    Q_OBJECT

public:
    /// Opens the window and waits. The answer is the text that it closed with, if any.
    QString respond();

public slots:
    virtual void ue_color_change(dashboard::Color al_new_bck_color);

protected:
    /// The design size is in layout units and includes the window's frame.
    w_windows_ancestor(Host& host, const QString& title, QSize design_size, QWidget* parent);

    /// Raised before the window shows.
    virtual void ue_open() {}
    void close_with(const QString& answer);

    /// A new control of this window, at its design place. Tab moves through the controls in the order they were added.
    template <typename Control, typename... Arguments>
    Control* add(const char* name, Box box, Arguments&&... arguments) {
        auto* control = new Control(std::forward<Arguments>(arguments)..., this);
        control->setObjectName(name);
        place(*control, box);
        return control;
    }

    Host& host;

private:
    static void place(QWidget& control, Box box);

    QString answer_;
};

} // namespace dashboard
