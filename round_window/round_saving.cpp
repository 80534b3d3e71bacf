/*
 * Puts a laid-out round on paper or into a file and returns the sentence the referee is told. The
 * printer, the preview and the PDF all go through paintRound() with the same printed round, so
 * they differ only by the device's page. A save runs in a fixed order: the suffix picks the
 * format, refusedSave() checks the target and asks about replacing, writeInto() fills a QSaveFile,
 * and commit() alone puts it in place. askSavePath() only supplies a path. Nothing is kept between
 * calls.
 */
#include "round_saving.h"

#include "echo/counted.h"
#include "report/messages.h"
#include "report/system_names.h"
#include "round_printout.h"
#include "round_window/messages.h"
#include "window/message_display.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSaveFile>

namespace zestawak::round_window {

namespace {

// "1 strona", "2 strony", "5 stron", "22 strony".
QString pagesPhrase(int pages) {
    return QString::fromStdString(echo::counted(pages, echo::CountedNoun::Page));
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The layout a file's suffix asks for; none for a PDF. False: no layout of ours has that suffix.
bool formatOfSuffix(const QString& path, std::optional<report::OutputFormat>& format) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("html") || suffix == QStringLiteral("htm")) {
        format = report::OutputFormat::Html;
    } else if (suffix == QStringLiteral("csv")) {
        format = report::OutputFormat::Csv;
    } else if (suffix != QStringLiteral("pdf")) {
        return false;
    }
    return true;
}

// Writes the bytes or the pages into the file; the pages painted, or -1 when it failed.
int writeInto(QSaveFile& file, const report::PairingLayout& layout,
              std::optional<report::OutputFormat> format) {
    // Only opens and fills the file; committing or cancelling is left to saveRound().
    if (!file.open(QIODevice::WriteOnly)) {
        return -1;
    }
    if (format) {
        const QByteArray bytes = report::layoutPairing(layout, *format);
        // A short write counts as a failure. 0 means written but without pages to count, which
        // saveRound() turns into a message with no page count.
        return file.write(bytes) == bytes.size() ? 0 : -1;
    }
    // The writer is local, so it is gone, and done with the file, before saveRound() commits.
    QPdfWriter pdf(&file);
    // Must come before paintRound(), which lays the pages out for the page the device has at that
    // moment.
    pdf.setPageLayout(defaultPageLayout());
    pdf.setResolution(300);
    pdf.setTitle(layout.title);
    pdf.setCreator(QString::fromUtf8(window::kApplicationTitle));
    const int pages = paintRound(report::printedRound(layout), pdf);
    // paintRound() reports failure as 0, which here would read as a text file well written, so it
    // becomes -1.
    return pages > 0 ? pages : -1;
}

} // namespace

QSize fittingSize(const QScreen* screen, QSize wanted) {
    if (screen == nullptr) {
        return wanted;
    }
    // Leaves 16 pixels of width and 48 of height for the frame, then cuts each side on its own:
    // with 1920 x 1040 free, a wanted 900 x 1000 becomes 900 x 992. Without a screen the wanted
    // size stands.
    const QSize available = screen->availableGeometry().size() - QSize(16, 48);
    return wanted.boundedTo(available);
}

QString printRound(QWidget* parent, QPrinter& printer, const report::PairingLayout& layout) {
    printer.setDocName(layout.title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8(kPrintDialogTitle));
    if (dialog.exec() != QDialog::Accepted) {
        return QString::fromUtf8(kNothingPrintedLine);
    }
    const int pages = paintRound(report::printedRound(layout), printer);
    return pages == 0 ? QString::fromUtf8(kPrinterRefusedLine)
                      : sentToPrinterLine(pagesPhrase(pages));
}

