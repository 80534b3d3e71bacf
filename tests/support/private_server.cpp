/*
 * Runs a throwaway Firebird server for tests, in a temporary folder with its own configuration,
 * security database, lock folder and log. The constructor fills the folder, creates the SYSDBA
 * user with isql and then starts the server on a free loopback port, in that order, as each step
 * uses the files of the one before. A start counts as done when the kernel's tables show the
 * spawned process itself listening. From then on pid_ holds the running process and is -1 after
 * stop or kill; port_ outlives both, so that restart can come back at the same address.
 */
#include "private_server.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace zestawak::test {

namespace fs = std::filesystem;

namespace {

const fs::path kFirebirdHome = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const fs::path kServerBinary = "/usr/sbin/firebird";
const fs::path kIsql = "/usr/bin/isql-fb";
// Read just for the LegacyAuth login, when the security database is made.
const fs::path kLegacySecurityScript = "/usr/share/firebird/3.0/security.sql";
constexpr const char* kPassword = "test-password-3141";

// Lets the kernel choose a port and gives it back at once. Nothing reserves it afterwards, so
// another process can take it before the server does; the constructor answers that by trying again
// with a new port.
int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        throw std::runtime_error("socket: " + std::string(std::strerror(errno)));
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for any free one; getsockname then tells which it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind: " + std::string(std::strerror(errno)));
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// The inodes of the sockets listening on 127.0.0.1:port, from the kernel's table.
std::vector<std::string> listeningSocketInodes(int port) {
    // Eight hex digits, a colon, four hex digits and the ending null make 14 characters.
    char local[16];
    std::snprintf(local, sizeof local, "0100007F:%04X", port);
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line); // the heading
    std::vector<std::string> inodes;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        // Queues and timer are pairs joined by a colon, so each reads as one word and the inode is
        // the tenth.
        std::string slot, localAddress, remoteAddress, state, queues, timer, retransmits, uid,
            timeout, inode;
        fields >> slot >> localAddress >> remoteAddress >> state >> queues >> timer >>
            retransmits >> uid >> timeout >> inode;
        // State 0A is LISTEN. Connections accepted on the same port share the local address and
        // must not count.
        if (localAddress == local && state == "0A") {
            inodes.push_back(inode);
        }
    }
    return inodes;
}

// True when this very process listens on the port. Seeing only that the port accepts is not
// enough: tests run in parallel, and another test's server may have taken the port meanwhile.
bool listensOn(pid_t pid, int port) {
    const std::vector<std::string> inodes = listeningSocketInodes(port);
    if (inodes.empty()) {
        return false;
    }
    // If the process has already ended, its folder cannot be opened; with an error code the walk
    // is then empty instead of throwing.
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        // A descriptor closed during the walk gives an empty target, which matches no socket.
        const std::string target = fs::read_symlink(entry.path(), error).string();
        for (const std::string& inode : inodes) {
            if (target == "socket:[" + inode + "]") {
                return true;
            }
        }
    }
    return false;
}

// A file that cannot be opened gives an empty string, so an error message can still be built when
// there is no log yet.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent's environment with the Firebird folders pointed at the private root.
std::vector<std::string> environmentFor(const fs::path& root) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        // Inherited values are dropped first, so the ones added below are not second entries of
        // the same name. The ISC_ variables go too, because ISC_USER and ISC_PASSWORD would log
        // isql in as someone else.
        if (!variable.starts_with("FIREBIRD=") && !variable.starts_with("FIREBIRD_LOCK=") &&
            !variable.starts_with("FIREBIRD_TMP=") && !variable.starts_with("ISC_")) {
            variables.emplace_back(variable);
        }
    }
    variables.push_back("FIREBIRD=" + root.string());
    variables.push_back("FIREBIRD_LOCK=" + (root / "lock").string());
    variables.push_back("FIREBIRD_TMP=" + (root / "tmp").string());
    return variables;
}

