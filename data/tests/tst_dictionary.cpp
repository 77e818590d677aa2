#include "data/dictionary.h"
#include "data/globals.h"
#include "testsupport/test_main.h"

#include "platform/db/delete_plan.h"
#include "platform/db/field_rule.h"
#include "platform/db/file_manager.h"
#include "platform/db/relation.h"
#include "platform/db/zero_reading.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "testsupport/field_links.h"
#include "testsupport/fixture.h"

#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

// The whole data dictionary against the figures of each declaration: what it is
// called, where its file lies, how many fields, keys and memos it has and how long its
// record is, with the totals, the special keys, the relations and the value rules.
class DictionaryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void declaration_data();
    void declaration();
    void totals();
    void aliasesRepeatTheirBase();
    void keyAttributes();
    void autoNumberedKeys();
    void keysThatKeepEmptyValues();
    void relations();
    void relationsOfABoatInOrder();
    void deliberateRelationRules();
    void everyCodeHasARelation();
    void whatADeleteTakesIsNamed();
    void messagesNameWhatTheUserKnows();
    void valuesNamedAsTheFormsOfferThem();
    void messagesKeepTheirWords_data();
    void messagesKeepTheirWords();
    void fieldRules();
    void picturesKeepTheirText();
    void zeroReadingsShowTheirZero();
};

namespace {

// The system's declarations, without the tests' own small dictionary (labels "TD...")
// that every test links.
QList<db::Table*> systemTables()
{
    QList<db::Table*> out;
    for (db::Table* t : db::Table::all())
        if (!t->label().startsWith(QLatin1String("TD")))
            out.append(t);
    return out;
}

QList<db::Table*> baseTables()
{
    QList<db::Table*> out = systemTables();
    out.removeIf([](db::Table* t) { return t->isAlias(); });
    return out;
}

QList<db::Key*> systemKeys()
{
    QList<db::Key*> out;
    for (db::Table* t : systemTables())
        out += t->keys();
    return out;
}

QStringList keyLabels(const QList<db::Key*>& keys)
{
    QStringList out;
    for (const db::Key* k : keys)
        out << k->label();
    out.sort();
    return out;
}

QList<const db::Relation*> systemRelations()
{
    QList<const db::Relation*> out;
    for (const db::Relation& r : db::relations())
        if (!r.parent->label().startsWith(QLatin1String("TD")))
            out.append(&r);
    return out;
}

QList<const db::FieldRule*> systemRules()
{
    QList<const db::FieldRule*> out;
    for (const db::FieldRule& r : db::fieldRules())
        if (!r.field->table()->label().startsWith(QLatin1String("TD")))
            out.append(&r);
    return out;
}

const db::FieldRule* ruleOf(const db::Field& field)
{
    for (const db::FieldRule* r : systemRules())
        if (r->field == &field)
            return r;
    return nullptr;
}

using test::isNumber;
using test::stored;

bool sameLinks(const db::Relation& a, const db::Relation& b)
{
    if (&a.child->storage() != &b.child->storage() || a.links.size() != b.links.size())
        return false;
    for (qsizetype i = 0; i < a.links.size(); ++i)
        if (stored(a.links[i].parent) != stored(b.links[i].parent) || stored(a.links[i].child) != stored(b.links[i].child))
            return false;
    return true;
}

// The relation that says what a delete does to the records holding `field`: one
// with a delete rule linking it. `parentField`: linking it to that very field of the
// parent. `whole`: by a link of that field alone. A link of several fields covers
// each only where its children always have a parent.
const db::Relation* coveringRelation(const db::Field& field, const db::Field* parentField = nullptr, bool whole = false)
{
    for (const db::Relation& r : db::relations()) {
        if (r.onDelete == db::Rule::None || r.parent->label().startsWith(QLatin1String("TD")))
            continue;
        if ((whole && r.links.size() != 1) || db::childrenStandAlone(r))
            continue;
        for (const db::LinkPair& link : r.links)
            if (stored(link.child) == stored(&field) && (!parentField || stored(link.parent) == stored(parentField)))
                return &r;
    }
    return nullptr;
}

// A field of a form looked up in another table: a field of a record, or none for
// a variable of the form's own (gone with the form).
struct FormLookup {
    QString form;
    const db::Field* value;
    const db::Table* table;
    const db::Field* keyField;
    QString shownAs;   // how a message names the value
};

// Every lookup of every form the procedures make, each procedure called with a
// probe that takes its window as made, without showing it.
QList<FormLookup> formLookups()
{
    QList<FormLookup> found;
    for (const QString& name : ui::registeredProcedures()) {
        ui::Window::setProbe([&](ui::Window* w) {
            if (auto* form = qobject_cast<ui::FormWindow*>(w))
                for (const ui::Lookup* l : form->lookups())
                    found << FormLookup{w->procedureName(), l->value->table() ? l->value : nullptr, l->table,
                                        l->keyField, form->shownAs(*l)};
        });
        GLOBALREQUEST = 0;
        ui::callProcedure(name);
        ui::Window::setProbe({});
    }
    return found;
}

// The forms that keep a looked-up code in a variable of their own: a waypoint's
// waterway, a new voyage's destination (its first leg's), a logbook entry's and a
// planned voyage's places.
const QStringList kVariableLookups = {"UpdateDetDerroteros", "UpdateViajesCabNuevo", "UpdateViajesDet",
                                      "UpdateViajesProx"};

void row(const char* label, const char* prefix, const char* file, const char* display, int fields, int keys,
         int memos, int recordSize, const char* base = "")
{
    QTest::newRow(label) << QString::fromLatin1(label) << QString::fromLatin1(prefix) << QString::fromLatin1(file)
                         << QString::fromLatin1(display) << fields << keys << memos << recordSize
                         << QString::fromLatin1(base);
}

} // namespace

void DictionaryTest::initTestCase()
{
    // The variable-named files, so that their names show which variable each follows.
    GLO::TEMPORAL = "temporal.tps";
    GLO::ASCII = "ascii.txt";
    GLO::ASCI2 = "gps.txt";
}

