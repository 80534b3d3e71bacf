#pragma once

#include "report/pairing_layout.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>

namespace zestawak::round_window {

// A4 portrait with margins every printer can print to: what a PDF is saved with and what the
// print dialog offers first.
QPageLayout defaultPageLayout();

// Paints a round page by page on a printer or a PDF writer and gives the number of pages. The
// pages are laid out here, for the device's page (Qt's rich text has no columns and splits
// rows): a table row is never split across pages, the header row and a dry run's banner are on
// every page, the bye on its own line after the tables, then "Gdzie kto gra" in as many columns
// as the round says (fewer when an entry would not fit), and "strona N z M" at each page's foot.
// 0: the device could not be painted on (a file that cannot be written).
int paintRound(const report::PrintedRound& round, QPagedPaintDevice& device);

} // namespace zestawak::round_window
