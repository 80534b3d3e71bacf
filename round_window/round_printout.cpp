/*
 * Lays out a round as pages of positioned texts and paints them on a paged device. Pager measures
 * each text with the device's own font metrics and moves a cursor down the page, opening a new
 * page when a block does not fit; paintRound then draws the finished pieces and adds the page
 * numbers. Layout is complete before painting starts, because each foot names the total number of
 * pages. Measuring and drawing must use the same fonts, widths and padding, or texts would be cut
 * or overlap.
 */
#include "round_printout.h"

#include "round_window/messages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace zestawak::round_window {

namespace {

// The page's faces, in points as the HTML page sizes them.
enum class Face { Body, Bold, Title, Banner, TableNr, Small, Bye, Heading };

// Both the measuring and the painting take their fonts from here, so a size changed here changes
// the layout with it.
QFont fontOf(Face face) {
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(QStringLiteral("sans-serif"));
    const auto sized = [&](double points, bool bold) {
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    };
    switch (face) {
    case Face::Body:
        return sized(10, false);
    case Face::Bold:
        return sized(10, true);
    case Face::Title:
        return sized(14, true);
    case Face::Banner:
        return sized(12, true);
    case Face::TableNr:
        return sized(14, true);
    case Face::Small:
        return sized(8.5, false);
    case Face::Bye:
        return sized(11, false);
    case Face::Heading:
        return sized(13, true);
    }
    // Reached only by a value outside the enum.
    return font;
}

// One text on a page, with its cell's frame where it has one.
struct Piece {
    QRectF frame; // empty: none
    // Where the text is drawn; in a framed cell it is the frame less its padding.
    QRectF rect;
    QString text;
    Face face = Face::Body;
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
};

using Page = std::vector<Piece>;

// Good for one layout: layOut() moves the pages out. It keeps references to the round and the
// device, so both must outlive it.
class Pager {
public:
    // At 300 dots per inch a point is 300 / 72, about 4.17 pixels. point_ has to be set before the
    // body runs, as footerHeight() uses it.
    Pager(const report::PrintedRound& round, const QPaintDevice& device)
        : round_(round), device_(device), point_(device.logicalDpiY() / 72.0) {
        area_ = QRectF(0, 0, device.width(), device.height() - footerHeight());
    }

    std::vector<Page> layOut() {
        // First of all, since add() writes to the last page and there is none yet.
        newPage();
        paragraph(Face::Title, round_.title, 2);
        if (!round_.head.isEmpty()) {
            paragraph(Face::Body, round_.head, 6);
        }
        tables();
        for (const QString& bye : round_.byes) {
            y_ += 4 * point_;
            paragraph(Face::Bye, bye, 0);
        }
        list();
        return std::move(pages_);
    }

    // Public because paintRound draws the page number in the very strip that area_ leaves free.
    // The width of 1e6 keeps the text from wrapping.
    double footerHeight() const {
        return height(Face::Small, QStringLiteral("1"), 1e6) + 4 * point_;
    }

private:
    double width(Face face, const QString& text) const {
        return QFontMetricsF(fontOf(face), &device_).horizontalAdvance(text);
    }
    double height(Face face, const QString& text, double wide) const {
        return QFontMetricsF(fontOf(face), &device_)
            .boundingRect(QRectF(0, 0, wide, 1e7), Qt::TextWordWrap, text)
            .height();
    }
    // The small allowance keeps rounding in the summed heights from pushing out a block that fits
    // exactly.
    bool fits(double tall) const { return y_ + tall <= area_.bottom() + 0.01; }

