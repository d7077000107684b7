// The dmflags check boxes and the number they add up to on the command line.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "launch/check_value.h"

namespace obrisk {

struct DmflagsRow {
    std::int16_t controlIndex;
    std::string_view caption;
    double value;
};

inline constexpr std::array<DmflagsRow, 19> DmflagsTable{{
    {1, "No Health", 1},
    {2, "No Powerups", 2},
    {4, "Weapons Stay", 4},
    {8, "No Falling Damage", 8},
    {16, "Instant Powerups", 16},
    {32, "Same Map", 32},
    {64, "Teams By Skin", 64},
    {128, "Teams by Model", 128},
    {256, "No Friendly Fire", 256},
    {512, "Spawn Farthest", 512},
    {1024, "Force Respawn", 1024},
    {2048, "No Armor", 2048},
    {4096, "Allow Exit", 4096},
    {8192, "Infinite Ammo", 8192},
    {16384, "Quad Drop", 16384},
    {6, "Fixed FOV", 32768},
    {70, "Armor Protect", 131072},
    {71, "CTF Forced Join", 262144},
    {72, "CTF No Tech Powerups", 524288},
}};

// Check values of the dmflags boxes, by control index. Indexes outside the table are ignored.
using DmflagsBoxes = std::map<std::int16_t, CheckValue>;

// One value per table row: the row's value when its box is set, else 0.
using PerFlagValues = std::array<double, DmflagsTable.size()>;

PerFlagValues flags(const DmflagsBoxes& boxes);
double DmflagsTotal(const PerFlagValues& perFlag);

// Plain decimal digits: no sign, fraction, exponent or grouping.
std::string TotalText(double total);

}  // namespace obrisk
