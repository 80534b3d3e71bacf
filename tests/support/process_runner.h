#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QProcess;

namespace zestawak::test {

// A program of ours run as the referee runs it: an argument list handed over as it is (no shell
// in between), so no test has to quote a path or a Polish word.
struct ProcessRequest {
    std::string program{};
    std::vector<std::string> arguments{}; // UTF-8
    std::string standardInput{};          // bytes, then end of file
    bool inputEnds = true;                // false: no end of file, more may come (never does)
    // On top of this process's own environment: a value sets the variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> environment{};
    std::filesystem::path workingDirectory{}; // empty: this process's own
    // How long run() waits before it kills the program.
    std::chrono::milliseconds bound = std::chrono::minutes(2);
};

// What exitCode holds when the program did not end by itself with an exit code.
inline constexpr int kNoExitCode = -1;

struct ProcessResult {
    enum class Ending { Exited, Crashed, KilledAtTheBound, NotStarted };

    Ending ending = Ending::NotStarted;
    int exitCode = kNoExitCode;
    std::string out; // bytes, as written
    std::string err;
    // How it ended, for a failure message: "exited with 3", "crashed", ...
    std::string summary;

    // Ended within the bound, with an exit code or by a crash.
    bool finished() const { return ending == Ending::Exited || ending == Ending::Crashed; }
};

// A started program, for tests that act while it runs (signal it, hold a row it waits for).
// The destructor kills it if it still runs.
class RunningProcess {
public:
    explicit RunningProcess(const ProcessRequest& request);
    ~RunningProcess();
    RunningProcess(RunningProcess&&) noexcept;
    RunningProcess& operator=(RunningProcess&&) noexcept;
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    bool started() const;
#ifndef _WIN32
    void signal(int number) const;
    // Linux: whether its main thread is blocked reading its standard input.
    bool readingStandardInput() const;
#endif
    // Waits at most `bound` for the end; past it, kills the program (KilledAtTheBound).
    ProcessResult finish(std::chrono::milliseconds bound);

private:
    std::unique_ptr<QProcess> process_;
    std::string startError_;
};

// Starts the program and waits for its end, at most request.bound.
ProcessResult runProcess(const ProcessRequest& request);

} // namespace zestawak::test