// Starts a program with no input and with both output streams in the log, and returns without
// waiting. The caller owns the process and must reap it, through hasEnded or waitpid.
pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Appending keeps the output of earlier attempts, so the message after the last failure shows
    // them all.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the opening of the log: it copies whatever standard output is at that moment.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv, envp;
    for (const auto& argument : arguments) {
        // The pointers lead into the caller's strings, which live until the call returns.
        // posix_spawn wants char* but does not write through it.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    for (const auto& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    pid_t pid = -1;
    // The path is used as it stands, without a search of PATH. The error comes back as the return
    // value, so it is that value, not errno, that goes into the message.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
    }
    return pid;
}

// True when the process has ended (and is reaped).
bool hasEnded(pid_t pid, std::chrono::milliseconds wait) {
    // Polls about every 20 ms until the time is up. The check comes before the clock, so even a
    // zero wait looks once.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    do {
        int status = 0;
        const pid_t result = ::waitpid(pid, &status, WNOHANG);
        // ECHILD means there is no such child any more, as when it was reaped earlier; that counts
        // as ended.
        if (result == pid || (result < 0 && errno == ECHILD)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

} // namespace

// Joins login and encryption into one word, for example LegacyAuthDisabled or SrpRequired.
std::string setupName(const ServerSetup& setup) {
    std::string name = setup.login == ServerLogin::LegacyAuth ? "LegacyAuth" : "Srp";
    switch (setup.wireCrypt) {
    case WireCrypt::Required:
        return name + "Required";
    case WireCrypt::Enabled:
        return name + "Enabled";
    case WireCrypt::Disabled:
        return name + "Disabled";
    }
    // Reached just by a value outside the enumeration; the switch has no default.
    return name;
}

// If this throws, the destructor does not run, but no server is left behind: tryStart ends and
// reaps its process before it returns false.
PrivateServer::PrivateServer(ServerSetup setup)
    : setup_(setup), root_("zestawak-fbserver"), password_(kPassword) {
    prepareRoot();
    createSecurityDatabase();
    // A new port for each of the five attempts, as the usual reason to fail is that the last one
    // was taken.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (tryStart(freeLoopbackPort())) {
            return;
        }
    }
    throw std::runtime_error("the private Firebird server did not start; its log:\n" +
                             readFile(root_.path() / "server.log"));
}

PrivateServer::~PrivateServer() {
    stop();
}

void PrivateServer::stop() {
    if (pid_ <= 0) {
        return;
    }
    // A frozen process would not act on SIGTERM until continued, and the two seconds would pass
    // for nothing.
    thaw();
    ::kill(pid_, SIGTERM);
    // The databases are temporary: no need to wait long for a graceful end.
    if (!hasEnded(pid_, std::chrono::seconds(2))) {
        ::kill(pid_, SIGKILL);
        // Waits again to reap the process, which would otherwise remain as a zombie.
        hasEnded(pid_, std::chrono::seconds(10));
    }
    // Makes a second stop, or the destructor after a stop, do nothing, and lets restart go ahead.
    pid_ = -1;
}

// Ends the server as a crash would, with no chance to close its databases. SIGKILL works on a
// frozen process too, so no thaw is needed. The folder and port_ stay for restart.
void PrivateServer::kill() {
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGKILL);
    hasEnded(pid_, std::chrono::seconds(10));
    pid_ = -1;
}

// The listening socket stays open in the kernel while the process is stopped, so clients find a
// server that does not answer rather than a refused connection.
void PrivateServer::freeze() {
    if (pid_ > 0) {
        ::kill(pid_, SIGSTOP);
    }
}

void PrivateServer::thaw() {
    if (pid_ > 0) {
        ::kill(pid_, SIGCONT);
    }
}

// Does nothing while a server runs. It insists on the old port, so that targets handed out earlier
// still lead to the server.
void PrivateServer::restart() {
    if (pid_ > 0) {
        return;
    }
    // The port may stay busy for a moment after the old process ended.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (tryStart(port_)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw std::runtime_error("the private Firebird server did not start again on port " +
                             std::to_string(port_) + "; its log:\n" +
                             readFile(root_.path() / "server.log"));
}

database::Credentials PrivateServer::credentials() const {
    return {"SYSDBA", password_};
}

// The server runs on this machine and sees the same file system, so the path needs no translation.
std::string PrivateServer::serverPath(const fs::path& local) const {
    return local.string();
}

