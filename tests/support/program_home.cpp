/*
 * Gives a program under test private folders for its configuration, state and Wine prefix by
 * deriving three environment variables from one set of paths, for a child process or for this one.
 */
#include "program_home.h"

#include <QByteArray>
#include <fstream>

namespace zestawak::test {

ProgramHome ProgramHome::under(const std::filesystem::path& folder) {
    return {.config = folder / "config", .state = folder / "state", .wine = folder / "wine"};
}

std::map<std::string, std::optional<std::string>> ProgramHome::environment() const {
    return {{"XDG_CONFIG_HOME", config.string()},
            {"XDG_STATE_HOME", state.string()},
            {"WINEPREFIX", wine.string()}};
}

void ProgramHome::apply() const {
    // Each value from environment() is set, so the dereference always finds one.
    for (const auto& [name, value] : environment()) {
        qputenv(name.c_str(), QByteArray::fromStdString(*value));
    }
}

void ProgramHome::writeEmptyRegistry() const {
    std::filesystem::create_directories(wine);
    // Truncates an existing file; the temporary stream closes at the end of the statement, so the
    // text is written before returning.
    std::ofstream(registryFile()) << "WINE REGISTRY Version 2\n";
}

void ProgramHome::writeAliasFile(const std::string& text) const {
    std::filesystem::create_directories(aliasFile().parent_path());
    std::ofstream(aliasFile()) << text;
}

ProcessRequest requestIn(const ProgramHome& home, std::string program,
                         std::vector<std::string> arguments, std::chrono::milliseconds bound) {
    // Fields not named keep their defaults, so the program gets an empty input that ends at once.
    return {.program = std::move(program),
            .arguments = std::move(arguments),
            .environment = home.environment(),
            .bound = bound};
}

} // namespace zestawak::test
