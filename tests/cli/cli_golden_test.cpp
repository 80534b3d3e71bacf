// Runs the built zestawak-cli once per folder of cases/, inside that folder:
//   args                one argument a line (the command name first); may be empty
//   stdin               optional, fed to standard input (otherwise standard input is empty)
//   expected-stdout     the exact standard output
//   expected-stderr     optional, the exact standard error
//   expected-exit-code  the exit code
// Other files of the folder (input.json) are there for the arguments to name.

#include "process_runner.h"

#include <QDir>
#include <QFile>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zestawak::test::ProcessResult;
using zestawak::test::runProcess;

const QString kCasesDir = QStringLiteral(ZESTAWAK_CLI_CASES_DIR);

std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    for (const QString& name :
         QDir(kCasesDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        names.push_back(name.toStdString());
    }
    return names;
}

QByteArray readCaseFile(const QDir& dir, const QString& name, bool required) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        if (required) {
            ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        }
        return {};
    }
    return file.readAll();
}

// Text written on Windows ends its lines with CRLF; the cases hold LF.
std::string withUnixLineEnds(QByteArray text) {
#ifdef _WIN32
    text.replace("\r\n", "\n");
#endif
    return text.toStdString();
}

class CommandLineCase : public testing::TestWithParam<std::string> {};

TEST_P(CommandLineCase, PrintsTheExpectedOutputAndExitCode) {
    const QDir dir(kCasesDir + QLatin1Char('/') + QString::fromStdString(GetParam()));
    std::vector<std::string> args;
    for (const QString& arg : QString::fromUtf8(readCaseFile(dir, "args", true))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        args.push_back(arg.toStdString());
    }
    const bool hasExpectedStderr = dir.exists("expected-stderr");

    const ProcessResult run =
        runProcess({.program = ZESTAWAK_CLI_PATH,
                    .arguments = args,
                    .standardInput = readCaseFile(dir, "stdin", false).toStdString(),
                    .workingDirectory = dir.path().toStdString()});
    ASSERT_EQ(run.ending, ProcessResult::Ending::Exited) << "zestawak-cli " << run.summary;

    const std::string stderrText = withUnixLineEnds(QByteArray::fromStdString(run.err));
    EXPECT_EQ(withUnixLineEnds(QByteArray::fromStdString(run.out)),
              readCaseFile(dir, "expected-stdout", true).toStdString())
        << "standard error:\n"
        << stderrText;
    if (hasExpectedStderr) {
        EXPECT_EQ(stderrText, readCaseFile(dir, "expected-stderr", true).toStdString());
    }
    EXPECT_EQ(run.exitCode, readCaseFile(dir, "expected-exit-code", true).trimmed().toInt())
        << "standard error:\n"
        << stderrText;
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineCase, testing::ValuesIn(caseNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
