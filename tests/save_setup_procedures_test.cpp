// The "Save Setup As" window's procedures driven through a windowless host.
#include <gtest/gtest.h>

#include "settings/memory_store.h"
#include "support/fake_form_host.h"
#include "windows/forms/save_setup_procedures.h"

namespace obrisk::forms {
namespace {

using C = SaveSetupControl;

constexpr std::string_view kOptions = "v=1\nmap=q2dm1\n";

class SaveSetupProceduresTest : public ::testing::Test {
  protected:
    void SetUp() override { procedures.open(); }
    void ok(std::string_view name) {
        host.controls.at(C::txtName).text = std::string(name);
        procedures.raise(C::cmdOK, Click);
    }
    // Still open, on the name as typed, for another try.
    void expectKept(std::string_view name) {
        EXPECT_FALSE(host.closed);
        EXPECT_EQ(host.text(C::txtName), name);
        EXPECT_EQ(host.focus, C::txtName);
    }

    MemoryStore store;
    SetupCatalogue setups{store};
    test::FakeSaveSetup host;
    SaveSetupProcedures procedures{host, store, std::string(kOptions)};
};

TEST_F(SaveSetupProceduresTest, OpensOnTheNameBox) {
    EXPECT_EQ(host.focus, C::txtName);
    EXPECT_EQ(host.text(C::txtName), "");
}

TEST_F(SaveSetupProceduresTest, AnyNameIsStoredAsTyped) {
    const std::string longest(kLongestSetupName, 'y');
    for (const std::string& name :
         std::vector<std::string>{"CTF night / 2", "a\\b", "x=y;z", "[Setups]", "say \"hi\"",
                                  "Ça va — 日本語", " spaced ", "%0A", longest}) {
        SCOPED_TRACE(std::string(name));
        test::FakeSaveSetup window;
        SaveSetupProcedures saving{window, store, std::string(kOptions)};
        window.controls.at(C::txtName).text = std::string(name);
        saving.raise(C::cmdOK, Click);
        EXPECT_EQ(setups.OptionsOf(name), kOptions);
        EXPECT_TRUE(window.closed);
        EXPECT_TRUE(window.messages.empty());
        EXPECT_TRUE(window.questions.empty());
    }
}

TEST_F(SaveSetupProceduresTest, AnEmptyNameIsAskedFor) {
    ok("");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Type a name for the setup."});
    expectKept("");
    EXPECT_EQ(store.writes, 0);
}

TEST_F(SaveSetupProceduresTest, AStoredNameIsReplacedOnlyOnYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        ASSERT_TRUE(setups.Save("Duel \"1\"", "old").ok());
        host.closed = false;
        host.questions.clear();
        host.answers = {yes};
        ok("Duel \"1\"");
        EXPECT_EQ(host.questions, std::vector<std::string>{"Replace the setup \"Duel \"1\"\"?"});
        EXPECT_EQ(setups.OptionsOf("Duel \"1\""), yes ? kOptions : "old");
        if (yes) {
            EXPECT_TRUE(host.closed);
        } else {
            expectKept("Duel \"1\"");
        }
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST_F(SaveSetupProceduresTest, ANameDifferingOnlyInCaseIsAnotherSetup) {
    ASSERT_TRUE(setups.Save("CTF", "old").ok());
    ok("ctf");
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.closed);
    EXPECT_EQ(setups.Names(), (std::vector<std::string>{"CTF", "ctf"}));
    EXPECT_EQ(setups.OptionsOf("CTF"), "old");
}

TEST_F(SaveSetupProceduresTest, AFullCatalogueTakesNoNewNameButAReplacement) {
    // Stored as the catalogue stores them, without a read of the whole section for each.
    for (std::size_t i = 0; i < kMostSetups; ++i) {
        const std::string name = "s" + std::to_string(i);
        store.values[{std::string(kAppName), std::string(kSetupsSection), SetupKey(name)}] =
            "name=" + name + "\nold";
    }
    ASSERT_EQ(setups.Count(), kMostSetups);
    ok("one more");
    EXPECT_EQ(host.messages, std::vector<std::string>{"999 setups are stored already: delete one "
                                                      "to save another."});
    expectKept("one more");
    EXPECT_FALSE(setups.Holds("one more"));
    host.answers = {true};
    ok("s998");
    EXPECT_EQ(setups.OptionsOf("s998"), kOptions);
    EXPECT_TRUE(host.closed);
}

TEST_F(SaveSetupProceduresTest, AFailedSaveIsToldAndTheWindowStays) {
    const std::string tooLong(kLongestSetupName + 1, 'x');
    struct Case {
        std::string name;
        std::optional<std::string> storeFails;
        std::string message;
    };
    const Case cases[] = {
        {"a/b", "Disk full",
         "The setup \"a/b\" could not be saved in the settings: \"s612f62\": Disk full"},
        {tooLong, std::nullopt,
         "The setup \"" + tooLong + "\" could not be saved in the settings: \"" + tooLong +
             "\": a setup's name has at most 64 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.failWith = c.storeFails;
        host.messages.clear();
        ok(c.name);
        EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
        expectKept(c.name);
        EXPECT_FALSE(setups.Holds(c.name));
    }
}

TEST_F(SaveSetupProceduresTest, CancelLeavesWithoutSaving) {
    host.controls.at(C::txtName).text = "kept";
    procedures.raise(C::cmdCancel, Click);
    EXPECT_TRUE(host.closed);
    EXPECT_EQ(store.writes, 0);
}

TEST_F(SaveSetupProceduresTest, OnlyButtonClicksAct) {
    for (const auto& c : saveSetupForm().controls) {
        for (const Event e : {Click, Change, LostFocus, MouseUp}) {
            host.closed = false;
            host.controls.at(C::txtName).text = "fresh";
            procedures.raise(c.id, e);
            EXPECT_EQ(host.closed, (c.events & e) != 0) << c.name << " " << e;
            ASSERT_TRUE(setups.Delete("fresh").ok());
        }
    }
}

}  // namespace
}  // namespace obrisk::forms
