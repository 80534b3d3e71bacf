#pragma once

#include "round_check/findings.h"
#include "round_window/round_saving.h"

#include <QListWidget>
#include <QPrinter>
#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <optional>

namespace zestawak::round_window {

// The check's findings, worst first, one an item; the list's tooltip says what it is.
void showFindings(QListWidget& list, const round_check::RoundCheck& check);
void clearFindings(QListWidget& list);

// Marks the rows of the round's tables that an error or a departure names: their background,
// and the findings in each cell's tooltip. `games` are the table's rows, in its order.
void markFindings(QTableWidget& table, const std::vector<engine::Game>& games,
                  const round_check::RoundCheck& check);

// "Protokół rundy" on paper, in Qt's print preview, or in a file (HTML or PDF by the suffix;
// refused as a round's save refuses it, `guarded` naming the database file and the engine's
// folders; a file that exists is replaced only when `confirm` says so). `html` is the record's
// page.
QString printProtocol(QWidget* parent, QPrinter& printer, const QString& html);
void previewProtocol(QWidget* parent, QPrinter& printer, const QString& html);
std::optional<QString> askProtocolPath(QWidget* parent, std::optional<std::int32_t> roundNumber);
SaveOutcome saveProtocol(const QString& html, const QString& path, const Confirmation& confirm,
                         const report::GuardedPaths& guarded = {});

} // namespace zestawak::round_window
