// A front end with no window: controls held as plain values, started from a window's
// description, and every call the procedures make written down.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "windows/forms/form_host.h"

namespace obrisk::test {

template <class Id, class Base>
class FakeControls : public Base {
  public:
    struct State {
        std::string text;
        CheckValue check = kUnchecked;
        bool visible = true;
        bool enabled = true;
        std::vector<std::string> items;
    };

    explicit FakeControls(const forms::FormDescription<Id>& form) : form_(form) {
        for (const auto& c : form.controls) {
            State& s = controls[c.id];
            s.text = std::string(c.caption);
            s.check = c.check;
            s.visible = c.visible;
            for (const auto item : c.items) s.items.emplace_back(item);
        }
    }

    std::map<Id, State> controls;
    std::vector<std::string> calls;     // the changes asked for, in order
    std::vector<std::string> messages;  // message boxes shown, in order
    std::vector<std::string> later;     // messages waiting for the event to finish
    Id focus{};

    // What the toolkit does once the event being handled has run to its end.
    void finishEvent() {
        for (auto& m : later) messages.push_back(std::move(m));
        later.clear();
    }

    std::string nameOf(Id id) const {
        const auto& c = forms::describedControl(form_, id);
        return c.index < 0 ? std::string(c.name)
                           : std::string(c.name) + "(" + std::to_string(c.index) + ")";
    }

    std::string text(Id id) const override { return controls.at(id).text; }
    CheckValue checkValue(Id id) const override { return controls.at(id).check; }
    void setText(Id id, std::string_view text) override {
        calls.push_back("setText " + nameOf(id) + " " + std::string(text));
        controls.at(id).text = std::string(text);
    }
    void setCheckValue(Id id, CheckValue value) override {
        calls.push_back("setCheckValue " + nameOf(id) + " " + std::to_string(value));
        controls.at(id).check = value;
    }
    void setVisible(Id id, bool visible) override {
        calls.push_back("setVisible " + nameOf(id) + " " + std::to_string(visible));
        controls.at(id).visible = visible;
    }
    void setEnabled(Id id, bool enabled) override {
        calls.push_back("setEnabled " + nameOf(id) + " " + std::to_string(enabled));
        controls.at(id).enabled = enabled;
    }
    void appendItem(Id id, std::string_view item) override {
        calls.push_back("appendItem " + nameOf(id) + " " + std::string(item));
        controls.at(id).items.emplace_back(item);
    }
    void setFocus(Id id) override {
        calls.push_back("setFocus " + nameOf(id));
        focus = id;
    }
    void showMessage(std::string_view text) override {
        calls.push_back("showMessage");
        messages.emplace_back(text);
    }
    void showMessageLater(std::string text) override {
        calls.push_back("showMessageLater");
        later.push_back(std::move(text));
    }