    void newPage() {
        pages_.emplace_back();
        y_ = area_.top();
        if (!round_.preview.isEmpty()) {
            // On every page: a dry run's sheet is never taken for the round as written.
            const double pad = 3 * point_;
            const double tall = height(Face::Banner, round_.preview, area_.width()) + 2 * pad;
            const QRectF box(area_.left(), y_, area_.width(), tall);
            add({box, box, round_.preview, Face::Banner, Qt::AlignCenter | Qt::TextWordWrap});
            y_ += tall + 6 * point_;
        }
        // Taken below the banner, so a page that holds only the banner still counts as empty.
        pageTop_ = y_;
    }
    // A new page unless the block fits here or the page is still empty.
    void makeRoom(double tall) {
        // A block taller than a page therefore starts at the top of one instead of leaving an
        // empty page before it.
        if (!fits(tall) && y_ > pageTop_) {
            newPage();
        }
    }
    void add(Piece piece) { pages_.back().push_back(std::move(piece)); }

    void paragraph(Face face, const QString& text, double pointsAfter) {
        const double tall = height(face, text, area_.width());
        makeRoom(tall);
        add({QRectF(), QRectF(area_.left(), y_, area_.width(), tall), text, face,
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap});
        // The space after may carry y_ past the bottom; the next block then opens a new page.
        y_ += tall + pointsAfter * point_;
    }

    static Face faceOf(report::PrintedColumn kind) {
        switch (kind) {
        case report::PrintedColumn::Table:
            return Face::TableNr;
        case report::PrintedColumn::Marks:
            return Face::Small;
        case report::PrintedColumn::Name:
        case report::PrintedColumn::Number:
            break;
        }
        return Face::Body;
    }
    static int alignOf(report::PrintedColumn kind) {
        switch (kind) {
        case report::PrintedColumn::Table:
            return Qt::AlignCenter;
        case report::PrintedColumn::Number:
            return Qt::AlignRight | Qt::AlignVCenter;
        case report::PrintedColumn::Name:
        case report::PrintedColumn::Marks:
            break;
        }
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    // Tells which columns columnWidths may squeeze before the others. Every cell is still drawn
    // with word wrap.
    static bool wraps(report::PrintedColumn kind) {
        return kind == report::PrintedColumn::Name || kind == report::PrintedColumn::Marks;
    }

    // Natural widths; names and marks give up what the page lacks and take what it has over.
    void columnWidths() {
        const std::size_t count = round_.headings.size();
        widths_.assign(count, 0.0);
        const double pad = 2 * padX();
        for (std::size_t c = 0; c < count; ++c) {
            // The heading sets the least width, and any wider cell below raises it.
            widths_[c] = width(Face::Bold, round_.headings[static_cast<qsizetype>(c)]) + pad;
            for (const QStringList& row : round_.rows) {
                widths_[c] =
                    std::max(widths_[c],
                             width(faceOf(round_.kinds[c]), row[static_cast<qsizetype>(c)]) + pad);
            }
        }
        // Running totals: `flexible` is lowered together with the marks below, so that the sum of
        // the two stays the table's width.
        double fixed = 0;
        double flexible = 0;
        std::size_t names = 0;
        for (std::size_t c = 0; c < count; ++c) {
            (wraps(round_.kinds[c]) ? flexible : fixed) += widths_[c];
            names += round_.kinds[c] == report::PrintedColumn::Name ? 1 : 0;
        }
        const double page = area_.width();
        if (fixed + flexible <= page) {
            // Shared equally among the name columns: on a page 500 wide, columns of 440 and two
            // names give each name 30 more. Without a name column the table stays narrower than
            // the page.
            const double over = page - fixed - flexible;
            for (std::size_t c = 0; c < count; ++c) {
                if (round_.kinds[c] == report::PrintedColumn::Name) {
                    widths_[c] += over / static_cast<double>(names);
                }
            }
            return;
        }
        // The marks wrap first (small print, rarely on many rows), so that names keep one line.
        const double marksAtLeast = 84 * point_; // about 3 cm
        for (std::size_t c = 0; c < count && fixed + flexible > page; ++c) {
            if (round_.kinds[c] == report::PrintedColumn::Marks && widths_[c] > marksAtLeast) {
                // Takes no more than is lacking. With point_ at 1, marks 150 wide and 60 too much,
                // they give 60 and keep 90; with 100 too much they give 66, stop at 84, and 34
                // remain for the scaling below.
                const double given = std::min(widths_[c] - marksAtLeast, fixed + flexible - page);
                widths_[c] -= given;
                flexible -= given;
            }
        }
        if (fixed + flexible <= page) {
            return;
        }
        // Names and marks keep at least a third of the page, even when the fixed columns leave
        // less. With a page of 500, fixed 400 and flexible 300, the budget is 166.7 and the scale
        // about 0.56.
        const double budget = std::max(page - fixed, page / 3);
        const double scale = budget / flexible;
        for (std::size_t c = 0; c < count; ++c) {
            if (wraps(round_.kinds[c])) {
                widths_[c] *= scale;
            }
        }
        // Numbers too, should the names' share still leave the page too narrow.
        const double total = std::accumulate(widths_.begin(), widths_.end(), 0.0);
        if (total > page) {
            for (double& wide : widths_) {
                wide *= page / total;
            }
        }
    }
    double padX() const { return 3 * point_; }
    double padY() const { return 1.5 * point_; }

    // The tallest cell decides. Face and inner width must match what row() draws, and widths_ must
    // be filled before.
    double rowHeight(const QStringList& cells, bool heading) const {
        double tall = 0;
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const Face face = heading ? Face::Bold : faceOf(round_.kinds[c]);
            tall = std::max(
                tall, height(face, cells[static_cast<qsizetype>(c)], widths_[c] - 2 * padX()));
        }
        return tall + 2 * padY();
    }
    // Does not check for room: tables() has made sure of it. Moves y_ below the row.
    void row(const QStringList& cells, bool heading, double tall) {
        double x = area_.left();
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const QRectF cell(x, y_, widths_[c], tall);
            const int flags = heading ? Qt::AlignLeft | Qt::AlignVCenter : alignOf(round_.kinds[c]);
            add({cell, cell.adjusted(padX(), padY(), -padX(), -padY()),
                 cells[static_cast<qsizetype>(c)], heading ? Face::Bold : faceOf(round_.kinds[c]),
                 flags | Qt::TextWordWrap});
            x += widths_[c];
        }
        y_ += tall;
    }

