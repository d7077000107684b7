// The "Setups" window's procedures driven through a windowless host.
#include <gtest/gtest.h>

#include "settings/memory_store.h"
#include "support/fake_form_host.h"
#include "windows/forms/setups_procedures.h"

namespace obrisk::forms {
namespace {

using C = SetupsControl;

class SetupsProceduresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const std::string_view name : {"b", "CTF", "ctf", "a"}) {
            ASSERT_TRUE(setups.Save(name, "options of " + std::string(name)).ok());
        }
        procedures.open();
    }
    const std::vector<std::string>& items() const { return host.controls.at(C::lstSetups).items; }
    void pick(std::optional<int> at) { host.selected = at; }

    MemoryStore store;
    SetupCatalogue setups{store};
    test::FakeSetups host;
    std::vector<std::string> loaded;
    SetupsProcedures procedures{host, store,
                                [this](std::string_view text) { loaded.emplace_back(text); }};
};

TEST_F(SetupsProceduresTest, OpensOnTheListOfNamesInOrder) {
    EXPECT_EQ(items(), (std::vector<std::string>{"a", "b", "CTF", "ctf"}));
    EXPECT_FALSE(host.selected);
    EXPECT_EQ(host.focus, C::lstSetups);
}

TEST_F(SetupsProceduresTest, NamesShowExactly) {
    const std::vector<std::string> odd{" spaced ",   "[Setups]", "a\\b",          "a/b",
                                       "say \"hi\"", "x=y;z",    "Ça va — 日本語"};
    for (const std::string& name : odd) ASSERT_TRUE(setups.Save(name, name).ok());
    procedures.Form_Load();
    EXPECT_EQ(items(), setups.Names());
    for (std::size_t i = 0; i < items().size(); ++i) {
        pick(static_cast<int>(i));
        procedures.raise(C::cmdLoad, Click);
        EXPECT_EQ(loaded.back(), setups.OptionsOf(items()[i]));
    }
}

TEST_F(SetupsProceduresTest, WithNothingSelectedLoadAndDeleteDoNothing) {
    host.calls.clear();
    for (const C button : {C::cmdLoad, C::cmdDelete}) procedures.raise(button, Click);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(setups.Count(), 4u);
}

TEST_F(SetupsProceduresTest, LoadHandsOverTheOptionsAndStays) {
    pick(3);
    procedures.raise(C::cmdLoad, Click);
    pick(2);
    procedures.raise(C::cmdLoad, Click);
    EXPECT_EQ(loaded, (std::vector<std::string>{"options of ctf", "options of CTF"}));
    EXPECT_FALSE(host.closed);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SetupsProceduresTest, ASetupGoneSinceListedIsToldAndTheListRefilled) {
    ASSERT_TRUE(setups.Delete("b").ok());
    pick(1);
    procedures.raise(C::cmdLoad, Click);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"The setup \"b\" is no longer in the settings."});
    EXPECT_EQ(items(), (std::vector<std::string>{"a", "CTF", "ctf"}));
}

TEST_F(SetupsProceduresTest, DeleteAsksAndTheNextNameTakesItsPlace) {
    struct Case {
        int picked;
        bool yes;
        std::vector<std::string> left;
        std::optional<int> selected;
    };
    const Case cases[] = {
        {2, false, {"a", "b", "CTF", "ctf"}, 2},
        {2, true, {"a", "b", "ctf"}, 2},
        {2, true, {"a", "b"}, 1},
        {0, true, {"b"}, 0},
        {0, true, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string name = items()[static_cast<std::size_t>(c.picked)];
        SCOPED_TRACE(name);
        pick(c.picked);
        host.answers = {c.yes};
        host.questions.clear();
        procedures.raise(C::cmdDelete, Click);
        EXPECT_EQ(host.questions, std::vector<std::string>{"Delete the setup \"" + name + "\"?"});
        EXPECT_EQ(items(), c.left);
        EXPECT_EQ(setups.Names(), c.left);
        EXPECT_EQ(host.selected, c.selected);
    }
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(host.closed);
}

TEST_F(SetupsProceduresTest, AFailedDeleteIsTold) {
    store.failWith = "Access denied";
    pick(2);
    host.answers = {true};
    procedures.raise(C::cmdDelete, Click);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"The setup \"CTF\" could not be deleted from the settings: "
                                       "\"s435446\": Access denied"});
    EXPECT_EQ(items().size(), 4u);
    EXPECT_EQ(host.selected, 2);
}

TEST_F(SetupsProceduresTest, OnlyButtonClicksAct) {
    for (const auto& c : setupsForm().controls) {
        for (const Event e : {Click, Change, LostFocus, MouseUp}) {
            loaded.clear();
            host.questions.clear();
            host.closed = false;
            pick(0);
            procedures.raise(c.id, e);
            const bool acted = !loaded.empty() || !host.questions.empty() || host.closed;
            EXPECT_EQ(acted, (c.events & e) != 0) << c.name << " " << e;
        }
    }
    EXPECT_EQ(setups.Count(), 4u);  // each question was answered No
}

}  // namespace
}  // namespace obrisk::forms