void DictionaryTest::declaration_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("memos");
    QTest::addColumn<int>("recordSize");
    QTest::addColumn<QString>("base");   // of an alias

    // The boat and its components.
    row("BARCOS", "BAR", "BARCOS.TPS", "Barcos", 44, 6, 1, 678);
    row("TIPBARCO", "TIP", "TIPBARCO.TPS", "TipBarco", 3, 1, 0, 54);
    row("MOTORES", "MOT", "MOTORES.TPS", "Motores", 21, 3, 1, 429);
    row("PATAS", "PAT", "PATAS.TPS", "Patas", 18, 2, 1, 450);
    row("MOTORSEC", "MTS", "MOTORSEC.TPS", "MotorSec", 20, 6, 1, 431);
    row("USOMOTSE", "UMS", "USOMOTSE.TPS", "Usomotse", 9, 5, 0, 86);
    row("ACCESORIOS", "ACC", "ACCESORI.TPS", "Accesorios", 13, 5, 1, 389);
    row("EQUIPAMIENTO", "EQU", "EQUIPAMI.TPS", "Equipamiento", 10, 7, 1, 365);
    row("PARTES", "PAR", "partes.tps", "partes.tps", 14, 6, 1, 393);
    row("REPUESTOS", "REP", "partes.tps", "partes.tps", 14, 6, 1, 393, "PARTES");
    row("SECTORES", "SEC", "SECTORES.TPS", "Sectores", 3, 3, 0, 38);
    row("FOTOS", "FIB", "FOTOS.TPS", "Fotos", 9, 8, 1, 287);

    // Catalogues.
    row("TIPOSACC", "TIA", "TIPOSACC.TPS", "TiposAcc", 2, 2, 0, 54);
    row("TIPOSPAR", "TPA", "TIPOSPAR.TPS", "TiposPar", 2, 2, 0, 54);
    row("RELACCCI", "REL", "RELACCCI.TPS", "RelAccCI", 2, 2, 0, 6);
    row("RELEQICI", "REC", "RELEQICI.TPS", "RelEqiCI", 2, 2, 0, 6);
    row("RELMANCI", "RMI", "RELMANCI.TPS", "RelManCI", 2, 2, 0, 6);
    row("CENTINFO", "CEN", "CENTINFO.TPS", "CentInfo", 3, 3, 0, 57);
    row("PROVEEDOR", "PRV", "PROVEEDO.TPS", "Proveedor", 11, 5, 1, 414);   // a province and a country of 40
    row("PAISES", "PAI", "PAISES.TPS", "Paises", 2, 2, 0, 44);
    row("PROVINCIAS", "EST", "PROVINCI.TPS", "Provincias", 3, 3, 0, 48);
    row("TAREMANT", "TAR", "taremant.tps", "taremant.tps", 3, 3, 0, 58);
    row("TAREAS", "TRM", "taremant.tps", "taremant.tps", 3, 3, 0, 58, "TAREMANT");
    row("TIPOMANT", "TPM", "TIPOMANT.TPS", "TipoMant", 2, 2, 0, 54);

    // Places, waters, charts and routes.
    row("LUGARES", "LUG", "LUGARES.TPS", "Lugares", 28, 12, 2, 252);
    row("LUGMAPAS", "LGM", "LUGMAPAS.TPS", "Lugmapas", 2, 1, 1, 259);
    row("RIOS", "RIO", "RIOS.TPS", "Rios", 3, 3, 0, 45);
    row("RIOSMAPA", "RMP", "RIOSMAPA.TPS", "RiosMapa", 2, 1, 1, 259);
    row("CARTAS", "CAR", "CARTAS.TPS", "Cartas", 3, 2, 0, 359);
    row("BIBLIOTE", "BIB", "BIBLIOTE.TPS", "Bibliote", 3, 2, 1, 356);
    row("CABDERROTEROS", "CDT", "cabderro.tps", "cabderro.tps", 5, 4, 1, 82);
    row("ALCABDER", "ALC", "cabderro.tps", "cabderro.tps", 5, 4, 1, 82, "CABDERROTEROS");
    row("DETDERROTEROS", "DRT", "detderro.tps", "detderro.tps", 27, 5, 1, 363);
    row("ALDETDER", "ALD", "detderro.tps", "detderro.tps", 27, 5, 1, 363, "DETDERROTEROS");
    row("FOTDERROTEROS", "IMD", "FOTDERRO.TPS", "FotDerroteros", 2, 1, 1, 259);
    row("TMPDETDERROTEROS", "TDD", "TMPDETDE.TPS", "TmpDetDerroteros", 15, 1, 1, 92);
    row("GPSWPOIN", "IWP", "GPSWPOIN.TPS", "GPSWpoin", 32, 0, 0, 566);

    // Voyages and crew.
    row("VIAJESCAB", "VCB", "VIAJESCA.TPS", "ViajesCab", 13, 4, 1, 112);
    row("VIAJESTRA", "VIA", "VIAJESTR.TPS", "ViajesTra", 25, 7, 1, 96);
    row("VIAJESDET", "VDT", "viajesde.tps", "viajesde.tps", 15, 4, 1, 191);
    row("DETAVIAJE", "DET", "viajesde.tps", "viajesde.tps", 15, 4, 1, 191, "VIAJESDET");
    row("VIAJESFOT", "VFT", "VIAJESFO.TPS", "ViajesFot", 5, 3, 1, 271);
    row("VIAJESPASA", "PAS", "VIAJESPA.TPS", "ViajesPasa", 7, 3, 1, 84);
    row("VIAMOVPA", "VMP", "viamovpa.tps", "viamovpa.tps", 13, 3, 2, 105);
    row("MOVTRIPU", "MTV", "viamovpa.tps", "viamovpa.tps", 13, 3, 2, 105, "VIAMOVPA");
    row("VIAJESROL", "VIR", "VIAJESRO.TPS", "ViajesRol", 7, 2, 2, 130);
    row("VIAJESST", "VPA", "VIAJESST.TPS", "ViajesSt", 9, 1, 1, 36);
    row("VIAJESDT", "VDD", "viajesdt.tps", "viajesdt.tps", 40, 5, 1, 372);
    row("DERROVIA", "DER", "viajesdt.tps", "viajesdt.tps", 40, 5, 1, 372, "VIAJESDT");
    row("VIAJESMP", "VPM", "VIAJESMP.TPS", "ViajesMp", 4, 2, 1, 267);
    row("TRIPULANTES", "TRI", "TRIPULAN.TPS", "Tripulantes", 17, 3, 1, 733);   // a province and a country of 40
    row("CARGOS", "CTP", "CARGOS.TPS", "Cargos", 3, 3, 0, 24);
    row("TRIPXDEF", "TPF", "TRIPXDEF.TPS", "Tripxdef", 4, 3, 0, 12);

    // Maintenance, incidents, expenses and inventory. The hour meters of works and
    // incidents hold 32 bits (the meter reaches 99999.99), four bytes more for a work,
    // two for an incident.
    row("TRABAJOS", "TRA", "TRABAJOS.TPS", "Trabajos", 27, 13, 1, 173);
    row("TRABADET", "TRD", "trabadet.tps", "trabadet.tps", 9, 4, 1, 164);
    row("DETATRAB", "TRR", "trabadet.tps", "trabadet.tps", 9, 4, 1, 164, "TRABADET");
    // the plan's three hour fields are LONG (hour meters pass 32767): 6 bytes more
    row("PROGMANT", "PRO", "progmant.tps", "progmant.tps", 25, 19, 1, 76);
    row("TAMANPGM", "TMG", "progmant.tps", "progmant.tps", 25, 19, 1, 76, "PROGMANT");
    row("PROGMADE", "DPM", "progmade.tps", "progmade.tps", 6, 4, 2, 144);
    row("MADEPROG", "MAD", "progmade.tps", "progmade.tps", 6, 4, 2, 144, "PROGMADE");
    row("DETPROBL", "DPB", "DETPROBL.TPS", "DetProbl", 12, 10, 1, 95);
    row("MAEPROBL", "MPB", "MAEPROBL.TPS", "MaeProbl", 2, 2, 0, 54);
    row("RELTRPRB", "RTP", "RELTRPRB.TPS", "RelTrPrb", 3, 3, 0, 9);   // which work solved the incident
    row("GASTOS", "GSA", "GASTOS.TPS", "Gastos", 20, 27, 0, 132);
    row("OBLIGACI", "OBL", "OBLIGACI.TPS", "Obligaci", 7, 5, 1, 31);
    row("STOCK", "STK", "STOCK.TPS", "Stock", 7, 7, 0, 72);

    // Settings, scratch and text files.
    row("INICIAL", "INI", "INICIAL.TPS", "Inicial", 15, 1, 0, 399);
    row("TEMPORAL", "TMP", "temporal.tps", "temporal.tps", 20, 17, 1, 158);
    row("XXASCII", "XXA", "ascii.txt", "ascii.txt", 2, 0, 0, 510);
    row("XXASCI2", "XX2", "gps.txt", "gps.txt", 2, 0, 0, 510);
    row("ASOARCHI", "ASO", "ASOARCHI.TPS", "Asoarchi", 3, 1, 0, 104);
}

