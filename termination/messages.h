#pragma once

// What the forced end tells the referee on standard error (README: Messages): "PROGRAM: WHY,
// więc kończy się bez czekania. LEFT BEHIND".

#include <chrono>
#include <string>

namespace zestawak::termination {

inline constexpr const char* kDatabaseWaitMessage =
    "zapewne czeka na bazę danych, która nie odpowiada";
inline constexpr const char* kDatabaseLeftBehindMessage =
    "Niezatwierdzone zmiany wycofa serwer bazy danych.";
inline constexpr const char* kSecondRequestMessage = "drugie żądanie zakończenia";
// The grace passed; `doing` says what the program was doing.
std::string graceOverMessage(std::chrono::seconds grace, const std::string& doing);
std::string forcedEndMessage(const std::string& programName, const std::string& why,
                             const std::string& leftBehind);

} // namespace zestawak::termination
