// The followed starts' descriptors and deadline, waited on in Qt's own event loop.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/start_watch.h"

namespace obrisk {

class StartFollower : public QObject {
  public:
    StartFollower(QObject* parent, std::function<WaitSet()> waits, std::function<void()> ready);
    // Waits on what `waits` gives now, in place of what it gave before.
    void refresh();

  private:
    std::function<WaitSet()> waits_;
    std::function<void()> ready_;
    std::vector<QPointer<QSocketNotifier>> notifiers_;
    QTimer deadline_;
};

}  // namespace obrisk
