#include "windows/qt/first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace obrisk {

namespace {

class FirstExposure final : public QObject {
  public:
    FirstExposure(QWindow& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed()) {
            return false;
        }
        watched->removeEventFilter(this);
        // Queued behind the exposure itself, which paints the window and flushes the picture
        // before the event loop goes on.
        QTimer::singleShot(0, watched, std::move(then_));
        deleteLater();
        return false;
    }

  private:
    std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> then) {
    QWindow* native = window.windowHandle();
    if (!native) {
        QTimer::singleShot(0, &window, std::move(then));
        return;
    }
    new FirstExposure(*native, std::move(then));  // the window owns it
}

}  // namespace obrisk