database::ConnectionTarget PrivateServer::target(const std::string& databasePath,
                                                 std::string characterSet) const {
    return database::ConnectionTarget{databasePath, host(), port(), std::move(characterSet)};
}

void PrivateServer::prepareRoot() {
    const fs::path& root = root_.path();
    for (const char* name : {"firebird.msg", "plugins", "lib", "UDF", "plugins.conf"}) {
        // canonical follows the links of the installation to the real file, and throws if
        // something is not installed.
        fs::create_symlink(fs::canonical(kFirebirdHome / name), root / name);
    }
    // A symlinked intl folder leaves every WIN1250 text "not installed": copy it.
    fs::create_directory(root / "intl");
    for (const char* name : {"libfbintl.so", "fbintl.conf"}) {
        fs::copy_file(fs::canonical(kFirebirdHome / "intl" / name), root / "intl" / name);
    }
    // These two folders are where environmentFor points FIREBIRD_LOCK and FIREBIRD_TMP.
    fs::create_directory(root / "lock");
    fs::create_directory(root / "tmp");
}

void PrivateServer::createSecurityDatabase() {
    const fs::path& root = root_.path();
    const fs::path security = root / "security3.fdb";
    {
        // The inner block closes the file, and so writes it out, before isql reads it.
        std::ofstream init(root / "init.sql");
        init << "create database '" << security.string() << "' user sysdba;\n";
        if (setup_.login == ServerLogin::LegacyAuth) {
            // A fresh security database has no table of the older method's users; the script
            // makes it with SYSDBA in it.
            init << readFile(kLegacySecurityScript) << "\n"
                 << "alter user SYSDBA password '" << password_
                 << "' using plugin Legacy_UserManager;\n";
        } else {
            init << "create user SYSDBA password '" << password_ << "';\n";
        }
        init << "commit;\n";
    }
    // The user manager of the set-up makes the user.
    std::ofstream(root / "firebird.conf") << configuration(0);
    // isql opens the new database file directly, with no server running, which is why the
    // configuration can name port 0 for now; tryStart writes the real one.
    const pid_t pid = spawn({kIsql.string(), "-q", "-i", (root / "init.sql").string()},
                            environmentFor(root), root / "isql.log");
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A clean exit is not enough: the database file must be there as well.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(security)) {
        throw std::runtime_error("cannot create the private server's security database:\n" +
                                 readFile(root / "isql.log"));
    }
}

// Writes just what differs from Firebird 3's defaults. Srp login and required encryption are the
// defaults, so they add no line.
std::string PrivateServer::configuration(int port) const {
    std::string text = "RemoteServicePort = " + std::to_string(port) +
                       "\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = " +
                       (root_.path() / "security3.fdb").string() + "\n";
    if (setup_.login == ServerLogin::LegacyAuth) {
        text += "AuthServer = Legacy_Auth\nUserManager = Legacy_UserManager\n";
    }
    if (setup_.wireCrypt == WireCrypt::Enabled) {
        text += "WireCrypt = Enabled\n";
    } else if (setup_.wireCrypt == WireCrypt::Disabled) {
        text += "WireCrypt = Disabled\n";
    }
    return text;
}

// Returns true with pid_ and port_ set, or false with both unchanged and the process gone. The
// configuration is written before the spawn because the server reads the port from it on starting.
bool PrivateServer::tryStart(int port) {
    const fs::path& root = root_.path();
    std::ofstream(root / "firebird.conf") << configuration(port);
    const pid_t pid = spawn({kServerBinary.string()}, environmentFor(root), root / "server.log");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (listensOn(pid, port)) {
            pid_ = pid;
            port_ = port;
            return true;
        }
        // Serves as the pause between two looks at the port, and notices early when the server
        // gives up, without using all 20 seconds.
        if (hasEnded(pid, std::chrono::milliseconds(50))) {
            return false; // most likely the port was taken meanwhile
        }
    }
    ::kill(pid, SIGKILL);
    // Reaped before returning, so the next attempt does not meet this process still holding the
    // port.
    hasEnded(pid, std::chrono::seconds(10));
    return false;
}

} // namespace zestawak::test
