/*
 * Counts the records stored under a boat and words the question put before its removal; nothing is
 * deleted here. historyOf gathers the counts and removalQuestion turns them into text without
 * reading any file, so the counts are as old as the call that made them.
 */
#include "boat_removal.h"

#include "data/dictionary.h"
#include "platform/db/view.h"

#include <QStringList>

namespace boats {
namespace {

// The records along `key` whose first component is `value`.
qint64 countAlong(db::Key& key, qint32 value)
{
    // The condition takes a field, not a number. Declared before the view, this one outlives it.
    db::Long wanted;
    wanted = value;
    db::View view(*key.table());
    view.setOrder(&key);
    // Only the first component is fixed, so it has to be the boat's id; the rest of the key may
    // hold anything.
    view.addEquals(*key.components().first().field, wanted);
    return view.count();
}

// The records along `key`, which begins with the voyage, of the boat's voyages.
qint64 countOfVoyages(db::Key& key, qint32 boat)
{
    db::Long wanted;
    wanted = boat;
    db::View view(*key.table());
    view.setOrder(&key);
    // These rows are tied to the boat through their voyage, so the boat is tested on the joined
    // voyage record.
    view.addJoin(VIAJESCAB, VCB::PORVIAJE, {key.components().first().field});
    view.addEquals(VCB::CODIDENT, wanted);
    return view.count();
}

// Only 1 takes the singular. The words are read as UTF-8 because some carry accents.
QString counted(qint64 n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

} // namespace

BoatHistory historyOf(qint32 boat)
{
    BoatHistory h;
    h.voyages = countAlong(VCB::PORBARCOFECHAVIAJE, boat);
    // Without voyages the two joined counts are skipped and stay at their initial 0.
    if (h.voyages > 0) {
        h.legs = countOfVoyages(VIA::PORVIAJE, boat);
        h.entries = countOfVoyages(VDT::PORVIAJE, boat);
    }
    h.works = countAlong(TRA::PORBARCOYFECHA, boat);
    h.expenses = countAlong(GSA::PORBARCOYFECHA, boat);
    // No uninstall date is tested, so uninstalled engines and equipment count too, unlike in the
    // boat form's lists.
    h.engines = countAlong(MOT::PORBARCO, boat);
    h.equipment = countAlong(EQU::PORBARCO, boat);
    h.sectors = countAlong(SEC::PORBARCO, boat);
    h.planRows = countAlong(PRO::PORBARCOHECHO, boat);
    h.files = countAlong(FIB::PORBARCO, boat);
    h.crew = countAlong(TPF::PORBARCOYCARGO, boat);
    return h;
}

QString removalQuestion(const QString& boatName, const BoatHistory& h)
{
    QStringList lines;
    if (h.voyages > 0) {
        // For example, 2 voyages, 5 legs and 1 entry give "2 travesías, con 5 tramos y 1 registro
        // de bitácora".
        QString line = counted(h.voyages, "travesía", "travesías");
        QStringList within;
        if (h.legs > 0)
            within << counted(h.legs, "tramo", "tramos");
        if (h.entries > 0)
            within << counted(h.entries, "registro de bitácora", "registros de bitácora");
        if (!within.isEmpty())
            line += QStringLiteral(", con ") + within.join(QStringLiteral(" y "));
        lines << line;
    }
    // The order here is the order of the lines in the question.
    const struct {
        qint64 n;
        const char* one;
        const char* many;
    } kinds[] = {
        {h.works, "trabajo de mantenimiento", "trabajos de mantenimiento"},
        {h.expenses, "gasto", "gastos"},
        {h.engines, "motor", "motores"},
        {h.equipment, "elemento del armamento", "elementos del armamento"},
        {h.sectors, "sector", "sectores"},
        {h.planRows, "tarea programada", "tareas programadas"},
        {h.files, "archivo adjunto", "archivos adjuntos"},
        {h.crew, "navegante habitual", "navegantes habituales"},
    };
    for (const auto& k : kinds)
        if (k.n > 0)
            lines << counted(k.n, k.one, k.many);
    if (lines.isEmpty())
        return {};
    return QStringLiteral("Con la embarcación %1 se eliminarán también:|").arg(boatName.trimmed())
        + lines.join(QLatin1Char('|')) + QStringLiteral("|¿Desea eliminarla igualmente?");
}

} // namespace boats
