#include "data_summary.h"

#include "data/boat_tables.h"
#include "data/settings_tables.h"
#include "data/voyage_tables.h"

#include "platform/db/calendar.h"
#include "platform/db/clipped.h"
#include "platform/db/field_rule.h"
#include "platform/db/database_copy.h"
#include "platform/db/delete_plan.h"
#include "platform/db/field.h"
#include "platform/db/logbook_account.h"
#include "platform/db/relation.h"
#include "platform/sys/file_copy.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace shell {
namespace {

// The settings record is no record of the user's logbook.
bool isCounted(const db::Table& t)
{
    return !t.isAlias() && !t.isTextFile() && t.fileRule() != db::FileRule::Variable && db::hasRecordNames(t)
        && &t != &INICIAL;
}

// What a table's records take along, as a delete takes it: its children, each with
// its own, in the order of the relations.
void addWithTheirs(const db::Table& table, QList<const db::Table*>& tables, QSet<const db::Table*>& seen)
{
    const db::Table* stored = &table.storage();
    if (seen.contains(stored))
        return;
    seen.insert(stored);
    if (isCounted(*stored))
        tables << stored;
    for (const db::Relation* r : db::relationsOf(*stored))
        if (r->onDelete == db::Rule::Cascade)
            addWithTheirs(*r->child, tables, seen);
}

// The tables of the database whose records the user knows by a name: the boats
// with what is theirs first (voyages with their legs, works, expenses…), as a
// boat's delete names them, then the others in the order of the dictionary.
QList<const db::Table*> namedTables()
{
    QList<const db::Table*> tables;
    QSet<const db::Table*> seen;
    addWithTheirs(BARCOS, tables, seen);
    for (const db::Table* t : db::Table::all())
        if (isCounted(*t) && !tables.contains(t))
            tables << t;
    return tables;
}

// Every table of the user's data, as the dictionary declares them: what the account
// of a copy compares. The settings record is no record of the logbook: a copy from
// another PC keeps this PC's, and a restore's account says apart what it replaces.
QList<const db::Table*> accountedTables()
{
    QList<const db::Table*> tables = namedTables();
    for (const db::Table* t : db::Table::all())
        if (!t->isAlias() && !t->isTextFile() && t->fileRule() != db::FileRule::Variable && t != &INICIAL
            && !tables.contains(t))
            tables << t;
    return tables;
}

db::RecordNames namesOf(const db::Table& table)
{
    if (db::hasRecordNames(table))
        return db::recordNamesOf(table);
    return {QStringLiteral("registro de %1").arg(table.displayName()),
            QStringLiteral("registros de %1").arg(table.displayName()), false, nullptr};
}

enum class Kind { Text, Date, Time };

// What a naming part holds: a date or a time by its type or its picture, else a text.
Kind kindOf(const db::Field& field)
{
    const QString picture = field.picture().toLower();
    if (field.type() == db::FieldType::Date || picture.startsWith(QLatin1String("@d")))
        return Kind::Date;
    if (field.type() == db::FieldType::Time || picture.startsWith(QLatin1String("@t")))
        return Kind::Time;
    return Kind::Text;
}

QString withArticle(const db::RecordNames& names)
{
    return (names.feminine ? QStringLiteral("la ") : QStringLiteral("el ")) + names.one;
}

// A record as the account names it ("el gasto Amarre del 04/06/2027", "el tripulante
// a bordo Juan Pérez de la travesía Costa Brava"), from the texts of its naming parts
// and its context (db::accountNamesOf).
QString recordName(const db::Table& table, const QStringList& texts)
{
    QString name = withArticle(namesOf(table));
    const db::AccountNames naming = db::accountNamesOf(table);
    QStringList words;
    QString when;
    QString hour;
    for (qsizetype i = 0; i < naming.parts.size() && i < texts.size(); ++i) {
        const db::NamingPart& part = naming.parts[i];
        switch (kindOf(part.shown ? *part.shown : *part.field)) {
        case Kind::Date:
            if (const QDate day = db::dateOf(texts[i].toInt()); day.isValid() && when.isEmpty())
                when = QStringLiteral(" del ") + day.toString(QStringLiteral("dd/MM/yyyy"));
            break;
        case Kind::Time:
            if (const QTime time = db::qtimeOf(texts[i].toInt()); time.isValid() && hour.isEmpty())
                hour = QStringLiteral(" a las ") + time.toString(QStringLiteral("HH:mm"));
            break;
        case Kind::Text:
            if (const QString text = db::clipped(texts[i]); !text.isEmpty())
                words << text;
            break;
        }
    }
    if (!words.isEmpty())
        name += QLatin1Char(' ') + words.join(QStringLiteral(", "));
    if (!when.isEmpty() && (words.isEmpty() || !naming.datesWhenUnnamed))
        name += when + hour;
    if (naming.context.field && texts.size() > naming.parts.size())
        if (const QString context = db::clipped(texts[naming.parts.size()]); !context.isEmpty()) {
            const db::Table& of = naming.context.shown ? *naming.context.shown->table() : table;
            const QString in = withArticle(namesOf(of));
            name += (in.startsWith(QLatin1String("el ")) ? QStringLiteral(" del ") + in.mid(3) : QStringLiteral(" de ") + in)
                + QLatin1Char(' ') + context;
        }
    return name;
}

QStringList recordNames(const db::Table& table, const QList<QStringList>& rows)
{
    QStringList names;
    for (const QStringList& row : rows)
        names << recordName(table, row);
    return names;
}

QStringList labelsOf(const QList<const db::Table*>& tables)
{
    QStringList labels;
    for (const db::Table* t : tables)
        labels << t->label();
    return labels;
}

// The boats by their names, the first few.
QString boatNames(const QString& databasePath, qint64 boats)
{
    constexpr int shown = 5;
    const std::optional<QStringList> names =
        db::columnTexts(databasePath, BARCOS.label(), BAR::NOMBRE.name(), shown);
    if (!names || names->isEmpty())
        return {};
    QStringList clipped;
    for (const QString& name : *names)
        clipped << db::clipped(name);
    return boats > shown ? clipped.join(QStringLiteral(", ")) + QStringLiteral("…") : db::enumerated(clipped);
}

// To the second: two changes of one minute are told apart.
QString momentText(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toString(QStringLiteral("dd/MM/yyyy 'a las' HH:mm:ss"));
}

QString boatNameOf(const QString& databasePath, const QString& boat)
{
    const std::optional<QList<QStringList>> found =
        db::recordsWhere(databasePath, BARCOS.label(), {BAR::NOMBRE.name()}, BAR::CODIDENT.name(), boat, 1);
    return found && !found->isEmpty() ? db::clipped(found->first().first()) : QString();
}

// A voyage as the user knows it: its description, its departure and its boat.
QString voyageName(const QString& databasePath, const QStringList& voyage)
{
    const QString description = db::clipped(voyage[1]);
    QString name = description.isEmpty() ? QStringLiteral("la travesía") : QStringLiteral("\"%1\"").arg(description);
    if (const QDate day = db::dateOf(voyage[2].toInt()); day.isValid())
        name += QStringLiteral(" del %1").arg(day.toString(QStringLiteral("dd/MM/yyyy")));
    if (const QTime time = db::qtimeOf(voyage[4].toInt()); time.isValid())
        name += QStringLiteral(" a las %1").arg(time.toString(QStringLiteral("HH:mm")));
    if (const QString boat = boatNameOf(databasePath, voyage[3]); !boat.isEmpty())
        name += QStringLiteral(" (%1)").arg(boat);
    return name;
}

// The voyages under way here that the copy does not hold under way. Numbered apart
// on each PC, one number may be two voyages, even of one boat on one day: a voyage
// is the same one when its description, its departure and its boat's name are.
QString voyagesUnderWayAlone(const QString& here, const QString& copy)
{
    constexpr int shown = 5;
    const QString underWay = QStringLiteral("A");
    const QStringList columns{VCB::CODIDENTVIAJE.name(), VCB::DESCRIPCION.name(), VCB::FECHA.name(),
                              VCB::CODIDENT.name(), VCB::HORA.name()};
    QString problem;
    const std::optional<QList<QStringList>> ours =
        db::recordsWhere(here, VIAJESCAB.label(), columns, VCB::MARACTU.name(), underWay, shown, &problem);
    const std::optional<QList<QStringList>> theirs =
        ours && !ours->isEmpty()
        ? db::recordsWhere(copy, VIAJESCAB.label(), columns, VCB::MARACTU.name(), underWay, 1000, &problem)
        : std::optional<QList<QStringList>>(QList<QStringList>());
    if (!ours || !theirs)
        return QStringLiteral("No se pudo leer si hay travesías en curso (%1).").arg(problem);
    const auto identity = [](const QString& databasePath, const QStringList& voyage) {
        return QStringList{db::clipped(voyage[1]), voyage[2], voyage[4], boatNameOf(databasePath, voyage[3])}
            .join(QLatin1Char('|'));
    };
    QSet<QString> alsoThere;
    for (const QStringList& voyage : *theirs)
        alsoThere.insert(identity(copy, voyage));
    QStringList names;
    for (const QStringList& voyage : *ours)
        if (!alsoThere.contains(identity(here, voyage)))
            names << voyageName(here, voyage);
    if (names.isEmpty())
        return {};
    return names.size() == 1
        ? QStringLiteral("En esta PC está en curso la travesía %1, que en el resguardo no está en curso.").arg(names.first())
        : QStringLiteral("En esta PC están en curso las travesías %1, que en el resguardo no están en curso.")
              .arg(db::enumerated(names));
}

// Records named, at most the two given, and an ellipsis when there are more.
QString namedRecords(const db::Table& table, const QList<QStringList>& rows, qint64 count)
{
    return db::enumerated(recordNames(table, rows)) + (count > rows.size() ? QStringLiteral("…") : QString());
}

// The settings of this PC a restore replaces: each by its words, with what this
// PC holds in it (a setting told by its number and by its text is told once).
QString settingsReplaced(const db::Table& table, const db::TableAccount& account)
{
    QList<QPair<QString, QString>> columns = account.differingColumns;
    std::stable_sort(columns.begin(), columns.end(), [&table](const auto& a, const auto& b) {
        const db::Field* fa = table.field(a.first);
        const db::Field* fb = table.field(b.first);
        return (fa && fa->isText()) > (fb && fb->isText());
    });
    QStringList said;
    QStringList seen;
    for (const auto& [column, value] : std::as_const(columns)) {
        const db::Field* field = table.field(column);
        QString words = field ? db::declaredWordsOf(*field) : QString();
        if (words.isEmpty())
            words = field ? field->shownAs() : column;
        if (seen.contains(words))
            continue;
        seen << words;
        const QString shown = db::clipped(value);
        said << (shown.isEmpty() ? QStringLiteral("%1 (en blanco)").arg(words) : QStringLiteral("%1 (%2)").arg(words, shown));
    }
    if (said.isEmpty())
        return {};
    return QStringLiteral("Los valores por defecto de esta PC se reemplazarán por los del resguardo: %1.")
        .arg(db::enumerated(said));
}

} // namespace

