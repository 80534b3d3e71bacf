/*
 * Runs a program on a pseudo-terminal, collects what it shows and types one answer when a cue
 * appears. Argument and environment arrays are built first, then the process forks: the child
 * execs, while the parent reads the screen until the terminal closes or the bound passes. The
 * parent then reaps the child and turns its status into the result.
 */
#include "terminal_runner.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

namespace zestawak::test {

namespace {

// This process's environment with the request's changes, built before the fork: the child
// only calls exec.
std::vector<std::string> environmentOf(const ProcessRequest& request) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        const std::string name = variable.substr(0, variable.find('='));
        // Inherited variables that the request names are left out here, so a changed one appears
        // once and a removed one not at all.
        if (request.environment.count(name) == 0) {
            variables.push_back(variable);
        }
    }
    for (const auto& [name, value] : request.environment) {
        if (value) {
            variables.push_back(name + "=" + *value);
        }
    }
    return variables;
}

// The pointers lead into the strings themselves, so the vector must outlive them and stay
// unchanged until execve, which needs the closing null.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads what the terminal shows until the program closes it or the bound passes; types the
// answer once its cue is on the screen. False when the bound passed.
bool readScreen(int terminal, const TerminalAnswer& answer, std::chrono::milliseconds bound,
                TerminalResult& result) {
    const auto end = std::chrono::steady_clock::now() + bound;
    std::array<char, 4096> buffer{};
    while (true) {
        // An empty cue is found at position 0, so the answer goes out before the first read. The
        // screen still holds "\r" here: a cue "a\nb" does not match a shown "a\r\nb".
        if (!result.answered && !answer.typed.empty() &&
            result.screen.find(answer.after) != std::string::npos) {
            if (answer.meanwhile) {
                answer.meanwhile();
            }
            result.answered = write(terminal, answer.typed.data(), answer.typed.size()) ==
                              static_cast<ssize_t>(answer.typed.size());
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        // Checked on every pass, so a program that keeps printing cannot outrun the bound; 0.4 ms
        // left is cut to 0 and counts as passed.
        if (left.count() <= 0) {
            return false;
        }
        pollfd ready{.fd = terminal, .events = POLLIN, .revents = 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            // A timeout or an interrupting signal both come here; the check above decides whether
            // time is left.
            continue;
        }
        const ssize_t count = read(terminal, buffer.data(), buffer.size());
        if (count <= 0) {
            return true; // EIO: every copy of the terminal's other side is closed
        }
        result.screen.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

} // namespace

TerminalResult runOnTerminal(const ProcessRequest& request, const TerminalAnswer& answer) {
    std::vector<std::string> arguments{request.program};
    arguments.insert(arguments.end(), request.arguments.begin(), request.arguments.end());
    std::vector<std::string> environment = environmentOf(request);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    const std::string directory = request.workingDirectory.string();

    TerminalResult result;
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0) {
        result.screen = "forkpty failed";
        return result;
    }
    if (child == 0) {
        if (!directory.empty() && chdir(directory.c_str()) != 0) {
            _exit(127);
        }
        // execve does not search PATH, so request.program must be a path. If it fails, the child
        // leaves with 127, which the caller sees as exitCode.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    const bool ended = readScreen(terminal, answer, request.bound, result);
    if (!ended) {
        kill(child, SIGKILL);
    }
    int status = 0;
    // Collects the child after a kill too, so no zombie stays behind.
    waitpid(child, &status, 0);
    close(terminal);
    // A program killed at the bound or ended by a signal keeps kNoExitCode.
    if (ended && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.screen.erase(std::remove(result.screen.begin(), result.screen.end(), '\r'),
                        result.screen.end());
    return result;
}

} // namespace zestawak::test
