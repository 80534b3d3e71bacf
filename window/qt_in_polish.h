#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace zestawak::window {

// The file of Qt's own Polish translation: Debian's qt6-translations-l10n installs it among
// Qt's translations; the Windows zip and installer put it beside the programs.
inline constexpr const char* kQtTranslationFile = "qtbase_pl.qm";

// Where the translation is looked for, first match wins: beside the program, then Qt's own
// translations folder. Call once the application object exists.
QStringList qtTranslationFolders();

// While it lives, the dialogs Qt draws itself (file, print, print preview, the buttons of a
// message box) speak Polish, whatever the system's locale: the interface is Polish. Make it
// before the first widget, right after the application object. Without the file the dialogs
// stay English and nothing else changes.
class QtInPolish {
public:
    QtInPolish();
    ~QtInPolish();
    QtInPolish(const QtInPolish&) = delete;
    QtInPolish& operator=(const QtInPolish&) = delete;
    QtInPolish(QtInPolish&&) = delete;
    QtInPolish& operator=(QtInPolish&&) = delete;

    // The file loaded, empty when none was found.
    QString loadedFile() const { return loaded_; }

private:
    QTranslator translator_;
    QString loaded_;
};

} // namespace zestawak::window
