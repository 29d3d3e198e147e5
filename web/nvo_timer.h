#pragma once

#include "platform/decimal.h"

#include <QBasicTimer>
#include <QObject>

namespace dashboard {

/// One periodic timer, as a service for the host. It stops with the object; the object itself ignores the ticks.
class nvo_timer : public QObject {
public:
    /// Starts anew with a period in seconds. Answers the timer's id, or 0 for a period that no timer can have.
    int of_start(Decimal ad_sec) {
        of_stop();
        if (ad_sec >= 0 && ad_sec <= INT_MAX / 1000) timer_.start(int((ad_sec * 1000).to_int64()), this);
        return il_timerid();
    }
    void of_stop() { timer_.stop(); }
    void timer() {}

    int il_timerid() const { return timer_.timerId(); }

private:
    QBasicTimer timer_;
};

} // namespace dashboard
