// The machine of a PE file, from minimal headers written by the test.
#include "game/pe_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"
#include "support/open_counting.h"

namespace obrisk::game {
namespace {

TEST(GamePeMachine, ReadsTheMachineField) {
    std::string farHeader = test::peBytes(0x14c);
    farHeader[60] = static_cast<char>(0xF0);  // e_lfanew past the end
    std::string notPe = test::peBytes(0x14c);
    notPe[65] = 'X';
    const struct {
        const char* what;
        std::string bytes;
        Machine machine;
    } cases[] = {
        {"32-bit", test::peBytes(0x14c), Machine::I386},
        {"64-bit", test::peBytes(0x8664), Machine::Amd64},
        {"ARM64", test::peBytes(0xaa64), Machine::Other},
        {"no MZ", "ELF" + test::peBytes(0x14c), Machine::NotWindows},
        {"a header past the end", farHeader, Machine::NotWindows},
        {"no PE signature", notPe, Machine::NotWindows},
        {"a DOS header cut short", test::peBytes(0x14c).substr(0, 40), Machine::NotWindows},
        {"the machine cut short", test::peBytes(0x8664).substr(0, 69), Machine::NotWindows},
    };
    test::ScratchFolder folder;
    const auto files = makeNativeFileReader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadPeMachine(*files, test::utf8(folder.put("gamex86.dll", c.bytes))), c.machine);
    }
    EXPECT_EQ(ReadPeMachine(*files, test::utf8(folder.folder("folder.dll"))), Machine::NotWindows);
    // Under Wine an opening costs more than the reads: the header and the signature take one.
    test::OpenCounting counting;
    EXPECT_EQ(ReadPeMachine(counting, test::utf8(folder.put("quake2.exe", test::peBytes(0x14c)))),
              Machine::I386);
    EXPECT_EQ(counting.opened + counting.looked, 1);
    EXPECT_STREQ(MachineWord(Machine::I386), "32-bit");
    EXPECT_STREQ(MachineWord(Machine::Amd64), "64-bit");
}

}  // namespace
}  // namespace obrisk::game
