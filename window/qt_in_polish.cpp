/*
 * Tries the candidate folders in order and installs the first translation that loads; loaded_
 * records that success and tells the destructor whether there is a translator to remove.
 */
#include "qt_in_polish.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace zestawak::window {

QStringList qtTranslationFolders() {
    const QString beside = QCoreApplication::applicationDirPath();
    return {beside, beside + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QtInPolish::QtInPolish() {
    // Dates, numbers and paper names in the dialogs follow the language of their labels.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    for (const QString& folder : qtTranslationFolders()) {
        const QString file = QDir(folder).filePath(QString::fromLatin1(kQtTranslationFile));
        // A missing or unreadable file just returns false, so the next folder gets its turn.
        if (translator_.load(file)) {
            loaded_ = file;
            // Qt keeps only this pointer, so translator_ must stay at one address while installed.
            QCoreApplication::installTranslator(&translator_);
            return;
        }
    }
}

QtInPolish::~QtInPolish() {
    if (!loaded_.isEmpty()) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

} // namespace zestawak::window