    void tables() {
        // Without rows no heading is printed either.
        if (round_.rows.empty()) {
            return;
        }
        columnWidths();
        const double headTall = rowHeight(round_.headings, true);
        bool headed = false;
        for (const QStringList& cells : round_.rows) {
            const double tall = rowHeight(cells, false);
            // The first row on a page must fit together with the header, so a header is never left
            // alone at the foot. A row is never split between pages.
            if (!fits(tall + (headed ? 0 : headTall))) {
                newPage();
                headed = false;
            }
            if (!headed) {
                // The header row on every page the tables reach.
                row(round_.headings, true, headTall);
                headed = true;
            }
            row(cells, false, tall);
        }
    }

    void list() {
        if (round_.places.empty()) {
            return;
        }
        const double gap = 15 * point_;
        const double space = width(Face::Body, QStringLiteral(" "));
        double widest = 0;
        for (const report::PrintedPlace& place : round_.places) {
            // An entry counts as one line, name, space and place together, since the list does not
            // wrap.
            widest = std::max(widest, width(Face::Body, place.who) + space +
                                          width(Face::Bold, place.where));
        }
        int columns = std::max(1, round_.listColumns);
        // Reads `columns` afresh at each call, so the loop below sees the width grow. On a page
        // 500 wide with a gap of 15, three columns are 156.7 each and two are 242.5; an entry of
        // 200 therefore brings three down to two.
        const auto columnWidth = [&] { return (area_.width() - gap * (columns - 1)) / columns; };
        while (columns > 1 && widest > columnWidth()) {
            --columns;
        }
        // The sample has a mark above its capital and a letter reaching below the line, so it
        // measures the full height that Polish names need.
        const double line = std::max(height(Face::Body, QStringLiteral("Żg"), 1e6),
                                     height(Face::Bold, QStringLiteral("Żg"), 1e6)) *
                            1.15;
        const double headingTall = height(Face::Heading, round_.listTitle, area_.width());
        y_ += 10 * point_;
        makeRoom(headingTall + 4 * point_ + line); // the heading never alone at a page's foot
        paragraph(Face::Heading, round_.listTitle, 4);
        const std::size_t count = round_.places.size();
        std::size_t next = 0;
        while (next < count) {
            // Whole lines left on this page: fewer on the first, where the heading and whatever
            // precedes it take room.
            const auto lines = static_cast<std::size_t>(std::floor((area_.bottom() - y_) / line));
            if (lines == 0) {
                newPage();
                continue;
            }
            const std::size_t left = count - next;
            const auto perPage = lines * static_cast<std::size_t>(columns);
            // The last page's columns balanced, as a page's columns are.
            const std::size_t perColumn =
                left <= perPage ? (left + columns - 1) / static_cast<std::size_t>(columns) : lines;
            for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c) {
                const double x = area_.left() + static_cast<double>(c) * (columnWidth() + gap);
                for (std::size_t r = 0; r < perColumn; ++r) {
                    // Entries run down a column first and then on to the next one.
                    const std::size_t at = next + c * perColumn + r;
                    // The last columns may be short or empty.
                    if (at >= count) {
                        break;
                    }
                    const report::PrintedPlace& place = round_.places[at];
                    const double top = y_ + static_cast<double>(r) * line;
                    // Includes the space, so the bold place follows the name directly instead of
                    // standing in a column of its own.
                    const double who = width(Face::Body, place.who) + space;
                    add({QRectF(), QRectF(x, top, who, line), place.who, Face::Body});
                    add({QRectF(), QRectF(x + who, top, columnWidth() - who, line), place.where,
                         Face::Bold});
                }
            }
            // Rounding up can overshoot, as 27 places for 25 entries, hence the limit.
            next = std::min(count, next + perColumn * static_cast<std::size_t>(columns));
            y_ += static_cast<double>(perColumn) * line;
            // Only when entries remain, so the list leaves no blank page at the end.
            if (next < count) {
                newPage();
            }
        }
    }

    const report::PrintedRound& round_;
    const QPaintDevice& device_;
    const double point_; // one point in the device's pixels
    QRectF area_;        // the page without its foot
    // The last one is the page being filled.
    std::vector<Page> pages_;
    // One for each heading, padding included; empty until columnWidths() runs.
    std::vector<double> widths_;
    // Top of the next block, in the device's pixels.
    double y_ = 0;
    double pageTop_ = 0;
};

} // namespace