void DictionaryTest::declaration()
{
    QFETCH(QString, label);
    QFETCH(QString, prefix);
    QFETCH(QString, file);
    QFETCH(QString, display);
    QFETCH(int, fields);
    QFETCH(int, keys);
    QFETCH(int, memos);
    QFETCH(int, recordSize);
    QFETCH(QString, base);

    const db::Table* table = db::Table::find(label);
    QVERIFY(table);
    QCOMPARE(table->label(), label);
    QCOMPARE(table->prefix(), prefix);
    QCOMPARE(table->fileName(), file);
    QCOMPARE(table->displayName(), display);
    QCOMPARE(int(table->fields().size()), fields);
    QCOMPARE(int(table->keys().size()), keys);
    QCOMPARE(int(table->memos().size()), memos);
    QCOMPARE(table->recordSize(), recordSize);
    QCOMPARE(table->isAlias() ? table->aliasOf()->label() : QString(), base);
}

void DictionaryTest::totals()
{
    const QList<db::Table*> all = systemTables();
    const QList<db::Table*> bases = baseTables();
    QCOMPARE(bases.size(), 61);
    QCOMPARE(all.size() - bases.size(), 10);

    // The totals of fields, keys and memos count the 61 tables; each alias repeats
    // its base's on top of them.
    auto count = [](const QList<db::Table*>& tables, auto part) {
        int n = 0;
        for (const db::Table* t : tables)
            n += int((t->*part)().size());
        return n;
    };
    QCOMPARE(count(bases, &db::Table::fields), 642);
    QCOMPARE(count(bases, &db::Table::keys), 268);   // with a boat's obligations and uses, which go with it, and
    // the keys of moorings, crew changes by position and inventory items by part, which hold their records, and
    // those of the records that name a supplier or a province by name and of a voyage's files by place

    QCOMPARE(count(bases, &db::Table::memos), 39);
    QCOMPARE(count(all, &db::Table::fields), 799);
    QCOMPARE(count(all, &db::Table::keys), 325);
    QCOMPARE(count(all, &db::Table::memos), 50);

    QStringList given, variable, text;
    for (const db::Table* t : all) {
        if (t->fileRule() == db::FileRule::Given && !t->isAlias())
            given << t->fileName();
        if (t->fileRule() == db::FileRule::Variable)
            variable << t->label();
        if (t->isTextFile())
            text << t->label();
    }
    given.sort();
    QCOMPARE(given, QStringList({"cabderro.tps", "detderro.tps", "partes.tps", "progmade.tps", "progmant.tps",
                                 "taremant.tps", "trabadet.tps", "viajesde.tps", "viajesdt.tps", "viamovpa.tps"}));
    QCOMPARE(variable, QStringList({"TEMPORAL", "XXASCII", "XXASCI2"}));
    QCOMPARE(text, QStringList({"XXASCII", "XXASCI2"}));
    QCOMPARE(TEMPORAL.fileVariable(), &GLO::TEMPORAL);
    QCOMPARE(XXASCII.fileVariable(), &GLO::ASCII);
    QCOMPARE(XXASCI2.fileVariable(), &GLO::ASCI2);
}

// An alias has its own buffer over its base's file: the same fields, memos and keys
// in the same order, its keys described as the base's with its own prefix.
void DictionaryTest::aliasesRepeatTheirBase()
{
    for (const db::Table* alias : systemTables()) {
        if (!alias->isAlias())
            continue;
        const db::Table& base = *alias->aliasOf();
        QVERIFY2(!base.isAlias(), qPrintable(alias->label()));
        QCOMPARE(alias->fields().size(), base.fields().size());
        for (qsizetype i = 0; i < base.fields().size(); ++i) {
            const db::Field& a = *alias->fields()[i];
            const db::Field& b = *base.fields()[i];
            QCOMPARE(a.name(), b.name());
            QCOMPARE(a.type(), b.type());
            QCOMPARE(a.bytes(), b.bytes());
            QCOMPARE(a.picture(), b.picture());
            if (b.type() == db::FieldType::Decimal)
                QCOMPARE(static_cast<const db::Decimal&>(a).places(), static_cast<const db::Decimal&>(b).places());
        }
        QCOMPARE(alias->memos().size(), base.memos().size());
        for (qsizetype i = 0; i < base.memos().size(); ++i) {
            QCOMPARE(alias->memos()[i]->name(), base.memos()[i]->name());
            QCOMPARE(static_cast<const db::TextField*>(alias->memos()[i])->size(),
                     static_cast<const db::TextField*>(base.memos()[i])->size());
        }
        QCOMPARE(alias->keys().size(), base.keys().size());
        const QString basePrefix = base.prefix() + QLatin1Char(':');
        for (qsizetype i = 0; i < base.keys().size(); ++i) {
            const db::Key& a = *alias->keys()[i];
            const db::Key& b = *base.keys()[i];
            QCOMPARE(a.name(), b.name());
            QString description = b.description();
            if (description.startsWith(basePrefix))
                description.replace(0, basePrefix.size(), alias->prefix() + QLatin1Char(':'));
            QCOMPARE(a.description(), description);
            QCOMPARE(a.attributes(), b.attributes());
            QCOMPARE(a.components().size(), b.components().size());
            for (qsizetype c = 0; c < b.components().size(); ++c) {
                QCOMPARE(a.components()[c].field->table(), alias);
                QCOMPARE(a.components()[c].field->name(), b.components()[c].field->name());
                QCOMPARE(a.components()[c].descending, b.components()[c].descending);
            }
        }
    }
}

void DictionaryTest::keyAttributes()
{
    // A primary key is always its table's first key; 40 declarations have one.
    int primaries = 0;
    for (const db::Table* t : systemTables()) {
        for (qsizetype i = 0; i < t->keys().size(); ++i) {
            if (t->keys()[i]->isPrimary()) {
                QCOMPARE(i, 0);
                ++primaries;
            }
        }
    }
    QCOMPARE(primaries, 40);

    QList<db::Key*> uniqueNotPrimary, descending;
    for (db::Key* k : systemKeys()) {
        if (k->isUnique() && !k->isPrimary())
            uniqueNotPrimary << k;
        if (std::any_of(k->components().begin(), k->components().end(),
                        [](const db::KeyComponent& c) { return c.descending; }))
            descending << k;
    }
    QCOMPARE(keyLabels(uniqueNotPrimary), QStringList({"CAR:PORNOMBRE"}));
    QCOMPARE(keyLabels(descending), QStringList({"ALD:PORORDENHASTA", "DPB:PORDESCRIPCIONFECHA", "DRT:PORORDENHASTA",
                                                 "TMP:PORCANTIDADD", "TMP:PORPRECIOD", "TMP:PORPUNTAJED",
                                                 "TMP:PORTIEMPOD"}));

    QStringList keyless;
    for (const db::Table* t : systemTables())
        if (t->keys().isEmpty())
            keyless << t->label();
    keyless.sort();
    QCOMPARE(keyless, QStringList({"GPSWPOIN", "XXASCI2", "XXASCII"}));
}

