#pragma once

#include "database/connection_target.h"
#include "temp_directory.h"

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace zestawak::test {

// How a private server lets clients in: the login method its security database checks and
// whether the wire must be encrypted (firebird.conf's AuthServer and WireCrypt).
enum class ServerLogin {
    Srp,       // Firebird 3's own (AuthServer = Srp), the default
    LegacyAuth // as older servers log in (Legacy_Auth, Legacy_UserManager, security.sql's table)
};
enum class WireCrypt { Required, Enabled, Disabled }; // Required: the server's default

struct ServerSetup {
    ServerLogin login = ServerLogin::Srp;
    WireCrypt wireCrypt = WireCrypt::Required;
};
std::string setupName(const ServerSetup& setup); // "LegacyAuthEnabled"

// A Firebird server of the test's own, listening on a free loopback port, with its own security
// database holding SYSDBA with a known password. Started by the constructor (a few seconds),
// stopped by the destructor. Each instance has its own root, lock and temporary folders, so
// tests may run many at once.
// Built for Windows (run under Wine), it starts nothing: it stands for the Linux server that
// the test script started, given by ZESTAWAK_TEST_SERVER_HOST (default 127.0.0.1),
// ZESTAWAK_TEST_SERVER_PORT and ZESTAWAK_TEST_SERVER_PASSWORD (the set-up is the script's);
// stopping, killing, freezing
// and restarting it throw there.
class PrivateServer {
public:
    explicit PrivateServer(ServerSetup setup = {});
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    std::string host() const { return host_; }
    std::string port() const { return std::to_string(port_); }
    // The server's own path of a file of this machine (under Wine: the Unix path).
    std::string serverPath(const std::filesystem::path& local) const;
    // SYSDBA with the password the security database was made with.
    database::Credentials credentials() const;
    // The server's way to a database file of this machine.
    database::ConnectionTarget target(const std::string& databasePath,
                                      std::string characterSet = "WIN1250") const;

    // Stops the server now (for tests of a lost server); the destructor then does nothing more.
    void stop();
    // Ends the server at once (SIGKILL), as a crash or a pulled plug would: no shutdown work.
    void kill();
    // Freezes the server (SIGSTOP), as a hung server: the system still takes connections on its
    // port, nothing answers them. thaw() lets it go on; stop() and kill() thaw it first.
    void freeze();
    void thaw();
    // Starts the stopped or killed server again, on the same port with the same databases.
    void restart();

private:
    void prepareRoot();
    void createSecurityDatabase();
    bool tryStart(int port);

    std::string configuration(int port) const; // firebird.conf

    ServerSetup setup_;
    TempDirectory root_;
    std::string host_ = "127.0.0.1";
    std::string password_;
    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace zestawak::test
