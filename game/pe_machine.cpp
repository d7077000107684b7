#include "game/pe_machine.h"

#include "platform/pe_header.h"

namespace obrisk::game {
const char* MachineWord(Machine machine) {
    switch (machine) {
        case Machine::I386:
            return "32-bit";
        case Machine::Amd64:
            return "64-bit";
        case Machine::Other:
            return "for another processor";
        case Machine::NotWindows:
            break;
    }
    return "not a Windows program";
}

Machine MachineOfField(std::uint16_t field) {
    switch (field) {
        case 0x14c:
            return Machine::I386;
        case 0x8664:
            return Machine::Amd64;
        default:
            return Machine::Other;
    }
}

Machine ReadPeMachine(FileReader& files, const std::string& file) {
    const std::optional<std::uint16_t> field = ReadPeMachineField(files, file);
    // A machine of 0 is a file cut short after its signature: no program the game can load.
    return field && *field != 0 ? MachineOfField(*field) : Machine::NotWindows;
}

}  // namespace obrisk::game