void DictionaryTest::autoNumberedKeys()
{
    QList<db::Key*> numbered;
    int inBases = 0;
    for (const db::Table* t : systemTables()) {
        for (db::Key* k : t->keys()) {
            if (!k->isAutoNumbered())
                continue;
            numbered << k;
            inBases += t->isAlias() ? 0 : 1;
            QVERIFY2(k == t->keys().first() && k->isPrimary(), qPrintable(k->label()));
        }
    }
    QCOMPARE(numbered.size(), 38);
    QCOMPARE(inBases, 33);   // and five in the aliases REPUESTOS, TAREAS, ALCABDER, ALDETDER, TAMANPGM

    // The waypoints are numbered within their route; every other number is a plain id.
    QStringList grouped;
    QStringList notLong;
    for (const db::Key* k : numbered) {
        if (k->autoNumberPosition() != 1)
            grouped << k->label() + QLatin1Char('/') + QString::number(k->autoNumberPosition());
        if (k->numberedField()->type() != db::FieldType::Long)
            notLong << k->numberedField()->label();
    }
    grouped.sort();
    QCOMPARE(grouped, QStringList({"ALD:PORORDENDESDE/2", "DRT:PORORDENDESDE/2"}));
    QCOMPARE(DRT::PORORDENDESDE.numberedField(), &DRT::NROORDEN);
    // Three ids are not LONG: two USHORT and one SHORT, besides the waypoints' DECIMAL order.
    notLong.sort();
    QCOMPARE(notLong, QStringList({"ALD:NROORDEN", "CEN:TIPO", "CTP:CARGO", "DRT:NROORDEN", "TIP:CODINTERNO"}));
    QCOMPARE(CTP::CARGO.type(), db::FieldType::Short);
    QCOMPARE(CEN::TIPO.type(), db::FieldType::UShort);
    QCOMPARE(TIP::CODINTERNO.type(), db::FieldType::UShort);
}

void DictionaryTest::keysThatKeepEmptyValues()
{
    QList<db::Key*> keeping;
    for (db::Key* k : systemKeys())
        if (k->keepsEmpty())
            keeping << k;
    QStringList expected{"TMP:PORINVERSIONES", "TMP:PORPRECIO",   "TMP:PORCANTIDAD",    "TMP:PORPUNTAJE",
                         "TMP:PORPRECIOD",     "TMP:PORCANTIDADD", "TMP:PORPUNTAJED",    "TMP:PORTIEMPOD",
                         "TMP:PORTIEMPO",      "PRO:PORESTADO",    "TMG:PORESTADO",      "OBL:PORESTADO",
                         "DPB:PORPENDSOLU",    "VFT:PORVIAJEYLUGAR", "VPM:PORVIAJEYLUGAR", "CDT:PORORDENDESDE",
                         "CDT:PORORDENHASTA",  "ALC:PORORDENDESDE", "ALC:PORORDENHASTA", "TDD:PORORDENDESDE",
                         "DRT:PORORDENDESDE",  "DRT:PORORDENHASTA", "ALD:PORORDENDESDE", "ALD:PORORDENHASTA"};
    QCOMPARE(expected.size(), 24);
    expected.sort();
    QCOMPARE(keyLabels(keeping), expected);
}

void DictionaryTest::relations()
{
    const QList<const db::Relation*> all = systemRelations();
    QCOMPARE(all.size(), 132);

    QMap<QPair<db::Rule, db::Rule>, int> byRules;
    QStringList parents;
    QStringList mixedTypes;
    for (const db::Relation* r : all) {
        ++byRules[qMakePair(r->onUpdate, r->onDelete)];
        if (parents.isEmpty() || parents.last() != r->parent->label()) {
            QVERIFY2(!parents.contains(r->parent->label()), qPrintable(r->parent->label()));
            parents << r->parent->label();
        }
        // The child key leads with the child's linking fields, in the order of the links.
        QCOMPARE(r->childKey->table(), r->child);
        QVERIFY(!r->links.isEmpty());
        QVERIFY(r->childKey->components().size() >= r->links.size());
        for (qsizetype i = 0; i < r->links.size(); ++i) {
            // a value read through another of the parent's fields: that field is
            // the parent's, and the key it is read along the value's table's
            QCOMPARE(db::ownField(r->links[i])->table(), r->parent);
            if (r->links[i].through)
                QCOMPARE(r->links[i].throughKey->table(), r->links[i].parent->table());
            QCOMPARE(r->links[i].child->table(), r->child);
            QCOMPARE(r->childKey->components()[i].field, r->links[i].child);
            if (r->links[i].parent->type() != r->links[i].child->type())
                mixedTypes << r->links[i].parent->label() + QLatin1Char('=') + r->links[i].child->label();
        }
    }
    // Parents come in alphabetical order, each with its relations together.
    QStringList sorted = parents;
    sorted.sort();
    QCOMPARE(parents, sorted);
    QCOMPARE(parents.size(), 32);

    using db::Rule;
    QCOMPARE(byRules.value(qMakePair(Rule::Cascade, Rule::Cascade)), 50);
    QCOMPARE(byRules.value(qMakePair(Rule::None, Rule::Cascade)), 31);
    QCOMPARE(byRules.value(qMakePair(Rule::Cascade, Rule::Restrict)), 40);
    QCOMPARE(byRules.value(qMakePair(Rule::None, Rule::Restrict)), 10);
    // a stored route read through its second buffer touches no waypoint
    QCOMPARE(byRules.value(qMakePair(Rule::None, Rule::None)), 1);
    QCOMPARE(byRules.size(), 5);   // no clear rule anywhere

    // A concept's USHORT id links to the expenses' LONG field; every other link joins equal types.
    QCOMPARE(mixedTypes, QStringList({"CEN:TIPO=GSA:TIPOGASTO"}));

    // A leg's logbook entries are those at its departure: four links.
    const QList<const db::Relation*> ofLeg = db::relationsOf(VIAJESTRA);
    QCOMPARE(ofLeg.size(), 4);
    QCOMPARE(ofLeg[3]->child, &VIAJESDET);
    QCOMPARE(ofLeg[3]->links.size(), 4);
    QCOMPARE(ofLeg[3]->links[1].parent, &VIA::FECHAPARTIDA);
    QCOMPARE(ofLeg[3]->links[1].child, &VDT::FECHA);
    QCOMPARE(ofLeg[3]->links[3].parent, &VIA::CODLUGPARTIDA);
    QCOMPARE(ofLeg[3]->links[3].child, &VDT::CODLUGAR);
}

