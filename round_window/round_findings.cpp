/*
 * Shows a round check's findings in a list and on the rows of a table, and puts the protocol's
 * HTML on paper, in a preview or in a file. The list and the table share one colouring and one
 * captioned wording, so a finding looks the same in both. Printing, preview and PDF all pass
 * through printInto, while an HTML file receives the page's text as it is. For a file,
 * askProtocolPath only picks the path; saveProtocol does the checks and the writing.
 */
#include "round_findings.h"

#include "report/messages.h"
#include "round_check/messages.h"
#include "round_printout.h"
#include "round_window/messages.h"
#include "window/message_display.h"

#include <QBrush>
#include <QColor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSaveFile>
#include <QTextDocument>

namespace zestawak::round_window {

namespace {

// Light enough for black text, apart enough to tell an error from a departure.
QColor shadeOf(round_check::Severity severity) {
    // Every severity but Error gets the yellow shade, Info included, so callers leave Info out
    // before asking.
    return severity == round_check::Severity::Error ? QColor(0xf6, 0xc6, 0xc6)
                                                    : QColor(0xfb, 0xe8, 0xb0);
}

QString captioned(const round_check::Finding& finding) {
    return round_check::severityCaption(static_cast<int>(finding.severity)) + QStringLiteral(": ") +
           finding.text;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The page laid out by Qt's rich text: the record is a document, not a notice-board page.
void printInto(QPagedPaintDevice& device, const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    document.print(&device);
}

} // namespace

void clearFindings(QListWidget& list) {
    list.clear();
    list.hide();
}

void showFindings(QListWidget& list, const round_check::RoundCheck& check) {
    // Emptied first, so a repeated call replaces the findings instead of adding to them. The list
    // is shown even when the check found nothing.
    list.clear();
    for (const round_check::Finding& finding : check.findings) {
        auto item = std::make_unique<QListWidgetItem>(captioned(finding));
        item->setToolTip(finding.text);
        if (finding.severity != round_check::Severity::Info) {
            item->setBackground(shadeOf(finding.severity));
        }
        list.addItem(item.release()); // the list owns its items
    }
    list.show();
}

void markFindings(QTableWidget& table, const std::vector<engine::Game>& games,
                  const round_check::RoundCheck& check) {
    // Stops at the shorter of the two, so a table with more rows than games, or fewer, is never
    // indexed past its end.
    for (int row = 0; row < table.rowCount() && row < static_cast<int>(games.size()); ++row) {
        QStringList texts;
        std::optional<round_check::Severity> worst;
        for (const round_check::Finding* finding :
             check.atTable(games[static_cast<std::size_t>(row)].tableNr)) {
            if (finding->severity == round_check::Severity::Info) {
                continue;
            }
            texts << captioned(*finding);
            // std::min yields the worse of two only while Severity declares its graver values
            // first. A row named by an Error and a milder finding is then shaded as an Error.
            worst = worst ? std::min(*worst, finding->severity) : finding->severity;
        }
        // A row without such findings is left untouched: shades from an earlier check go only when
        // the table's items are made anew.
        if (!worst) {
            continue;
        }
        for (int column = 0; column < table.columnCount(); ++column) {
            // QTableWidget returns null for a cell that was never given an item.
            if (QTableWidgetItem* item = table.item(row, column)) {
                item->setBackground(shadeOf(*worst));
                // Built from the cell's text and not from its old tooltip, so marking twice does
                // not double the findings.
                item->setToolTip(item->text() + QLatin1Char('\n') + texts.join(QLatin1Char('\n')));
            }
        }
    }
}

QString printProtocol(QWidget* parent, QPrinter& printer, const QString& html) {
    printer.setDocName(QString::fromUtf8(kProtocolTitle));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8(kPrintProtocolDialogTitle));
    // The dialog writes the chosen settings into the caller's printer, so they last beyond this
    // call.
    if (dialog.exec() != QDialog::Accepted) {
        return QString::fromUtf8(kNothingPrintedLine);
    }
    printInto(printer, html);
    return QString::fromUtf8(kProtocolSentLine);
}

void previewProtocol(QWidget* parent, QPrinter& printer, const QString& html) {
    printer.setDocName(QString::fromUtf8(kProtocolTitle));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("protocolPreviewDialog"));
    dialog.setWindowTitle(printPreviewTitle(QString::fromUtf8(kProtocolTitle)));
    // `parent` must not be null here, unlike in printProtocol, which only hands it on.
    dialog.resize(fittingSize(parent->screen(), QSize(900, 1000)));
    // The signal comes again whenever the preview needs its pages anew. Capturing `html` by
    // reference holds because exec() returns only after the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&html](QPrinter* target) { printInto(*target, html); });
    dialog.exec();
}

std::optional<QString> askProtocolPath(QWidget* parent, std::optional<std::int32_t> roundNumber) {
    const QStringList filters{QString::fromUtf8(kPdfFilter), QString::fromUtf8(kHtmlFilter)};
    const QStringList suffixes{QStringLiteral("pdf"), QStringLiteral("html")};
    QFileDialog dialog(parent, QString::fromUtf8(kSaveProtocolDialogTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked by saveProtocol, in Polish
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.front());
    // Filters and suffixes are matched by position: choosing the second filter makes "html" the
    // suffix added to a name typed without one.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(suffixes[filters.indexOf(filter)]);
    });
    dialog.selectFile(roundNumber ? QStringLiteral("protokol-rundy-%1.pdf").arg(*roundNumber)
                                  : QStringLiteral("protokol-rundy.pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

SaveOutcome saveProtocol(const QString& html, const QString& path, const Confirmation& confirm,
                         const report::GuardedPaths& guarded) {
    // Lower case, so "Runda.PDF" counts as a PDF. Only the part after the last dot is looked at.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool asHtml = suffix == QStringLiteral("html") || suffix == QStringLiteral("htm");
    if (!asHtml && suffix != QStringLiteral("pdf")) {
        return {.said = unknownSuffixLine(native(path), QStringLiteral(".pdf ani .html"))};
    }
    static const QStringList suffixes{QStringLiteral("html"), QStringLiteral("htm"),
                                      QStringLiteral("pdf")};
    // Comes before the file is opened, so a refusal leaves the disk as it was.
    if (std::optional<SaveOutcome> refused = refusedSave(path, suffixes, guarded, confirm)) {
        return *refused;
    }
    // Written beside it and renamed at the end: a failed save leaves the old file whole.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written && asHtml) {
        const QByteArray bytes = html.toUtf8();
        // write() returns -1 on an error, so this also catches a partial write.
        written = file.write(bytes) == bytes.size();
    } else if (written) {
        // The writer lives only in this block and is gone before commit(). A write that fails
        // inside it makes commit() return false.
        QPdfWriter pdf(&file);
        pdf.setPageLayout(defaultPageLayout());
        pdf.setResolution(300);
        pdf.setTitle(QString::fromUtf8(kProtocolTitle));
        pdf.setCreator(QString::fromUtf8(window::kApplicationTitle));
        printInto(pdf, html);
    }
    // After a failed write commit() is not called, and QSaveFile discards its temporary file.
    if (!written || !file.commit()) {
        return failedSave(file, path);
    }
    return {.saved = true, .said = protocolSavedLine(native(path))};
}

} // namespace zestawak::round_window
