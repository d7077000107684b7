// The map manager's procedures driven through a windowless host, wired to the main window's.
#include <gtest/gtest.h>

#include "settings/memory_store.h"
#include "support/fake_form_host.h"
#include "support/recording_system.h"
#include "windows/forms/form1_procedures.h"
#include "windows/forms/form2_procedures.h"

namespace obrisk::forms {
namespace {

using C = Form2Control;

class Form2ProceduresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        main.Form_Load();
        mainHost.calls.clear();
        procedures.open();
    }
    void add(std::string_view name) {
        host.controls.at(C::txtNewMap).text = std::string(name);
        procedures.raise(C::cmdAddMap, Click);
    }
    void remove(std::string_view name) {
        host.controls.at(C::Map2Remove).text = std::string(name);
        procedures.raise(C::Command1, Click);
    }
    std::string slot(int i) const {
        return store.ReadSetting(kAppName, kMapListSection, SlotKey(i), "<absent>");
    }
    const std::vector<std::string>& mapList() const {
        return mainHost.controls.at(Form1Control::cmbMap).items;
    }

    MemoryStore store;
    RecordingSystem system;
    test::FakeForm1 mainHost;
    Form1Procedures main{mainHost, store, system};
    test::FakeForm2 host;
    Form2Procedures procedures{host, store,
                               [this](std::string_view name) { main.appendToMapList(name); }};
};

TEST_F(Form2ProceduresTest, OpensOnTheNewMapBox) {
    EXPECT_EQ(host.focus, C::txtNewMap);
    EXPECT_EQ(procedures.manager().n(), 1);
    EXPECT_EQ(host.text(C::txtNewMap), "");
    EXPECT_EQ(host.text(C::Map2Remove), "");
}

TEST_F(Form2ProceduresTest, AddStoresTellsAndOffersTheMapAtOnce) {
    const std::string before = mainHost.text(Form1Control::txtComLine);
    add("my map");
    EXPECT_EQ(slot(1), "my map");
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"my map has been added  to the Map drop down list1 is "
                                       "what n is"});
    EXPECT_EQ(mapList().back(), "my map");
    EXPECT_EQ(mainHost.text(Form1Control::cmbMap), "base1");
    EXPECT_EQ(mainHost.text(Form1Control::txtComLine), before);
    EXPECT_EQ(procedures.manager().n(), 2);
    add("second");
    EXPECT_EQ(slot(2), "second");
    EXPECT_EQ(host.text(C::txtNewMap), "second");  // the boxes keep their text
}

TEST_F(Form2ProceduresTest, RemoveFreesTheSlotForTheNextAdd) {
    add("a");
    add("b");
    remove("a");
    EXPECT_EQ(slot(1), "<absent>");
    EXPECT_EQ(host.messages.back(), "a will be removed on restart");
    EXPECT_EQ(procedures.manager().n(), 1);
    EXPECT_EQ(mapList().size(), 57u);  // stays listed until the next start
    add("c");
    EXPECT_EQ(slot(1), "c");
    const auto told = host.messages.size();
    remove("nowhere");
    EXPECT_EQ(host.messages.size(), told);
}

TEST_F(Form2ProceduresTest, AFullCatalogueRefusesTheAdd) {
    for (int i = 1; i <= kSlotCount; ++i) {
        ASSERT_TRUE(
            store.WriteSetting(kAppName, kMapListSection, SlotKey(i), "m" + std::to_string(i))
                .ok());
    }
    procedures.Form_Load();
    add("extra");
    EXPECT_EQ(host.messages.back(),
              "All 35 user map slots are in use, so extra was not added. Remove a map first, "
              "then add it again.");
    EXPECT_EQ(mainHost.calls.size(), 0u);
}

TEST_F(Form2ProceduresTest, AFailedSaveIsToldAndNothingIsOffered) {
    store.failWith = "Disk full";
    add("lost");
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"lost could not be saved, so it was not added: \"List1\": "
                                       "Disk full"});
    EXPECT_EQ(mainHost.calls.size(), 0u);
}

TEST_F(Form2ProceduresTest, OnlyButtonClicksAct) {
    for (const auto& c : form2().controls) {
        for (const Event e : {Click, Change, LostFocus, MouseUp}) {
            // A map to remove, and a free slot to add to.
            ASSERT_TRUE(store.WriteSetting(kAppName, kMapListSection, SlotKey(1), "x").ok());
            ASSERT_TRUE(store.RemoveSetting(kAppName, kMapListSection, SlotKey(2)).ok());
            procedures.Form_Load();
            host.messages.clear();
            host.controls.at(C::txtNewMap).text = "y";
            host.controls.at(C::Map2Remove).text = "x";
            procedures.raise(c.id, e);
            EXPECT_EQ(!host.messages.empty(), (c.events & e) != 0) << c.name << " " << e;
        }
    }
}

}  // namespace
}  // namespace obrisk::forms