  private:
    const forms::FormDescription<Id>& form_;
};

class FakeForm1 final : public FakeControls<forms::Form1Control, forms::Form1Host> {
  public:
    FakeForm1() : FakeControls(forms::form1()) {}
    int mapManagerShown = 0;
    bool mapManagerOpen = false;
    bool open = true;
    std::function<void(std::string_view)> appendFromMapManager;
    bool isMapManagerOpen() const override { return mapManagerOpen; }
    void openMapManager(std::function<void(std::string_view)> append) override {
        calls.push_back("openMapManager");
        ++mapManagerShown;
        mapManagerOpen = true;
        appendFromMapManager = std::move(append);
    }
    void raiseMapManager() override {
        calls.push_back("raiseMapManager");
        ++mapManagerShown;
    }
    bool isOpen() const override { return open; }
    bool shown = true;
    int followed = 0;  // how often the procedures said what is followed changed
    void hideWindows() override {
        calls.push_back("hideWindows");
        shown = false;
    }
    void showWindows() override {
        calls.push_back("showWindows");
        shown = true;
    }
    void followStarts() override {
        calls.push_back("followStarts");
        ++followed;
    }
    // Answered from a queue set by the test: No once it runs dry.
    std::deque<bool> answers;
    std::vector<std::string> questions;
    bool askYesNo(std::string_view text) override {
        calls.push_back("askYesNo");
        questions.emplace_back(text);
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::string savedOptions;  // what the last "Save Setup As" window was opened with
    std::function<void(std::string_view)> loadFromSetups;
    void openSaveSetup(std::string optionsText) override {
        calls.push_back("openSaveSetup");
        savedOptions = std::move(optionsText);
    }
    void openSetups(std::function<void(std::string_view)> load) override {
        calls.push_back("openSetups");
        loadFromSetups = std::move(load);
    }
    std::function<void(std::string_view, const WineChoice&)> useFromFind;
    void openFindQuake2(std::function<void(std::string_view, const WineChoice&)> use) override {
        calls.push_back("openFindQuake2");
        useFromFind = std::move(use);
    }
    forms::InstalledMapsLinks mapsLinks;  // what the last "Installed Maps" window was given
    void openInstalledMaps(forms::InstalledMapsLinks links) override {
        calls.push_back("openInstalledMaps");
        mapsLinks = std::move(links);
    }
    void reloadMapManager() override { calls.push_back("reloadMapManager"); }
};

class FakeForm2 final : public FakeControls<forms::Form2Control, forms::Form2Host> {
  public:
    FakeForm2() : FakeControls(forms::form2()) {}
};

// Answers the questions asked from a queue set by the test: No once it runs dry.
template <class Id, class Base>
class FakeDialog : public FakeControls<Id, Base> {
  public:
    using FakeControls<Id, Base>::FakeControls;
    std::deque<bool> answers;
    std::vector<std::string> questions;
    bool closed = false;
    bool askYesNo(std::string_view text) override {
        this->calls.push_back("askYesNo");
        questions.emplace_back(text);
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void close() override {
        this->calls.push_back("close");
        closed = true;
    }
};

class FakeSaveSetup final : public FakeDialog<forms::SaveSetupControl, forms::SaveSetupHost> {
  public:
    FakeSaveSetup() : FakeDialog(forms::saveSetupForm()) {}
};

class FakeSetups final : public FakeDialog<forms::SetupsControl, forms::SetupsHost> {
  public:
    FakeSetups() : FakeDialog(forms::setupsForm()) {}
    std::optional<int> selected;
    void clearItems(forms::SetupsControl id) override {
        calls.push_back("clearItems " + nameOf(id));
        controls.at(id).items.clear();
        selected.reset();
    }
    std::optional<int> selectedItem(forms::SetupsControl) const override { return selected; }
    void setSelectedItem(forms::SetupsControl id, std::optional<int> item) override {
        calls.push_back("setSelectedItem " + nameOf(id) + " " +
                        (item ? std::to_string(*item) : "none"));
        selected = item;
    }
};

class FakeInstalledMaps final
    : public FakeDialog<forms::InstalledMapsControl, forms::InstalledMapsHost> {
  public:
    FakeInstalledMaps() : FakeDialog(forms::installedMaps()) {}
    std::optional<int> selected;
    void setItems(forms::InstalledMapsControl id, const std::vector<std::string>& items) override {
        calls.push_back("setItems " + nameOf(id) + " " + std::to_string(items.size()));
        controls.at(id).items = items;
        selected.reset();
    }
    std::optional<int> selectedItem(forms::InstalledMapsControl) const override { return selected; }
    void setSelectedItem(forms::InstalledMapsControl id, std::optional<int> item) override {
        calls.push_back("setSelectedItem " + nameOf(id) + " " +
                        (item ? std::to_string(*item) : "none"));
        selected = item;
    }
};

class FakeFind final : public FakeDialog<forms::FindControl, forms::FindHost> {
  public:
    FakeFind() : FakeDialog(forms::findQuake2()) {}
    std::optional<int> selected;
    void clearItems(forms::FindControl id) override {
        calls.push_back("clearItems " + nameOf(id));
        controls.at(id).items.clear();
        selected.reset();
    }
    std::optional<int> selectedItem(forms::FindControl) const override { return selected; }
    void setSelectedItem(forms::FindControl id, std::optional<int> item) override {
        calls.push_back("setSelectedItem " + nameOf(id) + " " +
                        (item ? std::to_string(*item) : "none"));
        selected = item;
    }
};

}  // namespace obrisk::test
