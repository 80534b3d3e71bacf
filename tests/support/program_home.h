#pragma once

#include "process_runner.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zestawak::test {

// Where a program of ours keeps what is the user's: the alias file and the wishes under
// XDG_CONFIG_HOME, the journal under XDG_STATE_HOME, the manager's user.reg under WINEPREFIX.
// A test points all three at folders of its own, so it never reads or changes the user's.
struct ProgramHome {
    std::filesystem::path config;
    std::filesystem::path state;
    std::filesystem::path wine;

    // config/, state/ and wine/ under one folder.
    static ProgramHome under(const std::filesystem::path& folder);

    // The three variables, for a ProcessRequest's environment.
    std::map<std::string, std::optional<std::string>> environment() const;
    // The same set in this process, for a window a test opens in it.
    void apply() const;

    std::filesystem::path aliasFile() const { return config / "zestawak" / "aliases.ini"; }
    std::filesystem::path registryFile() const { return wine / "user.reg"; }
    // A user.reg without the manager's keys: its defaults apply, and nothing is warned of.
    void writeEmptyRegistry() const;
    // The alias file, its folder made first.
    void writeAliasFile(const std::string& text) const;
};

// `program` with `arguments`, run in `home`, killed past `bound`.
ProcessRequest requestIn(const ProgramHome& home, std::string program,
                         std::vector<std::string> arguments,
                         std::chrono::milliseconds bound = ProcessRequest{}.bound);

} // namespace zestawak::test
