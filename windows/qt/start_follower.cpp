#include "windows/qt/start_follower.h"

#include <algorithm>
#include <chrono>

namespace obrisk {

StartFollower::StartFollower(QObject* parent, std::function<WaitSet()> waits,
                             std::function<void()> ready)
    : QObject(parent), waits_(std::move(waits)), ready_(std::move(ready)) {
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::CoarseTimer);
    connect(&deadline_, &QTimer::timeout, this, [this] { ready_(); });
}

void StartFollower::refresh() {
    // A notifier may be the one whose signal runs now: it goes once that has returned.
    for (const auto& n : notifiers_) {
        if (!n) continue;
        n->setEnabled(false);
        n->deleteLater();
    }
    notifiers_.clear();
    const WaitSet set = waits_();
    for (const WaitHandle h : set.handles) {
        auto* n = new QSocketNotifier(static_cast<qintptr>(h), QSocketNotifier::Read, this);
        connect(n, &QSocketNotifier::activated, this, [this] { ready_(); });
        notifiers_.emplace_back(n);
    }
    deadline_.stop();
    if (set.deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            *set.deadline - std::chrono::steady_clock::now());
        deadline_.start(std::max<std::chrono::milliseconds::rep>(left.count(), 0) + 1);
    }
}

}  // namespace obrisk
