// Windows (under Wine): the Linux Firebird server that the test script started; nothing is
// started or stopped here.
#include "private_server.h"

#include <cstdlib>
#include <stdexcept>
#include <windows.h>

namespace zestawak::test {

namespace {

std::string variable(const char* name, const char* fallback = nullptr) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
        return value;
    }
    if (fallback != nullptr) {
        return fallback;
    }
    throw std::runtime_error(std::string(name) +
                             " is not set: the test script gives the server these tests use");
}

[[noreturn]] void notHere(const char* what) {
    throw std::runtime_error(std::string("the server cannot be ") + what +
                             " from Windows: it is the test script's");
}

} // namespace

std::string setupName(const ServerSetup& setup) {
    return setup.login == ServerLogin::LegacyAuth ? "LegacyAuth" : "Srp";
}

PrivateServer::PrivateServer(ServerSetup setup)
    : setup_(setup), root_("zestawak-fbserver"),
      host_(variable("ZESTAWAK_TEST_SERVER_HOST", "127.0.0.1")),
      password_(variable("ZESTAWAK_TEST_SERVER_PASSWORD")),
      port_(std::stoi(variable("ZESTAWAK_TEST_SERVER_PORT"))) {}

PrivateServer::~PrivateServer() = default;

database::Credentials PrivateServer::credentials() const {
    return {"SYSDBA", password_};
}

database::ConnectionTarget PrivateServer::target(const std::string& databasePath,
                                                 std::string characterSet) const {
    return database::ConnectionTarget{databasePath, host(), port(), std::move(characterSet)};
}

std::string PrivateServer::serverPath(const std::filesystem::path& local) const {
    // Wine's own call: the Unix path of a Windows one, which the Linux server can open.
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr) {
        throw std::runtime_error("not under Wine: the server cannot reach this machine's files");
    }
    char* name = unixName(local.wstring().c_str());
    if (name == nullptr) {
        throw std::runtime_error("no Unix path for " + local.string());
    }
    std::string result(name);
    HeapFree(GetProcessHeap(), 0, name);
    // Drive C: comes back through the prefix's link dosdevices/c:, whose colon Firebird would
    // take for the end of a host name; the link points at drive_c in every Wine prefix.
    const std::string link = "/dosdevices/c:/";
    if (const auto at = result.find(link); at != std::string::npos) {
        result.replace(at, link.size(), "/drive_c/");
    }
    return result;
}

void PrivateServer::stop() {
    notHere("stopped");
}
void PrivateServer::kill() {
    notHere("killed");
}
void PrivateServer::freeze() {
    notHere("frozen");
}
void PrivateServer::thaw() {
    notHere("thawed");
}
void PrivateServer::restart() {
    notHere("restarted");
}

} // namespace zestawak::test
