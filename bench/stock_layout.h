// What the stock-Qt yardsticks share: stock widgets put at the launcher's twips places, each
// within its frame, and the launcher's menus.
#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace bench {

class StockLayout {
  public:
    // A fixed client area of the launcher's size in `window`, with its menus.
    explicit StockLayout(QMainWindow& window) : client_(new QWidget(&window)) {
        client_->setFixedSize(512, 487);
        window.setCentralWidget(client_);
        QMenu* file = window.menuBar()->addMenu("&File");
        file->addAction("&Remember Options")->setCheckable(true);
        file->addAction("Save Setup &As...");
        file->addAction("&Setups...");
        file->addAction("&Find Quake II...");
        file->addAction("Installed &Maps...");
        file->addSeparator();
        file->addAction("&Quit");
        window.menuBar()->addMenu("&Help")->addAction("&About");
    }

    QWidget* client() const { return client_; }

    // Puts `w` at the twips place, measured from the client area as the launcher's are.
    template <class W>
    W* at(W* w, int left, int top, int width, int height) const {
        const auto px = [](int twips) { return qRound(twips / 15.0); };
        QRect r(px(left), px(top), px(width), px(height));
        r.moveTopLeft(w->parentWidget()->mapFrom(client_, r.topLeft()));
        w->setGeometry(r);
        return w;
    }

  private:
    QWidget* client_;  // owned by the window
};

}  // namespace bench