// A4 upright with 12 mm margins; saveProtocol gives the same layout to its PDF.
QPageLayout defaultPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                       QPageLayout::Millimeter);
}

// Returns the number of pages painted, or 0 when the device fails at any step. The page layout and
// resolution must be set on the device before the call, as everything is measured against them.
int paintRound(const report::PrintedRound& round, QPagedPaintDevice& device) {
    Pager pager(round, device);
    const std::vector<Page> pages = pager.layOut();
    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    const double point = device.logicalDpiY() / 72.0;
    painter.setPen(QPen(Qt::black, 0.6 * point));
    const QString ofPages = QString::fromUtf8(kPageOfPages);
    const double footTall = pager.footerHeight();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The device starts on its first page, so a new one is asked for only from the second on.
        if (p > 0 && !device.newPage()) {
            return 0;
        }
        for (const Piece& piece : pages[p]) {
            // Paragraphs and list entries carry a default, empty frame and get no border.
            if (!piece.frame.isEmpty()) {
                painter.drawRect(piece.frame);
            }
            painter.setFont(fontOf(piece.face));
            painter.drawText(piece.rect, piece.flags, piece.text);
        }
        painter.setFont(fontOf(Face::Small));
        painter.drawText(QRectF(0, device.height() - footTall, device.width(), footTall),
                         Qt::AlignRight | Qt::AlignBottom, ofPages.arg(p + 1).arg(pages.size()));
    }
    // Some devices report a failure only on finishing, so end() decides the result too.
    return painter.end() ? static_cast<int>(pages.size()) : 0;
}

} // namespace zestawak::round_window
