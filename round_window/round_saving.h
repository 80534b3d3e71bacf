#pragma once

#include "report/output_target.h"
#include "report/pairing_layout.h"

#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace zestawak::round_window {

// Asks the referee a yes-or-no question before a write; true: yes.
using Confirmation = std::function<bool(const QString& question)>;

// A size that fits the screen's free area, the frame's share left over.
QSize fittingSize(const QScreen* screen, QSize wanted);

// The print dialog, then the round on the printer; what to tell the referee.
QString printRound(QWidget* parent, QPrinter& printer, const report::PairingLayout& layout);

// The round in Qt's print preview, on the window's printer.
void previewRound(QWidget* parent, QPrinter& printer, const report::PairingLayout& layout);

// The name the save dialog offers: "runda-5-polowkowy.html", the system's Polish name without
// Polish letters.
QString suggestedFileName(const report::PairingLayout& layout);

// The save dialog, offering HTML, CSV and PDF and a name after the round; none: cancelled.
std::optional<QString> askSavePath(QWidget* parent, const report::PairingLayout& layout);

// What a save came to: whether the file was written, and what to tell the referee.
struct SaveOutcome {
    bool saved = false;
    QString said;
};

// The steps every save of the window takes before and after writing. refusedSave: why `path`
// is not written (what --output refuses, report::targetProblem, with `suffixes` the formats
// the save knows), or the referee's no to replacing a file that exists; none: write it.
std::optional<SaveOutcome> refusedSave(const QString& path, const QStringList& suffixes,
                                       const report::GuardedPaths& guarded,
                                       const Confirmation& confirm);
// A write into `file` (a QSaveFile for `path`) that failed: cancelled, so the old file stays
// whole, and said.
SaveOutcome failedSave(QSaveFile& file, const QString& path);

// Saves the round as HTML, CSV or PDF by the file's suffix, the same bytes as `show` or
// `seed --dry-run` with --format html|csv and the same pages as the print. What --output
// refuses is refused here too before the question (report::targetProblem, `guarded` naming the
// database file and the engine's folders); a file that exists is replaced only when `confirm`
// says so; a failed save leaves it whole.
SaveOutcome saveRound(const report::PairingLayout& layout, const QString& path,
                      const Confirmation& confirm, const report::GuardedPaths& guarded = {});

} // namespace zestawak::round_window