// Deleting a boat goes through its relations in this order, so its sectors go before
// its engines; after them go what it owes, what happened to it and what it carries
// outside any sector, and the uses of its generators.
void DictionaryTest::relationsOfABoatInOrder()
{
    const QList<const db::Relation*> ofBoat = db::relationsOf(BARCOS);
    QStringList children, keys, onDelete;
    for (const db::Relation* r : ofBoat) {
        children << r->child->label();
        keys << r->childKey->label();
        onDelete << (r->onDelete == db::Rule::Restrict ? QStringLiteral("R") : QStringLiteral("C"));
        QCOMPARE(r->links.size(), 1);
        QCOMPARE(r->links.first().parent, &BAR::CODIDENT);
    }
    QCOMPARE(children, QStringList({"FOTOS", "TRIPXDEF", "GASTOS", "VIAJESCAB", "TRABAJOS", "EQUIPAMIENTO", "SECTORES",
                                    "PROGMANT", "MOTORSEC", "ACCESORIOS", "MOTORES", "OBLIGACI", "DETPROBL", "STOCK",
                                    "USOMOTSE"}));
    QCOMPARE(keys, QStringList({"FIB:PORBARCO", "TPF:PORBARCOYCARGO", "GSA:PORBARCOYFECHA", "VCB:PORBARCOFECHAVIAJE",
                                "TRA:PORBARCOYFECHA", "EQU:PORBARCO", "SEC:PORBARCO", "PRO:PORBARCOHECHO",
                                "MTS:POREMBARCACION", "ACC:POREMBARCACION", "MOT:PORBARCO", "OBL:PORBARCO",
                                "DPB:PORBARCOYFECHA", "STK:PORBARCOSOLO", "UMS:PORBARCO"}));
    QCOMPARE(onDelete, QStringList({"C", "C", "C", "C", "C", "C", "C", "C", "R", "R", "C", "C", "C", "C", "C"}));
    QCOMPARE(ofBoat[4]->onUpdate, db::Rule::None);
    QCOMPARE(db::parentsOf(BARCOS), QList<db::Table*>({&LUGARES, &PROVEEDOR, &TIPBARCO}));
}

// A voyage's records go only with their voyage or their boat: a place or a crew
// member that a voyage uses cannot be deleted; and a supplier named by its business
// name (a work's contractor) cannot go, and takes a new name along.
void DictionaryTest::deliberateRelationRules()
{
    auto find = [](const db::Table& parent, const db::Table& child) -> const db::Relation* {
        for (const db::Relation* r : db::relationsOf(parent))
            if (r->child == &child)
                return r;
        return nullptr;
    };
    for (const db::Relation* r : {find(LUGARES, VIAJESTRA), find(LUGARES, VIAJESDET), find(TRIPULANTES, VIAJESPASA),
                                  find(TRIPULANTES, GASTOS), find(TRIPULANTES, VIAMOVPA)}) {
        QVERIFY(r);
        QCOMPARE(r->onUpdate, db::Rule::Cascade);
        QCOMPARE(r->onDelete, db::Rule::Restrict);
    }
    const db::Relation* contractor = find(PROVEEDOR, TRABAJOS);
    QVERIFY(contractor);
    QCOMPARE(contractor->links.size(), 1);
    QCOMPARE(contractor->links.first().parent, &PRV::RAZSOC);
    QCOMPARE(contractor->links.first().child, &TRA::PROVEEDOR);
    QCOMPARE(contractor->onUpdate, db::Rule::Cascade);
    QCOMPARE(contractor->onDelete, db::Rule::Restrict);
}

// A record names another through a field, and whatever door it goes through (an
// alias's second buffer, one field of a link of several, a code held in a decimal
// field, a name held as text that a form looks up) a delete of the record named
// must see it. The links are found from the fields themselves, never from the
// relations this checks (testsupport/field_links.h: the fields' names, types and
// rules and the forms' lookups, each form made as its procedure makes it under a
// probe); each must be declared:
// - by a relation from the table named to the one naming it, with a delete rule,
//   whose linking fields are the link's own, all of them (a province by its name
//   and its country's); or, for a group of fields naming a record of another table
//   by its key, one of its fields declared unrelated with its reason;
// - a link by name holds the name whole on both sides (the two fields as long as
//   each other) and its change rule carries a new name, or refuses it;
// - a number the oracle finds no table of fails too, named.
// Besides: every number declared unrelated is declared once, with its reason; every
// relation has a delete rule, or one beside it says what happens to the same
// children; an alias applies its base's relations (relationsOf).
void DictionaryTest::everyCodeHasARelation()
{
    QSet<const db::Field*> declared;
    for (const db::Unrelated& u : db::unrelatedFields()) {
        QVERIFY2(!u.field->table()->isAlias() && isNumber(u.field) && qstrlen(u.why) > 0,
                 qPrintable(u.field->label()));
        QVERIFY2(!declared.contains(u.field), qPrintable(u.field->label() + QStringLiteral(" declared twice")));
        declared.insert(u.field);
    }

    // An alias applies its base's relations, then its own.
    for (const db::Table* t : systemTables()) {
        if (!t->isAlias())
            continue;
        const QList<const db::Relation*> ofBase = db::relationsOf(*t->aliasOf());
        QVERIFY2(db::relationsOf(*t).mid(0, ofBase.size()) == ofBase, qPrintable(t->label()));
    }

    // Every relation has a delete rule, or one beside it has for the same children.
    QStringList ruleless;
    for (const db::Relation* r : systemRelations()) {
        if (r->onDelete != db::Rule::None)
            continue;
        const QList<const db::Relation*> beside = db::relationsOf(*r->parent);
        const bool said = std::any_of(beside.begin(), beside.end(), [&](const db::Relation* o) {
            return o->onDelete != db::Rule::None && sameLinks(*o, *r);
        });
        if (!said)
            ruleless << r->parent->label() + QStringLiteral("->") + r->child->label();
    }
    QVERIFY2(ruleless.isEmpty(), qPrintable(QStringLiteral("a relation with no delete rule: ") + ruleless.join(u' ')));

    // Every link the fields make.
    test::Fixture fixture;
    const test::FieldLinks found = test::fieldLinks();
    QVERIFY2(found.unknown.isEmpty(),
             qPrintable(QStringLiteral("a code or name of no table the check can find: ") + found.unknown.join(u' ')));
    QStringList undeclared, shorter, notCarried, twice;
    for (const test::FieldLink& link : found.links) {
        const db::Relation* relation = nullptr;
        for (const db::Relation* r : systemRelations()) {
            if (&r->parent->storage() != link.parent || &r->child->storage() != link.child
                || r->onDelete == db::Rule::None || r->links.size() != link.pairs.size())
                continue;
            const bool whole = std::all_of(r->links.begin(), r->links.end(), [&](const db::LinkPair& lp) {
                const test::FieldLink::Pair pair{stored(lp.child), stored(lp.parent),
                                                 lp.through ? stored(lp.through) : nullptr,
                                                 lp.throughKey ? lp.throughKey->components().first().field : nullptr};
                return link.pairs.contains(pair);
            });
            if (whole)
                relation = r;
        }
        const bool reasoned = std::any_of(link.pairs.begin(), link.pairs.end(), [&](const test::FieldLink::Pair& p) {
            return declared.contains(p.child);
        });
        if (!relation && !(reasoned && link.pairs.size() > 1)) {
            undeclared << link.describe();
            continue;
        }
        if (!relation || !link.byText())
            continue;
        for (const test::FieldLink::Pair& p : link.pairs)
            if (p.child->isText() && p.parent->isText()
                && static_cast<const db::TextField*>(p.child)->size() != static_cast<const db::TextField*>(p.parent)->size())
                shorter << QStringLiteral("%1 (%2) = %3 (%4)")
                               .arg(p.child->label())
                               .arg(static_cast<const db::TextField*>(p.child)->size())
                               .arg(p.parent->label())
                               .arg(static_cast<const db::TextField*>(p.parent)->size());
        if (relation->onUpdate == db::Rule::None)
            notCarried << link.describe();
    }
    QVERIFY2(undeclared.isEmpty(),
             qPrintable(QStringLiteral("a link no relation declares whole:\n") + undeclared.join(u'\n')));
    for (const db::Field* f : std::as_const(declared))
        if (coveringRelation(*f))
            twice << f->label();
    QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("a relation and a reason: ") + twice.join(u' ')));
    shorter.removeDuplicates();
    QVERIFY2(shorter.isEmpty(),
             qPrintable(QStringLiteral("a name carried into a shorter field: ") + shorter.join(u' ')));
    QVERIFY2(notCarried.isEmpty(),
             qPrintable(QStringLiteral("a name whose change is neither carried nor refused: ") + notCarried.join(u' ')));
    QVERIFY(found.links.size() > 100);   // the oracle reached the dictionary and the forms

    // Every field a rule holds to a record of another table.
    QStringList unheld;
    for (const db::FieldRule* r : systemRules())
        if (r->kind == db::FieldRule::InTable
            && !coveringRelation(*r->field, r->key->components().first().field, true))
            unheld << r->field->label();
    QVERIFY2(unheld.isEmpty(), qPrintable(QStringLiteral("held to a record no delete sees: ") + unheld.join(u' ')));

    // Codes kept in a variable of the form until its OK copies them into the record
    // (a leg's or a voyage's places, a crew member on the crew list, a waypoint's
    // waterway, an accessory's class and sector): the record's field is a number
    // above, held to its record by its relation.
    QStringList inVariables;
    for (const FormLookup& l : formLookups())
        if (!l.value && !inVariables.contains(l.form))
            inVariables << l.form;
    inVariables.sort();
    QCOMPARE(inVariables.join(u' '), kVariableLookups.join(u' '));

    // A code held as text: only a file's extension, which no field names.
    QStringList textCodes;
    for (db::Table* t : baseTables())
        for (const db::Key* k : t->keys())
            if (k->isPrimary() && k->components().size() == 1 && k->components().first().field->isText())
                textCodes << k->components().first().field->label();
    QCOMPARE(textCodes, QStringList({"ASO:TIPOARCHI"}));
}

