/*
 * Checks that failures of files, JSON parsing and system calls are explained in Polish, with a
 * distinct reason for each file and JSON error. The first tests pass error codes straight to the
 * reason functions. The PathReasonTest cases build real files, folders, a fifo and restrictive
 * modes in a temporary directory, because there the reason depends on what stands at the path as
 * well as on the code. Cases that rely on modes are added only when the tests do not run as root.
 */
#include "alias_file.h"
#include "report/messages.h"
#include "settings/database_alias.h"
#include "settings/messages.h"
#include "settings/wine_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zestawak::settings {
namespace {

using testing_support::writeFile;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Words of the system's English a reason must not fall back on.
void expectPolish(const std::string& reason, const std::string& english) {
    // The second argument is the library's own English text, or empty when the caller has none to
    // compare with; in that case only the word list applies.
    EXPECT_FALSE(reason.empty()) << english;
    // The search is case-sensitive and matches parts of words, which is why both spellings of
    // "error" are listed.
    for (const char* word : {"error", "Error", "file ", "denied", "illegal", "unterminated",
                             "missing", "unknown", "occurred", "such"}) {
        EXPECT_FALSE(contains(reason, word)) << reason;
    }
    if (!english.empty()) {
        EXPECT_NE(reason, english);
    }
}

// Written out by hand, since nothing here walks the enum: a value missing from this list is not
// tested. NoError is included and needs a reason of its own as well.
constexpr QFileDevice::FileError kFileErrors[] = {
    QFileDevice::NoError,     QFileDevice::ReadError,        QFileDevice::WriteError,
    QFileDevice::FatalError,  QFileDevice::ResourceError,    QFileDevice::OpenError,
    QFileDevice::AbortError,  QFileDevice::TimeOutError,     QFileDevice::UnspecifiedError,
    QFileDevice::RemoveError, QFileDevice::RenameError,      QFileDevice::PositionError,
    QFileDevice::ResizeError, QFileDevice::PermissionsError, QFileDevice::CopyError,
};

TEST(FailureReasons, EveryFileErrorHasItsOwnPolishReason) {
    std::set<std::string> seen;
    for (const QFileDevice::FileError error : kFileErrors) {
        const std::string reason = fileErrorReason(error);
        expectPolish(reason, {});
        // insert reports false in second when the text is already in the set, that is, when two
        // errors share a reason.
        EXPECT_TRUE(seen.insert(reason).second) << "twice: " << reason;
    }
}

TEST(FailureReasons, EveryJsonParseErrorHasItsOwnPolishReason) {
    std::set<std::string> seen;
    // The parse errors are consecutive numbers from NoError to GarbageAtEnd, so counting through
    // them reaches each one without a list.
    for (int value = QJsonParseError::NoError; value <= QJsonParseError::GarbageAtEnd; ++value) {
        QJsonParseError error{};
        error.error = static_cast<QJsonParseError::ParseError>(value);
        const std::string reason = jsonSyntaxReason(error.error);
        // The error is put into a QJsonParseError so that errorString() gives Qt's own English,
        // which the reason must not repeat.
        expectPolish(reason, error.errorString().toStdString());
        EXPECT_TRUE(seen.insert(reason).second) << "twice: " << reason;
    }
}

TEST(FailureReasons, SystemErrorsInPolishAndAnUnnamedOneKeepsItsNumber) {
    struct Case {
        int number;
        const char* reason;
    };
    for (const Case& known :
         {Case{ENOENT, "nie ma takiego pliku"}, Case{EACCES, "brak uprawnień"},
          Case{EISDIR, "to jest folder, nie plik"}, Case{ENOSPC, "brak miejsca na dysku"},
          Case{EROFS, "system plików jest tylko do odczytu"},
          Case{EMFILE, "za dużo otwartych plików"}}) {
        EXPECT_EQ(systemErrorReason(known.number), known.reason) << known.number;
    }
    // EPROTO stands for the numbers without wording of their own: the reason must carry the
    // number, so that the fault can still be looked up.
    const std::string unnamed = systemErrorReason(EPROTO);
    EXPECT_TRUE(contains(unnamed, "(errno " + std::to_string(EPROTO) + ")")) << unnamed;
    expectPolish(unnamed, {});
}

class PathReasonTest : public testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // Creates the file with the given mode and returns its path, so a case can be written in one
    // line.
    QString file(const char* name, mode_t mode = 0600) const {
        writeFile(path(name), "x", mode);
        return path(name);
    }