std::optional<QString> whatTheCopyLacks(const QString& here, const QString& copy, const CopyAccounting& how)
{
    QStringList lines;
    QList<const db::Table*> tables = accountedTables();
    if (how.settingsReplaced)
        tables << &INICIAL;
    QString problem;
    bool cancelled = false;
    const std::optional<db::Account> account = db::accountAgainst(here, copy, tables, &problem, how.goOn, &cancelled);
    if (cancelled)
        return std::nullopt;
    if (!account) {
        lines << accountNotFound(problem);
    } else {
        QStringList changed;
        QStringList onBoth;
        QStringList undecided;
        QStringList deleted;
        QString settings;
        qint64 latest = 0;
        for (qsizetype i = 0; i < tables.size(); ++i) {
            const db::TableAccount& t = account->tables[i];
            if (tables[i] == &INICIAL) {
                settings = settingsReplaced(INICIAL, t);
                continue;
            }
            const db::RecordNames names = namesOf(*tables[i]);
            const auto counted = [&](qint64 count, const QList<QStringList>& named) {
                return QStringLiteral("%1 (%2)").arg(db::countedText(count, names), namedRecords(*tables[i], named, count));
            };
            if (const qint64 alone = t.changed - t.onBoth - t.undecided; alone > 0) {
                changed << counted(alone, t.latestChanged);
                latest = qMax(latest, t.latest);
            }
            if (t.onBoth > 0)
                onBoth << counted(t.onBoth, t.someOnBoth);
            if (t.undecided > 0)
                undecided << counted(t.undecided, t.someUndecided);
            if (t.deleted > 0)
                deleted << QStringLiteral("%1 (%2)").arg(db::countedText(t.deleted, names),
                                                        namedRecords(*tables[i], t.someDeleted, t.deleted));
        }
        if (!changed.isEmpty()) {
            const QString there = account->latestThere > 0
                ? QStringLiteral("lo último del resguardo es del %1").arg(momentText(account->latestThere))
                : QStringLiteral("el resguardo no anota cuándo cambió cada registro");
            lines << QStringLiteral("Esta PC tiene cambios que el resguardo no tiene: %1%2; %3.")
                         .arg(db::enumerated(changed),
                              latest > 0 ? QStringLiteral(", el último del %1").arg(momentText(latest)) : QString(), there);
        }
        if (!onBoth.isEmpty())
            lines << QStringLiteral("Cambiaron en esta PC y también en el resguardo, y quedarían como están en el "
                                    "resguardo: %1.").arg(db::enumerated(onBoth));
        if (!undecided.isEmpty())
            lines << QStringLiteral("Cambiaron en el resguardo registros que esta PC tiene como los dejó una versión del "
                                    "programa que no anotaba los cambios, y no se puede saber si esta PC también los "
                                    "cambió: %1.").arg(db::enumerated(undecided));
        if (!deleted.isEmpty())
            lines << QStringLiteral("En esta PC se borraron registros que el resguardo todavía tiene y volverían con "
                                    "él: %1.").arg(db::enumerated(deleted));
        if (!settings.isEmpty())
            lines << settings;
    }
    if (const QString voyages = voyagesUnderWayAlone(here, copy); !voyages.isEmpty())
        lines << voyages;
    return lines.join(QLatin1Char('|'));
}