// The question before a delete names what goes in words, and a refusal what holds
// it: every table a cascade or a restrict reaches, and every table one starts from,
// says how its records are called.
void DictionaryTest::whatADeleteTakesIsNamed()
{
    QStringList unnamed;
    for (const db::Relation* r : systemRelations()) {
        if (r->onDelete == db::Rule::None)
            continue;
        for (const db::Table* t : {r->parent, r->child})
            if (!db::hasRecordNames(*t) && !unnamed.contains(t->label()))
                unnamed << t->label();
    }
    QCOMPARE(unnamed, QStringList());
    QCOMPARE(db::recordNamesOf(VIAJESTRA).many, QStringLiteral("tramos"));
    QVERIFY(db::recordNamesOf(BARCOS).feminine);
}

namespace {

// What in a message the user cannot know: a table's label, or its display name
// where that is no word of its records ("TIPBARCO", "TipBarco", "Obligaci"), a
// file's name ("viajesde.tps"), a field's or a key's label ("LUG:LatGr",
// "CODIDPAIS"), an English word.
QStringList internalLabelsIn(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression fileName(QStringLiteral("\\w\\.[A-Za-z]{2,4}\\b"));
    static const QRegularExpression label(QStringLiteral("\\b[A-Z]{2,4}:\\w"));
    static const QStringList english = {"the", "to", "of", "file", "table", "press", "application", "this",
                                        "or", "access", "denied", "restrict", "key", "record", "field"};
    QStringList words;
    for (auto m = word.globalMatch(text); m.hasNext();)
        words << m.next().captured();
    QStringList found;
    for (const db::Table* t : db::Table::all()) {
        if (words.contains(t->label()))
            found << t->label();
        const QString display = t->displayName();
        const db::RecordNames names = db::recordNamesOf(*t);
        if (words.contains(display) && display.compare(names.one, Qt::CaseInsensitive) != 0 &&
            display.compare(names.many, Qt::CaseInsensitive) != 0)
            found << display;
        for (const db::Field* f : t->fields())
            if (f->name().size() > 3 && words.contains(f->name()))
                found << f->name();
    }
    for (const QRegularExpression* re : {&fileName, &label})
        if (const QRegularExpressionMatch m = re->match(text); m.hasMatch())
            found << m.captured();
    for (const QString& w : std::as_const(words))
        if (english.contains(w.toLower()))
            found << w;
    found.removeDuplicates();
    return found;
}

// A numbered message as filled, with its title, for the test's account.
QString shown(const sys::ErrorManager& errors, int number)
{
    return errors.title(number) + QStringLiteral(": ") + errors.text(number);
}

} // namespace

// Every numbered message that names a table or a field, filled as the program
// fills it, for every table and alias of the dictionary, every relation that
// refuses a delete, every field rule and every form's lookup: the user reads the
// records and the fields as he knows them, never a label of the dictionary, a
// file's name or English. (Message 19 names a text file the user chose.)
void DictionaryTest::messagesNameWhatTheUserKnows()
{
    test::Fixture fixture;   // the forms are made over a data folder
    sys::ErrorManager errors;
    errors.setErrorText(QStringLiteral("el disco está lleno"));
    QStringList texts;
    for (const sys::MessageDefinition& m : sys::ErrorManager::table()) {
        const QString raw = QString::fromUtf8(m.text);
        if (raw.contains(QLatin1String("%File")) && m.number != 19 && m.number != 30)
            for (db::Table* t : systemTables()) {
                errors.setFile(t->access().nameInMessage());
                texts << shown(errors, m.number);
            }
    }
    for (const db::Relation* r : systemRelations()) {
        errors.setFile(db::holdingRecords(*r, db::Record(r->parent->fields().size()), 2, false));
        texts << shown(errors, 30);
    }
    for (const db::FieldRule* rule : systemRules()) {
        errors.setField(db::FieldCaptions::shownAs(*rule));
        errors.setMessage(rule->message);
        texts << shown(errors, rule->messageNumber());
    }
    QStringList where(texts.size());
    for (const FormLookup& l : formLookups()) {
        errors.setField(l.shownAs);
        errors.setMessage(db::recordsAsTable(*l.table));
        texts << shown(errors, 14);
        where << l.form;
    }
    QVERIFY(texts.size() > 600);
    QStringList internal;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (const QStringList found = internalLabelsIn(texts[i]); !found.isEmpty())
            internal << found.join(u' ') + QStringLiteral(" in ") + where[i] + QStringLiteral(" ") + texts[i];
    internal.removeDuplicates();
    QVERIFY2(internal.isEmpty(), qPrintable(internal.join(u'\n')));
}