    QTemporaryDir dir_;
};

TEST_F(PathReasonTest, ReadReasonSaysWhatStandsAtThePath) {
    // The errors below are handed in, not obtained by opening the paths; opening a fifo for
    // reading would block until a writer came.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    struct Case {
        QString path;
        QFileDevice::FileError error;
        std::string reason;
    };
    // The same OpenError must give three different reasons for an absent path, a folder and a
    // plain file. When the path explains nothing, as with ReadError on a plain file, the general
    // reason for the code is expected.
    std::vector<Case> cases{
        {path("absent.json"), QFileDevice::OpenError, "nie ma takiego pliku"},
        {dir_.path(), QFileDevice::OpenError, "to jest folder, nie plik"},
        {path("fifo"), QFileDevice::NoError,
         "to nie jest zwykły plik, tylko np. potok, urządzenie albo gniazdo"},
        {file("a"), QFileDevice::OpenError, "nie da się go otworzyć do odczytu"},
        {file("b"), QFileDevice::PermissionsError, "brak prawa odczytu tego pliku"},
        {file("c"), QFileDevice::ReadError, fileErrorReason(QFileDevice::ReadError)},
    };
    if (::geteuid() != 0) { // root reads whatever the mode says
        // Mode 0000 must turn a bare OpenError into the same reason that PermissionsError gives.
        cases.push_back(
            {file("locked", 0000), QFileDevice::OpenError, "brak prawa odczytu tego pliku"});
    }
    for (const Case& each : cases) {
        EXPECT_EQ(fileReadReason(each.path, each.error), each.reason) << each.path.toStdString();
    }
}

// The output files of the report layer and the files of the layers above fail in one voice.
TEST_F(PathReasonTest, WriteReasonSaysWhatTheReportSaysOfTheSameFault) {
    // Serves below as a file standing where a folder is needed, in plain/x.txt.
    file("plain");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
    struct Case {
        QString path;
        QFileDevice::FileError error;
    };
    // The targets are a folder, a file in an absent folder, a file below another file, and an
    // absent file in a good folder with four different errors.
    std::vector<Case> cases{
        {path("sub"), QFileDevice::OpenError},
        {path("no-folder/x.txt"), QFileDevice::OpenError},
        {path("plain/x.txt"), QFileDevice::OpenError},
        {path("x.txt"), QFileDevice::OpenError},
        {path("x.txt"), QFileDevice::WriteError},
        {path("x.txt"), QFileDevice::ResourceError},
        {path("x.txt"), QFileDevice::PermissionsError},
    };
    if (::geteuid() != 0) { // root writes whatever the mode says
        const QString locked = path("locked");
        // Mode 0500 lets the folder be entered and listed but no file be created in it, while 0400
        // below makes an existing file unwritable.
        ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
        ::chmod(QFile::encodeName(locked).constData(), 0500);
        cases.push_back({locked + "/x.txt", QFileDevice::OpenError});
        cases.push_back({file("readonly", 0400), QFileDevice::OpenError});
    }
    for (const Case& each : cases) {
        const QFileInfo target(each.path);
        const QString folder = QDir::toNativeSeparators(target.absolutePath());
        // The expected text comes from the report layer and not from a literal, so changing the
        // wording in one layer alone fails here.
        EXPECT_EQ(fileWriteReason(each.path, each.error),
                  report::writeFailure(target, folder, each.error).toStdString())
            << each.path.toStdString() << " " << each.error;
    }
    ::chmod(QFile::encodeName(path("locked")).constData(), 0700);
}

TEST_F(PathReasonTest, FilesOfTheSettingsGivenAsAFolderSayItInPolish) {
    const QString folder = path("sub");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
    try {
        resolveDatabaseAlias("SCRABBLE", folder);
        ADD_FAILURE() << "a folder read as the alias file";
    } catch (const AliasFileError& error) {
        EXPECT_TRUE(contains(error.what(), "nie da się go odczytać (to jest folder, nie plik)"))
            << error.what();
    }
    // Unlike the alias file, a registry that cannot be read does not throw: the object is still
    // returned and the fault is listed in problems().
    const std::vector<std::string> problems = WineRegistry::fromFile(folder).problems();
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_TRUE(contains(problems.front(), ": to jest folder, nie plik")) << problems.front();
}

} // namespace
} // namespace zestawak::settings
