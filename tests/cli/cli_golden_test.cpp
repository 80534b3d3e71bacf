// Runs the built zestawak-cli once per folder of cases/, inside that folder:
//   args                one argument a line (the command name first); may be empty
//   stdin               optional, fed to standard input (otherwise standard input is empty)
//   expected-stdout     the exact standard output
//   expected-stderr     optional, the exact standard error
//   expected-exit-code  the exit code
// Other files of the folder (input.json) are there for the arguments to name.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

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
    const QStringList args = QString::fromUtf8(readCaseFile(dir, "args", true))
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const bool hasExpectedStderr = dir.exists("expected-stderr");

    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(ZESTAWAK_CLI_PATH), args);
    ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    process.write(readCaseFile(dir, "stdin", false));
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(-1));
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << "zestawak-cli crashed";

    const std::string stderrText = withUnixLineEnds(process.readAllStandardError());
    EXPECT_EQ(withUnixLineEnds(process.readAllStandardOutput()),
              readCaseFile(dir, "expected-stdout", true).toStdString())
        << "standard error:\n"
        << stderrText;
    if (hasExpectedStderr) {
        EXPECT_EQ(stderrText, readCaseFile(dir, "expected-stderr", true).toStdString());
    }
    EXPECT_EQ(process.exitCode(), readCaseFile(dir, "expected-exit-code", true).trimmed().toInt())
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
