// Every voyage printout's page breaks, over a logbook made for it: voyages that
// grow a line at a time (more legs, entries, crew and expenses each), so that
// their headings, boxes and totals fall at every line of a page, and the whole
// logbook shifted a line at a time again. On no page does the last line hold a
// heading (of a section, a table, a place's box, the entries' title) without what
// it heads, nor the first line a totals block without the last row it closes; no
// place's box stands over nothing.
//
// The headings and totals are told by their texts, as each printout's layout
// names them (the page's own header and footer found as what stands alike on
// every page); a heading made only of a record's values (a voyage's date and
// account in the summaries) is not told here, nor a totals line with no text of
// its own (a voyage's totals in "Registros de consumos"): the report layer's
// guard, which holds them as it holds the others, is tried in tst_report.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_measure_fleet.h"
#include "voyage_printouts.h"

#include "platform/ui/print_port.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/recording_print_port.h"
#include "voyages/keln3.h"

#include <QTest>

#include <cmath>
#include <map>

using namespace measurefleet;
using namespace printouts;

namespace {

constexpr int kVoyages = 24;

// The logbook of June 2005: voyage k of 1 + k % 3 legs, with 1 + k entries at the
// three places in turn (readings and notes, readings, notes), 1 + k % 4 people
// aboard and 1 + k % 2 expenses; every third voyage with notes of its own. The
// first voyage's first leg has `shift` entries more.
QList<qint32> addLogbook(int shift)
{
    const qint32 boat = addBoat("Alba", "1234", "Yacht Club Argentino");
    const qint32 plata = addWaterway("Río de la Plata");
    const qint32 places[] = {addPlace("Tigre", plata), addPlace("Colonia", plata), addPlace("Carmelo", plata)};
    QList<qint32> people;
    for (const char* name : {"Ana Pérez", "Beto Gómez", "Carla Ruiz", "Dora Paz"})
        people << addPerson(name, db::dayNumber(1980, 6, 20), 22333444 + people.size(), "");
    QList<qint32> voyages;
    for (int k = 0; k < kVoyages; ++k) {
        const qint32 day = june(1 + k);
        const qint32 voyage = addVoyage(boat, day, at(8, 0), qPrintable(QStringLiteral("Travesía %1").arg(k + 1)));
        const int legs = 1 + k % 3;
        for (int i = 0; i < legs; ++i) {
            const QByteArray counter = QByteArray::number(i * 20) + ' ' + QByteArray::number(i * 20 + 20);
            const QByteArray hours = QByteArray::number(10 + i * 2) + ".00 " + QByteArray::number(12 + i * 2) + ".00";
            addLeg({voyage, places[i % 3], day, at(8 + i * 5, 0), places[(i + 1) % 3], day, at(12 + i * 5, 0),
                    counter.constData(), hours.constData(), "10", "2", 700 + k});
        }
        const int entries = 1 + k + (k == 0 ? shift : 0);
        for (int e = 0; e < entries; ++e) {
            const bool readings = e % 3 != 2, notes = e % 3 != 1;
            addEntry(voyage, day, at(8, 1) + e * 6000, places[e % 3], readings ? "2.5" : "0",
                     notes ? "Anotación del viaje" : "");
        }
        for (int c = 0; c < 1 + k % 4; ++c)
            addCrew(voyage, people[c], c == 0 ? 1 : 3, c == 0 ? 1 : c, c == 0 ? "Patrón" : "Marinero");
        for (int g = 0; g < 1 + k % 2; ++g)
            addExpense(voyage, people[0], "Amarre", "25");
        if (k % 3 == 0) {
            VIAJESCAB.clear();
            VCB::CODIDENTVIAJE = voyage;
            test::written(Access::VIAJESCAB.Fetch(VCB::PORVIAJE));
            VCB::NOTA = QStringLiteral("Salimos con viento del sur y llegamos con lluvia; cargamos agua y combustible "
                                       "antes de zarpar, y dejamos anotado lo que hubo que reparar a bordo.");
            test::written(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)));
        }
        voyages << voyage;
    }
    INICIAL.clear();
    test::written(Access::INICIAL.Insert());
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Alba";
    return voyages;
}