BackupAsRead::BackupAsRead(const QString& database)
{
    const QString log = database + QLatin1String("-wal");
    // A backup the program made is one file, which a read leaves as it is.
    if (!QFileInfo(log).isFile()) {
        path_ = database;
        return;
    }
    folder_.emplace();
    if (!folder_->isValid()) {
        problem_ = QStringLiteral("no se pudo hacer una carpeta temporal para leerlo");
        return;
    }
    const QString copy = folder_->filePath(QStringLiteral("dalmora.db"));
    if (!QFileInfo(database).isFile() || !sys::copyFileDurably(database, copy, &problem_)
        || !sys::copyFileDurably(log, copy + QLatin1String("-wal"), &problem_) || !db::makeSelfContained(copy, &problem_))
        return;
    path_ = copy;
}

DataSummary summarizeDatabase(const QString& databasePath)
{
    DataSummary summary;
    if (!QFileInfo(databasePath).isFile())
        return summary;
    const QList<const db::Table*> tables = namedTables();
    QString problem;
    const QList<qint64> counts = db::countRows(databasePath, labelsOf(tables), &problem);
    QStringList counted;
    QStringList uncounted;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const db::RecordNames names = db::recordNamesOf(*tables[i]);
        if (counts[i] < 0) {
            uncounted << names.many;
            continue;
        }
        if (counts[i] == 0)
            continue;
        QString text = db::countedText(counts[i], names);
        if (tables[i] == &BARCOS)
            if (const QString boats = boatNames(databasePath, counts[i]); !boats.isEmpty())
                text += QStringLiteral(" (%1)").arg(boats);
        counted << text;
    }
    summary.counts = db::enumerated(counted);
    if (uncounted.size() == tables.size())
        summary.unreadable = unreadSummary(problem).unreadable;
    else if (!uncounted.isEmpty())
        summary.unreadable = QStringLiteral("no se pudieron contar %1 (%2)").arg(db::enumerated(uncounted), problem);
    return summary;
}

DataSummary unreadSummary(const QString& problem)
{
    return {{}, QStringLiteral("no se pudieron leer (%1)").arg(problem)};
}

QStringList DataSummary::parts() const
{
    QStringList said;
    if (!counts.isEmpty())
        said << counts;
    if (!unreadable.isEmpty())
        said << unreadable;
    return said;
}

QString accountNotFound(const QString& problem)
{
    return QStringLiteral("No se pudo averiguar qué cambios de esta PC le faltan al resguardo (%1).").arg(problem);
}

} // namespace shell
