#include "launch/command_line.h"

#include "launch/engine_line.h"

namespace obrisk {
namespace {

std::string digit(CheckValue v) {
    return std::to_string(v);
}

}  // namespace

std::string CommandLine(const LaunchOptions& o, std::string_view directory, double total) {
    std::string line;
    line.reserve(256 + 2 * directory.size() + o.cmbMap.size());
    line += directory;
    line += "quake2.exe +set basedir ";
    line += BasedirWord(directory);
    line += " +set gamedir obrisk +set game obrisk +timelimit ";
    line += o.cmbTimeL;
    line += " +fraglimit ";
    line += o.cmbFragL;
    line += " +teamplay ";
    line += digit(o.chkTeamPlay);
    line += " +set bot_num ";
    line += o.cmbBotNum;
    line += " +skill ";
    line += o.cmbBotSkill;
    line += " +dmflags ";
    line += TotalText(total);
    line += " +bot_auto_skill ";
    line += digit(o.chkAutoSkill);
    line += " +map ";
    line += o.cmbMap;
    return line;
}

std::string_view BasedirWord(std::string_view directory) {
    // "." is the engine's own default, the folder the launch makes current, which the directory
    // change has just made the Quake II directory.
    return GameReadsAsOneWord(directory) ? directory : std::string_view(".");
}

Composition FillCom(const LaunchOptions& options, SettingsStore& store) {
    Composition c;
    c.perFlag = flags(options.dmflags);
    c.total = DmflagsTotal(c.perFlag);
    c.directorySaved = store.WriteSetting(kAppName, kPathSection, kPathKey, options.txtPath);
    c.directory = store.ReadSetting(kAppName, kPathSection, kPathKey);
    c.commandLine = CommandLine(options, c.directory, c.total);
    return c;
}

}  // namespace obrisk