// Their words as ever, the table named by its records (a table of its own file name
// too: the logbook entries).
// Every field the declarations hold to a list of codes, wherever a form offers
// options for it (radio buttons, a choice): a value out of the list, refused as
// the form writes, is answered with the options as that form shows them, in its
// order and words, and no stray blank before the colon.
void DictionaryTest::valuesNamedAsTheFormsOfferThem()
{
    test::Fixture fixture;
    QSet<const db::Field*> listed;
    for (const db::FieldRule* rule : systemRules())
        if (rule->kind == db::FieldRule::OneOf)
            listed.insert(rule->field);
    QVERIFY(listed.size() > 20);
    QStringList problems;
    QSet<const db::Field*> offered;
    int checked = 0;
    for (const QString& name : ui::registeredProcedures()) {
        ui::Window::setProbe([&](ui::Window* w) {
            auto* form = qobject_cast<ui::FormWindow*>(w);
            if (!form)
                return;
            for (ui::FieldControl* c : form->controls()) {
                db::Field& field = c->field();
                if (!listed.contains(&field))
                    continue;
                // what the user reads: the captions of its buttons, or of its choices
                QStringList captions;
                for (QRadioButton* b : c->widget()->findChildren<QRadioButton*>())
                    captions << QStringLiteral("'%1'").arg(b->text().remove(QLatin1Char('&')).trimmed());
                if (auto* box = qobject_cast<QComboBox*>(c->widget()))
                    for (int i = 0; i < box->count(); ++i)
                        captions << QStringLiteral("'%1'").arg(box->itemText(i).trimmed());
                if (captions.isEmpty())
                    continue;
                offered.insert(&field);
                db::Table& table = *field.table();
                const db::Record kept = table.save();
                field.setText(field.isText() ? QStringLiteral("?") : QStringLiteral("97"));
                fixture.port().clear();
                {
                    const db::FieldCaptions naming = form->namingFields();
                    (void)table.access().ValidateField(field);
                }
                table.restore(kept);
                ++checked;
                const QString expected = QStringLiteral(" debe estar en esta lista: %1.").arg(captions.join(u','));
                const QString said = fixture.port().texts().value(0);
                if (!said.endsWith(expected))
                    problems << QStringLiteral("%1 %2: %3").arg(name, field.label(), said);
            }
        });
        GLOBALREQUEST = 0;
        ui::callProcedure(name);
        ui::Window::setProbe({});
    }
    QVERIFY(checked > 0);
    for (const QString& p : std::as_const(problems))
        qInfo("%s", qPrintable(p));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0)));
    // the fields no form offers options for are named in the dictionary's words
    QStringList notOffered;
    for (const db::Field* f : std::as_const(listed))
        if (!offered.contains(f))
            notOffered << f->label();
    notOffered.sort();
    qInfo("listed without options in any form: %s", qPrintable(notOffered.join(u' ')));
}

void DictionaryTest::messagesKeepTheirWords_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "LUGARES"
                       << "Error: (x) al intentar acceder a los lugares.  Regresando a ventana anterior.";
    QTest::newRow("2") << 2 << "INICIAL"
                       << "No pudo obtener acceso de escritura en los valores por defecto del sistema, "
                          "intentante Solo-Lectura.";
    QTest::newRow("10") << 10 << "TIPBARCO"
                        << "Error: (x) creando los tipos de embarcación.  Pulse Aceptar para terminar el programa.";
    QTest::newRow("11") << 11 << "VIAJESDET"
                        << "Un error (x) fue experimentado al borrar de los registros de bitácora.";
    QTest::newRow("21") << 21 << "OBLIGACI"
                        << "Error: (x) al intentar enmarcar una transacción sobre las obligaciones.";
    QTest::newRow("23") << 23 << "TEMPORAL"
                        << "El archivo de los datos de los listados no pudo ser abierto.  Error: x.  Pulse Aceptar "
                           "para terminar el programa.";
    QTest::newRow("25") << 25 << "PROGMANT"
                        << "Un error (x) fue experimentado al realizar cambios en las tareas programadas.";
    QTest::newRow("27") << 27 << "TAREAS" << "Las tareas : Clave inválida. Clave debe ser reconstruida.";
}

void DictionaryTest::messagesKeepTheirWords()
{
    QFETCH(int, number);
    QFETCH(QString, table);
    QFETCH(QString, text);
    sys::ErrorManager errors;
    errors.setErrorText(QStringLiteral("x"));
    errors.setFile(db::Table::find(table)->access().nameInMessage());
    QCOMPARE(errors.text(number), text);
}

void DictionaryTest::fieldRules()
{
    const QList<const db::FieldRule*> all = systemRules();
    QCOMPARE(all.size(), 46 + 14);
    QSet<const db::Table*> tables;
    int ranges = 0;
    QList<const db::Field*> boats;
    for (const db::FieldRule* r : all) {
        QVERIFY2(!r->field->table()->isAlias(), qPrintable(r->field->label()));
        if (r->kind == db::FieldRule::InTable && r->field == &GSA::TIPOGASTO) {
            QCOMPARE(r->key, &CEN::PORTIPO);
            QVERIFY(r->noneAllowed);   // an expense of no concept
            continue;
        }
        if (r->kind == db::FieldRule::InTable) {
            QVERIFY(!r->noneAllowed);
            boats << r->field;
            QCOMPARE(r->key, &BAR::PORCODINTERNO);
            QCOMPARE(r->shownAs, QStringLiteral("Embarcación"));
            QCOMPARE(r->message, QStringLiteral("Embarcaciones"));
            QCOMPARE(r->messageNumber(), 14);
            continue;
        }
        tables.insert(r->field->table());
        ranges += r->kind == db::FieldRule::Between ? 1 : 0;
        QCOMPARE(r->messageNumber(), r->kind == db::FieldRule::Between ? 16 : 15);
    }
    QCOMPARE(tables.size(), 14);
    QCOMPARE(ranges, 24);
    // What a boat holds and what it lived through names a boat that is there: the
    // rule is its relations' from the boat, all but the attachments' (a loose part's
    // carry no boat) and the generator uses' (they carry their engine's or voyage's).
    QList<const db::Field*> linked;
    for (const db::Relation* r : db::relationsOf(BARCOS))
        if (r->child != &FOTOS && r->child != &USOMOTSE)
            linked << r->links.first().child;
    std::sort(boats.begin(), boats.end());
    std::sort(linked.begin(), linked.end());
    QCOMPARE(boats, linked);

    const db::FieldRule* state = ruleOf(BAR::ESTADOCPRA);
    QVERIFY(state);
    QCOMPARE(state->shownAs, QStringLiteral("Estado de la embarcación al momento de compra"));
    QCOMPARE(state->values, QStringList({"N", "U"}));
    QCOMPARE(state->message, QStringLiteral("'Nuevo','Usado'"));

    const db::FieldRule* river = ruleOf(RIO::TIPO);
    QVERIFY(river);
    QCOMPARE(river->shownAs, QStringLiteral("RIO:Tipo"));
    QCOMPARE(river->values, QStringList({"R", "L", "l", "M", "A"}));

    QCOMPARE(ruleOf(MOT::TIPOMOTOR)->values, QStringList({"I", "P", "F"}));
    QCOMPARE(ruleOf(BAR::TIPOMOTOR)->message,
             QStringLiteral("'Interno','Interno con pata','Fuera de Borda','Vela'"));
    QCOMPARE(ruleOf(LUG::TIPOLUGAR)->message,
             QStringLiteral("'Club','Puerto','Isla','Embarcadero','Playa','Pesquero','Peligro','Banco','Otros',"
                            "'Punto Relevado'"));
    QCOMPARE(ruleOf(LUG::PUNTAJE)->message,
             QStringLiteral("'s/d','Malo','Regular','Normal','Agradable','Muy agradable'"));
    QCOMPARE(ruleOf(TRA::PUNTAJE)->message, QStringLiteral("'s/d','Malo','Regular','Bueno','Muy Bueno','Excelente'"));
    QCOMPARE(ruleOf(PAS::PUNTAJE)->message, QStringLiteral("'s/d','Malo','Regular','Bueno','Muy bueno','Excelente'"));
    QCOMPARE(ruleOf(ASO::CLAOBJ)->shownAs, QStringLiteral("Clase de objeto"));

    const db::FieldRule* seconds = ruleOf(VDD::LATSEG);
    QVERIFY(seconds);
    QCOMPARE(seconds->kind, db::FieldRule::Between);
    QCOMPARE(seconds->shownAs, QStringLiteral("VDD:LatSeg"));
    QCOMPARE(seconds->low, db::Dec(0));
    QCOMPARE(seconds->high, db::Dec(999));
    QCOMPARE(seconds->message, QStringLiteral("0 .. 999"));
    QVERIFY(!ruleOf(ALD::LATSEG));
}

