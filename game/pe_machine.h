// Which processor a Windows program or library is built for, from its PE header: a 32-bit game
// cannot load a 64-bit gamex86.dll, and a Wine without its 32-bit part cannot run either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace obrisk::game {

enum class Machine { NotWindows, I386, Amd64, Other };

// "32-bit", "64-bit", "not a Windows program", "for another processor".
const char* MachineWord(Machine machine);

// The machine a PE machine field names.
Machine MachineOfField(std::uint16_t field);

// The machine of `file`, from at most 70 of its bytes; NotWindows for anything that cannot be read.
Machine ReadPeMachine(FileReader& files, const std::string& file);

}  // namespace obrisk::game
