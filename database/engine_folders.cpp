/*
 * Works out from environment variables which folders the embedded engine uses, and from a
 * connection target which file it opens, without touching the disk.
 */
#include "engine_folders.h"

#include <cstdlib>

namespace zestawak::database {

std::string engineLockFolderPath() {
    // Set but empty counts as unset.
    if (const char* chosen = std::getenv("FIREBIRD_LOCK"); chosen && *chosen) {
        return chosen;
    }
#ifdef _WIN32
    return "%ProgramData%\\firebird";
#else
    return "/tmp/firebird";
#endif
}

std::vector<std::string> engineWorkFolders() {
    std::vector<std::string> folders;
    const char* chosen = std::getenv("FIREBIRD_LOCK");
#ifdef _WIN32
    const char* programData = std::getenv("ProgramData");
    // Expanded here because engineLockFolderPath returns its default with a literal %ProgramData%.
    if ((chosen == nullptr || *chosen == 0) && programData && *programData) {
        folders.push_back(std::string(programData) + "\\firebird");
    }
#endif
    // Off Windows the list is still empty here, so the lock folder always goes in.
    if ((chosen && *chosen) || folders.empty()) {
        folders.push_back(engineLockFolderPath());
    }
    if (const char* temporary = std::getenv("FIREBIRD_TMP"); temporary && *temporary) {
        folders.emplace_back(temporary);
    }
    return folders;
}

std::optional<std::string> localDatabaseFile(const ConnectionTarget& target) {
    // An empty path gives none too, even without a host.
    if (!target.host.empty() || target.database.empty()) {
        return std::nullopt;
    }
    return target.database;
}

} // namespace zestawak::database