void previewRound(QWidget* parent, QPrinter& printer, const report::PairingLayout& layout) {
    const report::PrintedRound printed = report::printedRound(layout);
    printer.setDocName(layout.title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printPreviewDialog"));
    dialog.setWindowTitle(printPreviewTitle(layout.title));
    dialog.resize(fittingSize(parent->screen(), QSize(900, 1000)));
    // Qt asks for painting again whenever the page setup changes, and each time the pages are laid
    // out anew for the target. Capturing `printed` by reference holds because exec() does not
    // return before the dialog is closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&printed](QPrinter* target) { paintRound(printed, *target); });
    dialog.exec();
}

QString suggestedFileName(const report::PairingLayout& layout) {
    // Round 5 gives "runda-5"; a layout without a round number gives plain "runda", and one
    // without a system adds no system part.
    const QString round = layout.head.roundNumber
                              ? QStringLiteral("runda-%1").arg(*layout.head.roundNumber)
                              : QStringLiteral("runda");
    // The system's Polish name without Polish letters: a file name any folder and mail keeps.
    const QString system =
        layout.head.system
            ? QStringLiteral("-") + report::systemNameIn(*layout.head.system,
                                                         report::SystemSpelling::PolishUnaccented)
            : QString();
    return round + system + QStringLiteral(".html");
}

std::optional<QString> askSavePath(QWidget* parent, const report::PairingLayout& layout) {
    const QStringList filters{QString::fromUtf8(kHtmlFilter), QString::fromUtf8(kCsvFilter),
                              QString::fromUtf8(kPdfFilter)};
    // In the same order as the filters: the position of the chosen filter picks the suffix, so a
    // new format goes into both lists at the same place.
    const QStringList suffixes{QStringLiteral("html"), QStringLiteral("csv"),
                               QStringLiteral("pdf")};
    QFileDialog dialog(parent, QString::fromUtf8(kSaveDialogTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Asked by saveRound(), in Polish and the same way on every platform.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.front());
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8(kSaveDialogButton));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        // The default suffix is added to a name typed without one. Unless it followed the filter,
        // such a name would be saved as HTML even with PDF chosen.
        dialog.setDefaultSuffix(suffixes[filters.indexOf(filter)]);
    });
    dialog.selectFile(suggestedFileName(layout));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

std::optional<SaveOutcome> refusedSave(const QString& path, const QStringList& suffixes,
                                       const report::GuardedPaths& guarded,
                                       const Confirmation& confirm) {
    const QFileInfo target(path);
    if (const QString problem =
            report::targetProblem(path, native(target.absolutePath()), suffixes, guarded);
        !problem.isEmpty()) {
        return SaveOutcome{.said = notSavedInLine(native(path), problem)};
    }
    // The question is put only for an existing target that is not a folder; a new file is written
    // without asking.
    if (target.exists() && !target.isDir() && !confirm(replaceFileQuestion(native(path)))) {
        return SaveOutcome{.said = fileKeptLine(native(path))};
    }
    return std::nullopt;
}

SaveOutcome failedSave(QSaveFile& file, const QString& path) {
    // The temporary file must not reach the target's place; `saved` keeps its default, false, in
    // what is returned.
    file.cancelWriting();
    const QFileInfo target(path);
    const QString why = report::writeFailure(target, native(target.absolutePath()), file.error());
    return {.said = saveFailedLine(native(path), why)};
}

SaveOutcome saveRound(const report::PairingLayout& layout, const QString& path,
                      const Confirmation& confirm, const report::GuardedPaths& guarded) {
    std::optional<report::OutputFormat> format;
    if (!formatOfSuffix(path, format)) {
        return {.said = unknownSuffixLine(native(path), QStringLiteral(".html, .csv ani .pdf"))};
    }
    // These must match what formatOfSuffix() accepts, "htm" included; a new format has to be added
    // to both.
    static const QStringList suffixes{QStringLiteral("html"), QStringLiteral("htm"),
                                      QStringLiteral("csv"), QStringLiteral("pdf")};
    if (std::optional<SaveOutcome> refused = refusedSave(path, suffixes, guarded, confirm)) {
        return *refused;
    }
    // Written beside it and renamed at the end: a failed save leaves the old file whole.
    QSaveFile file(path);
    const int pages = writeInto(file, layout, format);
    // A negative count skips commit(), so half-written content never replaces the old file; a
    // commit() that fails itself ends the same way.
    if (pages < 0 || !file.commit()) {
        return failedSave(file, path);
    }
    return {.saved = true,
            .said = savedLine(native(path), pages > 0 ? pagesPhrase(pages) : QString())};
}

} // namespace zestawak::round_window
