/*
 * Prints a paper form for one boat and supplies the helpers that draw its labels, boxes and tick
 * squares. The constructor lays out the page, header and footer, and addSection queues the body
 * parts; no boat value is read until printCopy runs the report and takeRecord fills the sheet's
 * variables. Sections therefore have to be added before printCopy. The drawing helpers build a row
 * from left to right, each taking the x the previous one answered; conditionRows instead answers
 * the y below its rows.
 */
#include "worksheet.h"

#include "boats/mooring_club.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"

#include <QPageLayout>
#include <QPageSize>

namespace works {

namespace MOD {
db::Long COPIAS{1};
db::String DATOBAR{1};
} // namespace MOD

namespace {

constexpr qreal kTitleHeight = 8;
constexpr qreal kFrameHeight = 9;

} // namespace

Worksheet::Worksheet(const QString& procedure, const QString& title, Frame frame)
    : ReportProcess(procedure, BARCOS, title)
{
    db::View& v = view();
    v.setOrder(&BAR::PORCODINTERNO);
    // Holds the run to the current boat. takeRecord prints the whole body for the record it is
    // given, so a wider filter would repeat the sheet for other boats.
    v.addEquals(BAR::CODIDENT, GLO::NROINTERNO);
    setDestination(Destination::Printer);

    ui::Report& r = report();
    // Forms filled in by hand: the same A4 page whatever the last listing used.
    r.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const qreal w = r.width();

    ui::Band& h = r.pageHeader();
    qreal top = 0;
    if (!title.isEmpty()) {
        h.text(0, 0, w, title).font(ui::ReportFont::sized(13, true)).centred();
        top = kTitleHeight;
    }
    h.setFont(sheet::labelFont());
    h.setHeight(top);
    // Leaving here skips the boat frame, so this path needs its own addFooter call. The header is
    // then 8 mm high with a title and 0 without.
    if (frame == Frame::None) {
        addFooter();
        return;
    }
    h.box(0, top, w, kFrameHeight).pen(0.3);
    // Centres a 10 point line in the 9 mm frame; the bold captions share this top although their
    // font is smaller.
    const qreal textTop = top + (kFrameHeight - ui::ReportFont::sized(10).lineHeight()) / 2;
    const ui::ReportFont bold = ui::ReportFont::sized(9, true);
    const QString boat = QStringLiteral("Embarcación:");
    const QString registration = QStringLiteral("Registro:");
    h.text(2, textTop, bold.width(boat) + 1, boat).font(bold);
    h.field(4 + bold.width(boat), textTop, 85, name_, QString()).font(ui::ReportFont::sized(10));
    const qreal second = w * 0.58;
    h.text(second, textTop, bold.width(registration) + 1, registration).font(bold);
    // The width takes off the caption and 4 mm, so the field ends 2 mm inside the frame's right
    // edge.
    h.field(second + 2 + bold.width(registration), textTop, w - second - bold.width(registration) - 4, registration_,
            QString())
        .font(ui::ReportFont::sized(10));
    // The 3 mm keep the frame clear of what follows: 8 + 9 + 3 = 20 mm with a title, 12 without.
    h.setHeight(top + kFrameHeight + 3);
    addFooter();
}

void Worksheet::addFooter()
{
    const qreal w = report().width();
    ui::Band& f = report().pageFooter();
    f.setHeight(6);
    f.line(0, 1, w, 1).pen(0.3);
    f.text(0, 1.8, 40, QStringLiteral("Dalmora")).font(ui::ReportFont::sized(7, false, true));
}

ui::Band& Worksheet::addSection(qreal height, int times)
{
    ui::Band& band = report().addBand(height);
    // label() measures with the band's font, so it has to be set before anything is drawn on the
    // band.
    band.setFont(sheet::labelFont());
    sections_.append({&band, times});
    return band;
}

void Worksheet::printCopy()
{
    // Both guards have to live until run() returns, since their scope is what covers the whole
    // printing.
    const db::KeptFile boat(Access::BARCOS);
    const db::KeptFile type(Access::TIPBARCO);
    run();
}

bool Worksheet::takeRecord()
{
    blank_ = MOD::DATOBAR == "X";
    registration_ = BAR::REGISTRO.get() + QStringLiteral(" - ") + BAR::NROREGISTRO.get();
    name_ = BAR::NOMBRE;
    club_ = boats::mooringClub();
    owner_ = BAR::PROPIETARIO;
    // Clearing comes after the copies, and for the registration it also removes the " - " that
    // joins its two parts. It comes before takeBoat, so an override finds the common values
    // already empty; whatever else it takes from the boat it has to blank itself, by asking
    // blank().
    if (blank_) {
        name_.clear();
        club_.clear();
        owner_.clear();
        registration_.clear();
    }
    takeBoat();
    for (const Section& s : sections_)
        for (int i = 0; i < s.times; ++i)
            report().print(*s.band);
    return true;
}

namespace sheet {

ui::ReportFont labelFont()
{
    return ui::ReportFont::sized(Worksheet::kLabelPoints);
}

qreal label(ui::Band& band, qreal x, qreal y, const QString& text, qreal height)
{
    const ui::ReportFont f = band.font();
    const qreal width = f.width(text) + 0.5;
    band.text(x, y + (height - f.lineHeight()) / 2, width, text);
    return x + width;
}

qreal labelledBox(ui::Band& band, qreal x, qreal y, const QString& text, qreal boxWidth, qreal height)
{
    // An empty text gives up the 1 mm gap too, so the box starts exactly at x. With a label ending
    // at 30, a box 22 wide runs from 31 to 53.
    const qreal start = text.isEmpty() ? x : label(band, x, y, text, height) + 1;
    band.box(start, y, boxWidth, height);
    return start + boxWidth;
}

// `right` is a position on the band, not a width; the label has to end more than 1 mm before it to
// leave room for the box.
qreal labelledBoxTo(ui::Band& band, qreal x, qreal y, const QString& text, qreal right, qreal height)
{
    const qreal start = text.isEmpty() ? x : label(band, x, y, text, height) + 1;
    band.box(start, y, right - start, height);
    return right;
}

qreal checkMark(ui::Band& band, qreal x, qreal y, const QString& word)
{
    constexpr qreal square = 3.5;
    // Centres the square on the same 7 mm row as label(): (7 - 3.5) / 2 = 1.75 mm above and below.
    const qreal top = y + (Worksheet::kBoxHeight - square) / 2;
    if (word.endsWith(QLatin1Char(':'))) {
        const qreal after = label(band, x, y, word) + 1;
        band.box(after, top, square, square);
        return after + square;
    }
    band.box(x, top, square, square);
    return label(band, x + square + 1, y, word);
}

qreal stackedMarks(ui::Band& band, qreal x, qreal y, const QString& upper, const QString& lower)
{
    constexpr qreal square = 2.8;
    const ui::ReportFont f = ui::ReportFont::sized(6.5);
    // Each mark gets 3.5 mm, so a 2.8 mm square has 0.35 mm free above and below and the two stay
    // 0.7 mm apart.
    const qreal half = Worksheet::kBoxHeight / 2;
    qreal right = x;
    for (int i = 0; i < 2; ++i) {
        const QString& word = i == 0 ? upper : lower;
        const qreal top = y + qreal(i) * half;
        band.box(x, top + (half - square) / 2, square, square).pen(0.15);
        band.text(x + square + 0.8, top + (half - f.lineHeight()) / 2, f.width(word) + 0.5, word).font(f);
        // The longer word decides where the next item may start.
        right = qMax(right, x + square + 0.8 + f.width(word) + 0.5);
    }
    return right;
}

qreal labelParts(ui::Band& band, qreal x, qreal y, const QStringList& parts, qreal height)
{
    // One text, so that the unit sits in the words as they would be typed.
    QString joined;
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        // No blank goes after an opening bracket or before a colon or closing bracket: "Presión
        // (", "hPa", "):" gives "Presión (hPa):", while "Altura", "total" gives "Altura total".
        if (!joined.isEmpty() && !joined.endsWith(QLatin1Char(' ')) && !joined.endsWith(QLatin1Char('('))
            && !part.startsWith(QLatin1Char(':')) && !part.startsWith(QLatin1Char(')')))
            joined += QLatin1Char(' ');
        joined += part;
    }
    return label(band, x, y, joined, height);
}

qreal partsBox(ui::Band& band, qreal x, qreal y, const QStringList& parts, qreal boxWidth)
{
    // Unlike labelledBox, the 1 mm gap is added even when every piece is empty.
    const qreal start = labelParts(band, x, y, parts) + 1;
    band.box(start, y, boxWidth, Worksheet::kBoxHeight);
    return start + boxWidth;
}

qreal partsBoxTo(ui::Band& band, qreal x, qreal y, const QStringList& parts, qreal right)
{
    const qreal start = labelParts(band, x, y, parts) + 1;
    band.box(start, y, right - start, Worksheet::kBoxHeight);
    return right;
}

qreal conditionRows(ui::Band& band, qreal y, qreal width, const ConditionLabels& labels)
{
    // Both columns follow the width: at 200 mm the left one ends at 112 and the right one starts
    // at 115.
    const qreal middle = width * 0.56;
    const qreal second = middle + 3;
    labelledBoxTo(band, 0, y, QStringLiteral("Estado de las aguas:"), middle);
    labelledBoxTo(band, second, y, QStringLiteral("Profundidad:"), width);
    y += kRowStep;
    labelledBoxTo(band, 0, y, QStringLiteral("Estado del tiempo:"), middle);
    partsBoxTo(band, second, y, labels.temperature, width);
    y += kRowStep;
    labelledBox(band, 0, y, QStringLiteral("Humedad en (%):"), 22);
    partsBoxTo(band, second, y, labels.pressure, width);
    y += kRowStep;
    labelledBoxTo(band, 0, y, QStringLiteral("Vientos:"), middle);
    partsBoxTo(band, second, y, labels.speed, width);
    y += kRowStep;
    const qreal after = label(band, 0, y, QStringLiteral("Cuadrante:")) + 3;
    checkMarks(band, after, y,
               {QStringLiteral("Este"), QStringLiteral("Noreste"), QStringLiteral("Norte"), QStringLiteral("Noroeste"),
                QStringLiteral("Oeste"), QStringLiteral("Suroeste"), QStringLiteral("Sur")},
               6);
    // Five rows of 9 mm: starting at y = 10 it answers 55, the top of a row that would follow.
    return y + kRowStep;
}

qreal checkMarks(ui::Band& band, qreal x, qreal y, const QStringList& words, qreal gap)
{
    for (const QString& word : words)
        x = checkMark(band, x, y, word) + gap;
    // Takes off the gap added after the last word, so the answer is that mark's own right edge.
    return x - gap;
}

void heading(ui::Band& band, qreal y, const QString& text, qreal x)
{
    const ui::ReportFont f = ui::ReportFont::sized(9.5, true);
    band.text(x, y, f.width(text) + 1, text).font(f);
}

void columnHeading(ui::Band& band, qreal x, qreal y, qreal width, const QStringList& lines)
{
    const ui::ReportFont f = ui::ReportFont::sized(7.5, true);
    // Each line is a separate text over the full box width, so lines of different length are
    // centred one by one.
    for (qsizetype i = 0; i < lines.size(); ++i)
        band.text(x, y + qreal(i) * f.lineHeight(), width, lines[i]).font(f).centred();
}

} // namespace sheet

} // namespace works