void DictionaryTest::picturesKeepTheirText()
{
    QCOMPARE(DRT::LONGGR.picture(), QStringLiteral("@p###°p"));
    QCOMPARE(DRT::LONGMIN.picture(), QStringLiteral("@p##'p"));
    QCOMPARE(DRT::LONGSEG.picture(), QStringLiteral("@p###\"p"));
    QCOMPARE(MTS::PRECIO.picture(), QStringLiteral("@N$-15.2B"));
    QCOMPARE(DPM::NROSECTAR.picture(), QStringLiteral("@n_3b"));
    QCOMPARE(BAR::TIPOMOTOR.picture(), QString());
    QCOMPARE(BAR::PRECIOCPRA.bytes(), 6);
    QCOMPARE(BAR::PRECIOCPRA.places(), 2);
}

// Every field that holds a course, a depth or a counter reading (by its name) says
// what its zero is: a value read, which every picture shows as a figure (a course
// of 0° where a leg follows, a counter at 0), or, listed here with the reason, the
// mark of nothing taken. A field of such a name added tomorrow fails here until it
// says which.
void DictionaryTest::zeroReadingsShowTheirZero()
{
    const QStringList readingNames{"RUMBO", "ALTRIO", "PROF", "HSACTUAL", "KMACTUAL", "HORASINICIO", "KMINICIO",
                                   "HRSINICIAL", "KMINICIAL", "TOTALHRS", "KMSUSO", "HSUSO", "KMUSO"};
    // zero is the mark of nothing taken, and why
    const QHash<QString, QString> zeroIsNone{
        {"VDT:ALTRIO", "a logbook entry's depth is taken at will: its weather shows only what is above 0"},
        {"DET:ALTRIO", "the same entries through their second buffer"},
        {"VIA:TOTALHRS", "the hour meter at arrival: 0 is not read, and the leg then has no engine time"},
        {"TRA:HSUSO", "the counters noted with a work: 0 when none was noted"},
        {"TRA:KMUSO", "the counters noted with a work: 0 when none was noted"},
        {"DPB:HSUSO", "the counters noted with an incident: 0 when none was noted"},
        {"DPB:KMUSO", "the counters noted with an incident: 0 when none was noted"},
        {"UMS:HSUSO", "the hours a secondary engine ran in a use: a duration, no reading"},
        {"PRO:PORHSUSO", "a task's period in hours: 0 when it is not due by the hour meter"},
        {"PRO:PORKMUSO", "a task's period in distance: 0 when it is not due by the counter"},
        {"PRO:HSUSOULT", "the hour meter noted when a task was last done: 0 until one was noted"},
        {"PRO:KMUSOULT", "the counter noted when a task was last done: 0 until one was noted"},
        {"PRO:PROXHSUSO", "0 when the task is not due by the hour meter"},
        {"PRO:PROXKMUSO", "0 when the task is not due by the counter"},
        {"IWP:WPPROFUNOR", "where the depth column begins in a GPS file's lines: 0 is none"},
        {"IWP:WPPROFUNLG", "the depth column's length in a GPS file's lines: 0 is none"},
        {"IWP:RURUMBOOR", "where the course column begins in a GPS route file's lines: 0 is none"},
        {"IWP:RURUMBOLG", "the course column's length in a GPS route file's lines: 0 is none"},
    };
    const auto aliasOf = [](const QString& label) {
        // the plan's second buffers name their fields as the plan does
        static const QHash<QString, QString> bases{{"TMG", "PRO"}, {"MAD", "PRO"}};
        const QString prefix = label.section(QLatin1Char(':'), 0, 0);
        return bases.contains(prefix) ? bases.value(prefix) + QLatin1Char(':') + label.section(QLatin1Char(':'), 1)
                                      : label;
    };
    QStringList unsaid;
    int readings = 0;
    for (db::Table* table : db::Table::all()) {
        for (db::Field* field : table->fields()) {
            if (field->isText())
                continue;
            const QString label = field->label();
            const bool named = std::any_of(readingNames.begin(), readingNames.end(),
                                           [&](const QString& stem) { return field->name().contains(stem); });
            if (!named)
                continue;
            if (db::isDeclaredReading(*field)) {
                ++readings;
                // its zero shows through a picture that blanks zero, once the reading was taken
                const db::Record kept = table->save();
                table->clear();
                field->setNumber(db::Dec(1));   // a taken-when field of the same record, if any, not zero
                for (db::Field* other : table->fields())
                    if (other != field) {
                        if (other->isText())
                            other->setText(u"0");
                        else
                            other->setNumber(db::Dec(1));
                    }
                field->setNumber(db::Dec(0));
                QCOMPARE(ui::Picture(QStringLiteral("@n8.2b")).format(*field), QStringLiteral("0.00"));
                table->restore(kept);
            } else if (!zeroIsNone.contains(aliasOf(label)) && !zeroIsNone.contains(label)) {
                unsaid << label;
            }
        }
    }
    QVERIFY2(unsaid.isEmpty(), qPrintable(QStringLiteral("what is a zero of these? ") + unsaid.join(u", ")));
    QVERIFY(readings >= 26);

    // a course where no leg follows, an arrival counter of a leg not arrived: blank
    DETDERROTEROS.clear();
    QCOMPARE(ui::Picture(QStringLiteral("@n-7.2b")).format(DRT::RUMBOASEGUIR), QString());
    DRT::DISTPXPTO = db::Dec(5);
    QCOMPARE(ui::Picture(QStringLiteral("@n-7.2b")).format(DRT::RUMBOASEGUIR), QStringLiteral("0.00"));
    VIAJESTRA.clear();
    QCOMPARE(ui::Picture(QStringLiteral("@n10.2b")).format(VIA::KMINICIAL), QString());   // no leg there
    VIA::FECHAPARTIDA = 80000;
    QCOMPARE(ui::Picture(QStringLiteral("@n10.2b")).format(VIA::KMINICIAL), QStringLiteral("0.00"));
    QCOMPARE(ui::Picture(QStringLiteral("@n10.2b")).format(VIA::KMSUSO), QString());
    VIA::HORALLEGADA = 1;
    QCOMPARE(ui::Picture(QStringLiteral("@n10.2b")).format(VIA::KMSUSO), QStringLiteral("0.00"));
    // a depth the GPS file never gave, and one it gave as 0
    VIAJESDT.clear();
    QCOMPARE(ui::Picture(QStringLiteral("@n7.2b")).format(VDD::ALTRIO), QString());
    VDD::ITFGPSPROF = QStringLiteral("0.0 m");
    QCOMPARE(ui::Picture(QStringLiteral("@n7.2b")).format(VDD::ALTRIO), QStringLiteral("0.00"));
    // a zero of a field that is no reading stays blank
    QCOMPARE(ui::Picture(QStringLiteral("@n7.2b")).format(VDT::ALTRIO), QString());
}

KELN_TEST_MAIN(DictionaryTest)
#include "tst_dictionary.moc"
