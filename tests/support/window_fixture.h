// The main window on a real settings file in a temporary XDG_CONFIG_HOME, a recording System
// and a recorder for its message boxes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <deque>
#include <memory>

#include "settings/ini_file_store.h"
#include "support/recording_system.h"
#include "support/temp_dir.h"
#include "windows/qt/classic_frame.h"
#include "windows/qt/command_line_box.h"
#include "windows/qt/main_window.h"
#include "windows/qt/map_manager_window.h"
#include "windows/qt/option_combo_box.h"
#include "windows/qt/wrap_check_box.h"

namespace obrisk::test {

// The main window's dmflags box of control index `index`.
inline WrapCheckBox* dmflagsBox(const Form1& f, std::int16_t index) {
    return f.control<WrapCheckBox>(*forms::dmflagsControl(index));
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1); }
    void TearDown() override {
        form.reset();
        QApplication::processEvents();
    }

    Form1& open() {
        form = std::make_unique<Form1>(
            store, system,
            [this](QWidget*, const QString& text) { messages.push_back(text.toStdString()); },
            [this](QWidget*, const QString& text) {
                questions.push_back(text.toStdString());
                if (answers.empty()) return false;
                const bool yes = answers.front();
                answers.pop_front();
                return yes;
            });
        form->Form_Load();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }

    std::string line() const {
        return form->control<CommandLineBox>(forms::Form1Control::txtComLine)->text().toStdString();
    }
    std::string stored(const char* section, const char* key) const {
        return store.ReadSetting("Obrisk2", section, key, "<absent>");
    }
    static void type(QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    static void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(w, button, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
    }
    // Where a control stands in its window's client area, also within a frame.
    static QRect placeInClient(const QWidget* w, const QWidget* client) {
        return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
    }
    Form2& mapManager() {
        click(form->control<QPushButton>(forms::Form1Control::Command2));
        Form2* f2 = form->mapManager();
        EXPECT_NE(f2, nullptr);
        return *f2;
    }

    TempDir tmp;
    IniFileStore store{tmp.path() / "Obrisk2" / "Obrisk2.conf"};
    RecordingSystem system;
    std::vector<std::string> messages;
    // The questions asked, answered from the front of `answers`: No once it runs dry.
    std::vector<std::string> questions;
    std::deque<bool> answers;
    std::unique_ptr<Form1> form;
};

}  // namespace obrisk::test
