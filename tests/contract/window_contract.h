// The fixture of the window scenarios: each test starts a front end's windows afresh through
// its driver, on settings of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "contract/window_driver.h"

namespace obrisk::test {

class WindowContract : public ::testing::Test {
  protected:
    void SetUp() override { d = MakeWindowDriver(); }
    void TearDown() override { d.reset(); }

    WindowDriver& open() {
        d->open();
        return *d;
    }
    std::string line() { return d->text(C::txtComLine); }
    bool lineHas(std::string_view piece) { return line().find(piece) != std::string::npos; }
    std::string stored(std::string_view section, std::string_view key) {
        return d->store().ReadSetting(kAppName, section, key, "<absent>");
    }

    std::unique_ptr<WindowDriver> d;
};

}  // namespace obrisk::test