// A page's lines of text between its header and its footer, top to bottom, each
// the texts that stand on it. The header is what every page begins with alike (the
// same things at the same places), the footer what every page ends with alike (its
// page number aside); a report of one page has no breaks to look at.
QList<QStringList> bodyLines(const ui::ReportDocument& d, int page)
{
    const auto at = [](const ui::PageItem& i, bool withText) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(int(i.kind))
            .arg(std::lround(i.rect.left() * 10))
            .arg(std::lround(i.rect.top() * 10))
            .arg(std::lround(i.rect.width() * 10))
            .arg(std::lround(i.rect.height() * 10))
            .arg(withText ? i.text : QString());
    };
    const ui::Page p = d.pages[page];
    QList<ui::Page> pages;
    for (int i = 0; i < d.pageCount(); ++i)
        pages << d.pages[i];
    const auto alike = [&](qsizetype fromStart, bool first) {
        const ui::PageItem& mine = p.items[first ? fromStart : p.items.size() - 1 - fromStart];
        return std::all_of(pages.cbegin(), pages.cend(), [&](const ui::Page& other) {
            const qsizetype i = first ? fromStart : other.items.size() - 1 - fromStart;
            return i >= 0 && i < other.items.size() && at(other.items[i], first) == at(mine, first);
        });
    };
    qsizetype header = 0, footer = 0;
    while (header < p.items.size() && alike(header, true))
        ++header;
    while (footer < p.items.size() - header && alike(footer, false))
        ++footer;
    std::map<long, QStringList> lines;
    for (qsizetype i = header; i < p.items.size() - footer; ++i)
        if (p.items[i].kind == ui::PageItem::Kind::Text)
            lines[std::lround(p.items[i].rect.top() * 2)] << p.items[i].text;
    QList<QStringList> out;
    for (const auto& [top, texts] : lines)
        out << texts;
    return out;
}

QString shared(const QStringList& texts, const QStringList& among)
{
    for (const QString& t : texts)
        if (among.contains(t))
            return t;
    return {};
}

// What a printout's pages break wrong.
QStringList wrongBreaks(const Printout& p, const ui::ReportDocument& d)
{
    QStringList wrong;
    if (d.pageCount() < 2)
        return wrong;
    for (int page = 0; page < d.pageCount(); ++page) {
        const QList<QStringList> lines = bodyLines(d, page);
        if (lines.isEmpty()) {
            wrong << QStringLiteral("page %1 holds nothing").arg(page + 1);
            continue;
        }
        const QString heading = shared(lines.last(), p.heads);
        if (!heading.isEmpty() && page + 1 < d.pageCount())
            wrong << QStringLiteral("page %1 ends with «%2» (%3)").arg(page + 1).arg(heading, lines.last().join(' '));
        const QString closing = shared(lines.first(), p.closes);
        if (!closing.isEmpty() && page > 0)
            wrong << QStringLiteral("page %1 begins with «%2»").arg(page + 1).arg(closing);
    }
    if (p.placeBoxes) {
        // a place's box over the entries it heads: the next line after it is an entry's
        QStringList lines;
        for (int page = 0; page < d.pageCount(); ++page)
            for (const QStringList& line : bodyLines(d, page))
                lines << line.join(QLatin1Char(' '));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith(QLatin1String("Lugar:")))
                continue;
            qsizetype next = i + 1;
            while (next < lines.size() && lines[next].startsWith(QLatin1String("Tipo de lugar:")))
                ++next;
            if (next == lines.size() || !lines[next].startsWith(QLatin1String("Fecha:")))
                wrong << QStringLiteral("a box over nothing: «%1» then «%2»").arg(lines[i], lines.value(next));
        }
    }
    return wrong;
}

} // namespace

class PageBreaksTest : public QObject {
    Q_OBJECT
private slots:
    void everyVoyagePrintout_data();
    void everyVoyagePrintout();
};

void PageBreaksTest::everyVoyagePrintout_data()
{
    QTest::addColumn<int>("shift");
    for (int shift = 0; shift < 4; ++shift)
        QTest::newRow(qPrintable(QStringLiteral("the logbook %1 lines down").arg(shift))) << shift;
}

void PageBreaksTest::everyVoyagePrintout()
{
    QFETCH(int, shift);
    test::Fixture fixture;
    const QList<qint32> voyages = addLogbook(shift);
    GLO::QUETRAV.clear();
    for (const qint32 v : voyages)
        GLO::QUETRAV.add(v);
    GLO::QUETRAV.setTitle(QStringLiteral("Travesías de junio"));
    GLO::QUETRAV.setPeriod(june(1), june(30));
    setJune();
    QStringList wrong;
    for (const Printout& p : kPrintouts) {
        const QString procedure = QString::fromLatin1(p.procedure);
        // one voyage at a time: every fourth voyage of the logbook, each longer
        const QList<qint32> asked = p.asked == Asked::OneVoyage ? QList<qint32>{voyages[3], voyages[10], voyages[17], voyages[23]}
                                                                : QList<qint32>{0};
        for (const qint32 voyage : asked) {
            if (voyage)
                putVoyageInBuffer(voyage);
            const qsizetype before = fixture.printing().previews().size();
            ui::callProcedure(procedure);
            QVERIFY2(fixture.printing().previews().size() == before + 1, p.procedure);
            for (const QString& w : wrongBreaks(p, fixture.printing().lastPreview()))
                wrong << procedure + QStringLiteral(": ") + w;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

KELN_TEST_MAIN(PageBreaksTest)
#include "tst_page_breaks.moc"
