/*
 * Runs a program through QProcess and turns its end into a ProcessResult. The constructor starts
 * it and hands over its input, finish() waits and collects the output, and runProcess() does both
 * in one go. A failed start does not throw: it is kept in startError_, which started() and
 * finish() consult.
 */
#include "process_runner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <fstream>

#ifndef _WIN32
#include <csignal>
#endif

namespace zestawak::test {
namespace {

// The length is passed along, so the text is not cut at an embedded zero byte.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string bytes(const QByteArray& data) {
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

} // namespace

RunningProcess::RunningProcess(const ProcessRequest& request)
    : process_(std::make_unique<QProcess>()) {
    // Starts from a copy of this process's environment, so variables the request does not name are
    // inherited and the test process itself stays unchanged.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : request.environment) {
        if (value) {
            environment.insert(fromUtf8(name), fromUtf8(*value));
        } else {
            environment.remove(fromUtf8(name));
        }
    }
    process_->setProcessEnvironment(environment);
    if (!request.workingDirectory.empty()) {
        process_->setWorkingDirectory(
            QString::fromStdU16String(request.workingDirectory.u16string()));
    }
    QStringList arguments;
    for (const std::string& argument : request.arguments) {
        arguments.append(fromUtf8(argument));
    }
    process_->start(fromUtf8(request.program), arguments);
    if (!process_->waitForStarted()) {
        // This text is what marks the object as not started; no input is written in that case.
        startError_ = process_->errorString().toStdString();
        return;
    }
    process_->write(request.standardInput.data(),
                    static_cast<qint64>(request.standardInput.size()));
    // A program that reads its standard input sees the end instead of waiting for more.
    if (request.inputEnds) {
        // QProcess closes the channel only after the pending input has been written, so closing
        // right after write() loses nothing.
        process_->closeWriteChannel();
    }
}

RunningProcess::~RunningProcess() {
    // process_ is null in an object that was moved from, which then has nothing to end.
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished();
    }
}

RunningProcess::RunningProcess(RunningProcess&&) noexcept = default;
RunningProcess& RunningProcess::operator=(RunningProcess&&) noexcept = default;

// Tells whether the start succeeded, not whether the program still runs: it stays true after the
// end.
bool RunningProcess::started() const {
    return process_ && startError_.empty();
}

#ifndef _WIN32
void RunningProcess::signal(int number) const {
    if (started()) {
        ::kill(static_cast<pid_t>(process_->processId()), number);
    }
}

// The kernel's syscall file starts with the number of the call the thread is blocked in, then its
// arguments in hex. On x86-64, "0 0x0 " is a read of descriptor 0, while a read of descriptor 3
// starts with "0 0x3 " and does not match. An unreadable file leaves the line empty and gives
// false, as does an architecture without a pattern.
bool RunningProcess::readingStandardInput() const {
#if defined(__x86_64__)
    constexpr const char* kReadOfInput = "0 0x0 "; // read(2)'s number, then descriptor 0
#elif defined(__aarch64__)
    constexpr const char* kReadOfInput = "63 0x0 ";
#else
    constexpr const char* kReadOfInput = nullptr;
#endif
    if (!started() || kReadOfInput == nullptr) {
        return false;
    }
    std::ifstream syscall("/proc/" + std::to_string(process_->processId()) + "/syscall");
    std::string line;
    std::getline(syscall, line);
    return line.starts_with(kReadOfInput);
}
#endif

ProcessResult RunningProcess::finish(std::chrono::milliseconds bound) {
    ProcessResult result;
    if (!started()) {
        result.summary = "did not start: " + startError_;
        return result;
    }
    if (process_->waitForFinished(static_cast<int>(bound.count()))) {
        if (process_->exitStatus() == QProcess::NormalExit) {
            result.ending = ProcessResult::Ending::Exited;
            result.exitCode = process_->exitCode();
            result.summary = "exited with " + std::to_string(result.exitCode);
        } else {
            result.ending = ProcessResult::Ending::Crashed;
            result.summary = "crashed";
        }
    } else {
        process_->kill();
        // Waits again so that the killed program is really gone before its output is read.
        process_->waitForFinished();
        result.ending = ProcessResult::Ending::KilledAtTheBound;
        result.summary = "still running after " + std::to_string(bound.count()) + " ms; killed";
    }
    // Read after every kind of ending, so a crashed or killed program still yields what it wrote
    // before.
    result.out = bytes(process_->readAllStandardOutput());
    result.err = bytes(process_->readAllStandardError());
    return result;
}

ProcessResult runProcess(const ProcessRequest& request) {
    RunningProcess process(request);
    return process.finish(request.bound);
}

} // namespace zestawak::test
