#include "platform/db/collation.h"
#include "testsupport/version_now.h"
#include "platform/db/delete_plan.h"
#include "platform/db/leftovers.h"
#include "platform/db/one_transaction.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/progress_marks.h"
#include "testsupport/refused_commit.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>
#include <sqlite3.h>

using db::Dec;
using sys::Benign;
using sys::Notify;

namespace {

qint64 count(db::Table& t)
{
    return t.access().Records();
}

qint32 addParent(const char* name, qint32 tipo = 0)
{
    TDPADRES.clear();
    ZPA::NOMBRE = name;
    ZPA::TIPO = tipo;
    ZPA::ESTADO = "A";
    return TDPADRES.access().Insert() == Benign ? ZPA::CODIGO.get() : 0;
}

qint32 addChild(qint32 parent)
{
    TDHIJOS.clear();
    ZHI::PADRE = parent;
    return TDHIJOS.access().Insert() == Benign ? ZHI::CODIGO.get() : 0;
}

qint32 addGrandchild(qint32 child, const char* parentName = "")
{
    TDNIETOS.clear();
    ZNI::HIJO = child;
    ZNI::PADRETEXTO = parentName;
    return TDNIETOS.access().Insert() == Benign ? ZNI::CODIGO.get() : 0;
}

qint32 addGreatGrandchild(qint32 grandchild)
{
    TDBISNIETOS.clear();
    ZBI::NIETO = grandchild;
    return TDBISNIETOS.access().Insert() == Benign ? ZBI::CODIGO.get() : 0;
}

void addPoint(qint32 route)
{
    TDPUNTOS.clear();
    ZPU::RUTA = route;
    QCOMPARE(TDPUNTOS.access().Insert(), Benign);
}

bool readParent(qint32 code)
{
    TDPADRES.clear();
    ZPA::CODIGO = code;
    return TDPADRES.access().Fetch(ZPA::PORCODIGO) == Benign;
}

// A family: a parent, two children, three grandchildren (one naming the parent),
// one great-grandchild.
qint32 family(const char* name)
{
    const qint32 p = addParent(name);
    const qint32 c1 = addChild(p);
    const qint32 c2 = addChild(p);
    const qint32 g1 = addGrandchild(c1);
    addGrandchild(c1);
    addGrandchild(c2);
    addGreatGrandchild(g1);
    return p;
}

// Every row of the tests' tables and the auto-numbering marks, as this connection
// sees them (inside its transaction too).
QStringList everyRow()
{
    QStringList rows;
    for (db::Table* t : {&TDTIPOS, &TDPADRES, &TDHIJOS, &TDNIETOS, &TDBISNIETOS, &TDPUNTOS}) {
        t->access().ensureOpen();
        db::Statement s(db::Store::instance().handle(),
                        QStringLiteral("SELECT * FROM %1 ORDER BY _row").arg(t->access().sqlTable()), false);
        while (s.step() == SQLITE_ROW) {
            QStringList cells{t->label()};
            for (int c = 0; c < s.columns(); ++c)
                cells << s.text(c);
            rows << cells.join(QLatin1Char('|'));
        }
    }
    db::Statement marks(db::Store::instance().handle(), QStringLiteral("SELECT tbl, high FROM _keln_autonum ORDER BY tbl"),
                        false);
    while (marks.step() == SQLITE_ROW)
        rows << marks.text(0) + QLatin1Char('=') + marks.text(1);
    return rows;
}

} // namespace

class RelationsTest : public QObject {
    Q_OBJECT
private slots:
    void cascadeDeleteGoesThreeDeep();
    void restrictAfterCascadesUndoesThemAll();
    void noDeletesNothing();
    void deleteOnAFullDiskSaysWhy();
    void everyCommitRefusedSaysWhy_data();
    void everyCommitRefusedSaysWhy();
    void deleteSaysWhatGoesFirst_data();
    void deleteSaysWhatGoesFirst();
    void deleteRoutineSeesWhatGoesWithIt();
    void deleteRoutineGoesWithEveryRecordDeleted_data();
    void deleteRoutineGoesWithEveryRecordDeleted();
    void clearRuleWritesTheChild();
    void updateCascadesLinksAcrossTypes();
    void restrictedUpdatePutsTheOldValueBack();
    void cancelledInsertGoesThroughTheRelations();
    void leftoverRoutineGoesWithALeftover_data();
    void leftoverRoutineGoesWithALeftover();
    void transactionThatCannotStart();
    void rulesOneOf_data();
    void rulesOneOf();
    void rulesBetween_data();
    void rulesBetween();
    void refusedWriteKeepsTheBuffer();
    void refusedWriteInsideATransactionLeavesTheRest_data();
    void refusedWriteInsideATransactionLeavesTheRest();
    void refusedEndOfANestedWriteLeavesTheCallersWrites_data();
    void refusedEndOfANestedWriteLeavesTheCallersWrites();
    void killedMidDeleteLeavesAllOrNothing();
};

void RelationsTest::cascadeDeleteGoesThreeDeep()
{
    test::Fixture fixture;
    const qint32 keep = family("queda");
    const qint32 gone = family("se va");
    QVERIFY(readParent(gone));
    QCOMPARE(TDPADRES.relate().Delete(false), Benign);
    QCOMPARE(count(TDPADRES), 1);
    QCOMPARE(count(TDHIJOS), 2);
    QCOMPARE(count(TDNIETOS), 3);
    QCOMPARE(count(TDBISNIETOS), 1);
    QVERIFY(readParent(keep));
}

void RelationsTest::restrictAfterCascadesUndoesThemAll()
{
    test::Fixture fixture;
    const qint32 p = family("con ruta");
    addGrandchild(0, "con ruta");   // cleared by the second relation
    addPoint(p);                    // restricts by the third, after the cascades
    QVERIFY(readParent(p));
    QCOMPARE(TDPADRES.relate().Delete(false), Notify);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Integridad Referencial (Borrado)"));
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("Este registro esta siendo referenciado desde 1 registro del padre con ruta. Este "
                            "registro no puede ser eliminado mientras exista esta referencia."));
    QCOMPARE(count(TDPADRES), 1);
    QCOMPARE(count(TDHIJOS), 2);
    QCOMPARE(count(TDNIETOS), 4);
    QCOMPARE(count(TDBISNIETOS), 1);
    ZNI::PADRETEXTO = "con ruta";
    QCOMPARE(TDNIETOS.access().Fetch(ZNI::PORPADRETEXTO), Benign);   // the clear was undone too
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("con ruta"));         // the buffer still holds the parent
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);               // a restriction asks no retry
}

void RelationsTest::noDeletesNothing()
{
    test::Fixture fixture;
    const qint32 p = family("quieto");
    QVERIFY(readParent(p));
    fixture.port().answerNo();
    QCOMPARE(TDPADRES.relate().Delete(), sys::Cancel);
    QCOMPARE(count(TDPADRES), 1);
    QCOMPARE(count(TDBISNIETOS), 1);
}

// Before anything goes the user is told: a restrict that will refuse the delete at
// once, with nothing asked; otherwise message 9, then, when the record takes others
// along, what goes, counted by the relations the delete goes through (a clear takes
// nothing), Enter answering No.
void RelationsTest::deleteSaysWhatGoesFirst_data()
{
    QTest::addColumn<bool>("relatives");      // two children, three grandchildren, one great-grandchild
    QTest::addColumn<bool>("route");       // a route point, which refuses the delete
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("deleted");
    const QString confirm = QStringLiteral("Confirmar Borrado");
    const QString whatGoes = QStringLiteral("Eliminar padre");
    const QString refused = QStringLiteral("Error de Integridad Referencial (Borrado)");
    QTest::newRow("takes along") << true << false << QList<bool>{true, true} << QStringList{confirm, whatGoes} << true;
    QTest::newRow("no to what goes") << true << false << QList<bool>{true, false} << QStringList{confirm, whatGoes}
                                     << false;
    QTest::newRow("no to message 9") << true << false << QList<bool>{false} << QStringList{confirm} << false;
    QTest::newRow("nothing along") << false << false << QList<bool>{true} << QStringList{confirm} << true;
    QTest::newRow("refused") << true << true << QList<bool>{} << QStringList{refused} << false;
}

void RelationsTest::deleteSaysWhatGoesFirst()
{
    QFETCH(bool, relatives);
    QFETCH(bool, route);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, deleted);
    test::Fixture fixture;
    const qint32 kept = family("queda");
    const qint32 p = relatives ? family("se va") : addParent("se va");
    addGrandchild(0, "se va");   // cleared, not taken
    if (route)
        addPoint(p);
    QVERIFY(readParent(p));
    for (const bool answer : answers)
        fixture.port().answer({answer});
    QCOMPARE(TDPADRES.relate().Delete(), deleted ? Benign : sys::Cancel);
    QCOMPARE(fixture.port().captions(), asked);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    if (asked.contains(QStringLiteral("Eliminar padre"))) {
        const sys::Message& whatGoes = fixture.port().messages().at(1);
        QCOMPARE(whatGoes.text, QStringLiteral("Con el padre se va se eliminarán también:|2 hijos, con 3 registros y "
                                               "1 bisnieto|¿Desea eliminarlo igualmente?"));
        QVERIFY(whatGoes.defaultsToNo);
    }
    if (route)
        QVERIFY2(fixture.port().last().text.contains(QStringLiteral("desde 1 registro del padre se va.")),
                 qPrintable(fixture.port().last().text));
    QCOMPARE(count(TDPADRES), deleted ? 1 : 2);
    QCOMPARE(count(TDHIJOS), relatives && !deleted ? 4 : 2);
    QCOMPARE(count(TDNIETOS), relatives && !deleted ? 7 : 4);
    QCOMPARE(count(TDBISNIETOS), relatives && !deleted ? 2 : 1);
    QVERIFY(readParent(kept));
}

// A table's rule that puts another record right leaves alone a record going with
// the same delete: asked while the delete runs, what goes is the record deleted and
// everything its relations take, not what is deleted alone.
void RelationsTest::deleteRoutineSeesWhatGoesWithIt()
{
    test::Fixture fixture;
    const qint32 p = family("con rutina");
    const qint32 loose = addGrandchild(addChild(0));
    QList<bool> childGoes;
    TDNIETOS.relate().setDeleteRoutine([&] {
        const db::KeptFile kept(TDHIJOS.access());
        ZHI::CODIGO = ZNI::HIJO.get();
        childGoes << (TDHIJOS.access().TryFetch(ZHI::PORCODIGO) == Benign
                      && db::goesWithTheDelete(TDHIJOS, TDHIJOS.access().currentRowid()));
        return true;
    });
    QVERIFY(readParent(p));
    QCOMPARE(TDPADRES.relate().Delete(false), Benign);
    QCOMPARE(childGoes, QList<bool>({true, true, true}));
    childGoes.clear();
    ZNI::CODIGO = loose;
    QCOMPARE(TDNIETOS.access().Fetch(ZNI::PORCODIGO), Benign);
    QCOMPARE(TDNIETOS.relate().Delete(false), Benign);
    TDNIETOS.relate().setDeleteRoutine({});
    QCOMPARE(childGoes, QList<bool>({false}));
}

// A table's own delete routine runs for each of its records deleted, a cascade's
// too, with the record in its buffer, and its writes share the delete's fate.
// A delete that a full disk refuses says why, in Spanish, before it asks whether to
// try again; nothing goes.
void RelationsTest::deleteOnAFullDiskSaysWhy()
{
    test::Fixture fixture;
    const qint32 gone = family("se va");
    for (db::Table* t : {&TDNIETOS, &TDBISNIETOS, &TDPUNTOS, &TDTIPOS})
        t->access().UseFile();   // the tables of the relations made before the disk fills
    const QStringList before = everyRow();
    const test::FullDisk full;
    QVERIFY(readParent(gone));
    fixture.port().answerNo();   // "¿Desea intentar borrar nuevamente?"
    QVERIFY(TDPADRES.relate().Delete(false) != Benign);
    QCOMPARE(fixture.port().captions(),
             (QStringList{QStringLiteral("Registro no fue Borrado"), QStringLiteral("Error en Borrar Registro")}));
    QVERIFY2(fixture.port().texts().first().startsWith(QStringLiteral("Un error (El disco está lleno)")),
             qPrintable(fixture.port().texts().first()));
    QCOMPARE(everyRow(), before);
}

// The ways a write reaches the disk, each ended by a commit that the disk refuses.
enum class Commit { Change, ChangeCarryingLinks, Delete, Insert, NewRecord, CancelNewRecord, Together, Leftovers };

void RelationsTest::everyCommitRefusedSaysWhy_data()
{
    QTest::addColumn<Commit>("commit");
    QTest::addColumn<QString>("table");     // whose writes the disk refuses to commit
    QTest::addColumn<QString>("caption");   // of the first message
    QTest::newRow("a change") << Commit::Change << "TDPADRES" << "Registro no fue Actualizado";
    QTest::newRow("a change its children follow")
        << Commit::ChangeCarryingLinks << "TDHIJOS" << "Registro no fue Actualizado";
    QTest::newRow("a delete") << Commit::Delete << "TDPADRES" << "Registro no fue Borrado";
    QTest::newRow("an insert") << Commit::Insert << "TDHIJOS" << "Error en Agregar";
    QTest::newRow("a new record added as its form opens") << Commit::NewRecord << "TDPADRES" << "Error AutoNumeración";
    QTest::newRow("a new record cancelled") << Commit::CancelNewRecord << "TDPADRES" << "Registro no fue Borrado";
    QTest::newRow("several writes together") << Commit::Together << "TDHIJOS" << "Registro no fue Actualizado";
    QTest::newRow("a new record left by a program that died")
        << Commit::Leftovers << "TDPADRES" << "Registro no fue Borrado";
}

// Whatever path a write takes to the disk, a commit the disk refuses (a full disk,
// a failing device) is said, in Spanish, with the cause, and nothing of it is kept.
void RelationsTest::everyCommitRefusedSaysWhy()
{
    QFETCH(Commit, commit);
    QFETCH(QString, table);
    QFETCH(QString, caption);
    test::Fixture fixture;
    const qint32 p = family("antes");
    if (commit == Commit::CancelNewRecord || commit == Commit::Leftovers) {
        TDPADRES.clear();
        QCOMPARE(TDPADRES.access().PrimeRecord(), Benign);
    }
    for (db::Table* t : {&TDNIETOS, &TDBISNIETOS, &TDPUNTOS, &TDTIPOS})
        t->access().UseFile();   // the tables of the relations made before the disk refuses
    const QStringList before = everyRow();
    fixture.port().answerNo();   // a question to try again is answered No
    {
        const test::RefusedCommit refused(db::Store::instance().handle(), qPrintable(table));
        switch (commit) {
        case Commit::Change:
            QVERIFY(readParent(p));
            ZPA::NOMBRE = "después";
            QCOMPARE(TDPADRES.relate().Update(test::versionNow(TDPADRES.access())), Notify);
            break;
        case Commit::ChangeCarryingLinks:
            QVERIFY(readParent(p));
            ZPA::CODIGO = 900;
            QCOMPARE(TDPADRES.relate().Update(test::versionNow(TDPADRES.access())), Notify);
            break;
        case Commit::Delete:
            QVERIFY(readParent(p));
            QCOMPARE(TDPADRES.relate().Delete(false), Notify);
            break;
        case Commit::Insert:
            QCOMPARE(addChild(p), 0);
            break;
        case Commit::NewRecord:
            TDPADRES.clear();
            QCOMPARE(TDPADRES.access().PrimeRecord(), Notify);
            break;
        case Commit::CancelNewRecord:
            QCOMPARE(TDPADRES.relate().CancelAutoInc(), Notify);
            break;
        case Commit::Together:
            QVERIFY(!db::inOneTransaction(TDPADRES.access(), [&] { return addChild(p) != 0 && addChild(p) != 0; }));
            break;
        case Commit::Leftovers: {
            // with what else goes with it, in one transaction
            db::setLeftoverRoutine(TDPADRES, [] { return true; });
            const auto noRoutine = qScopeGuard([] { db::setLeftoverRoutine(TDPADRES, {}); });
            QCOMPARE(db::removePreAddedLeftovers(), 0);
            break;
        }
        }
    }
    QVERIFY2(!fixture.port().messages().isEmpty(), "nothing was said");
    QCOMPARE(fixture.port().messages().first().caption, caption);
    // the database's cause in our sentence, none of its own English
    QVERIFY2(fixture.port().texts().first().contains(QStringLiteral("Los datos no cumplen una regla de la base de datos"))
                 && !fixture.port().texts().first().contains(QLatin1Char('[')),
             qPrintable(fixture.port().texts().first()));
    QCOMPARE(everyRow(), before);
}

void RelationsTest::deleteRoutineGoesWithEveryRecordDeleted_data()
{
    QTest::addColumn<bool>("restricted");   // a route point stops the parent's delete after the cascades
    QTest::addColumn<bool>("refuses");      // the routine refuses the second child
    QTest::newRow("deleted") << false << false;
    QTest::newRow("restricted later") << true << false;
    QTest::newRow("refused by the routine") << false << true;
}

void RelationsTest::deleteRoutineGoesWithEveryRecordDeleted()
{
    QFETCH(bool, restricted);
    QFETCH(bool, refuses);
    test::Fixture fixture;
    const qint32 p = family("con rutina");
    const qint32 other = addChild(0);
    if (restricted)
        addPoint(p);
    QList<qint32> seen;
    TDHIJOS.relate().setDeleteRoutine([&] {
        seen << qint32(ZHI::CODIGO.get());
        // a write of its own, and a read of its table elsewhere
        TDTIPOS.clear();
        ZTI::DESCRIPCION = QStringLiteral("hijo %1").arg(ZHI::CODIGO.get());
        ZHI::CODIGO = other;
        return TDTIPOS.access().Insert() == Benign && TDHIJOS.access().Fetch(ZHI::PORCODIGO) == Benign
            && !(refuses && seen.size() == 2);
    });
    QVERIFY(readParent(p));
    const bool deleted = !restricted && !refuses;
    QCOMPARE(TDPADRES.relate().Delete(false), deleted ? Benign : Notify);
    TDHIJOS.relate().setDeleteRoutine({});
    QCOMPARE(seen.size(), 2);
    QCOMPARE(count(TDTIPOS), deleted ? 2 : 0);
    QCOMPARE(count(TDHIJOS), deleted ? 1 : 3);
    QCOMPARE(count(TDBISNIETOS), deleted ? 0 : 1);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);

    // deleted on its own, with its buffer as it was around the routine
    int calls = 0;
    TDHIJOS.relate().setDeleteRoutine([&] {
        ++calls;
        return ZHI::CODIGO.get() == other;
    });
    TDHIJOS.clear();
    ZHI::CODIGO = other;
    QCOMPARE(TDHIJOS.access().Fetch(ZHI::PORCODIGO), Benign);
    ZHI::NOMBRE = "cambiado sin guardar";
    QCOMPARE(TDHIJOS.relate().Delete(false), Benign);
    TDHIJOS.relate().setDeleteRoutine({});
    QCOMPARE(calls, 1);
    QCOMPARE(ZHI::NOMBRE.get(), QStringLiteral("cambiado sin guardar"));
}

void RelationsTest::clearRuleWritesTheChild()
{
    test::Fixture fixture;
    const qint32 p = addParent("Nombre");
    addGrandchild(0, "Nombre");
    QVERIFY(readParent(p));
    ZPA::NOMBRE = "Otro";
    QCOMPARE(TDPADRES.relate().Update(test::versionNow(TDPADRES.access())), Benign);
    TDNIETOS.access().SetRecordOrder();
    QCOMPARE(TDNIETOS.access().Next(), Benign);
    QVERIFY(ZNI::PADRETEXTO.isEmpty());   // cleared on change

    addGrandchild(0, "Otro");
    QVERIFY(readParent(p));
    QCOMPARE(TDPADRES.relate().Delete(false), Benign);
    QCOMPARE(count(TDNIETOS), 2);          // cleared, not deleted, on delete
    ZNI::PADRETEXTO = "Otro";
    QCOMPARE(TDNIETOS.access().Fetch(ZNI::PORPADRETEXTO), Notify);
}

void RelationsTest::updateCascadesLinksAcrossTypes()
{
    test::Fixture fixture;
    TDTIPOS.clear();
    ZTI::DESCRIPCION = "Velero";
    QCOMPARE(TDTIPOS.access().Insert(), Benign);   // USHORT code 1
    const qint32 p = addParent("Tipado", 1);
    addChild(p);
    addChild(p);
    addPoint(p);
    // the type's code changes: the LONG link of the parents follows
    ZTI::CODIGO = 1;
    QCOMPARE(TDTIPOS.access().Fetch(ZTI::PORCODIGO), Benign);
    ZTI::CODIGO = 40;
    QCOMPARE(TDTIPOS.relate().Update(test::versionNow(TDTIPOS.access())), Benign);
    QVERIFY(readParent(p));
    QCOMPARE(ZPA::TIPO.get(), 40);
    // the parent's code changes: every child of it and its route's points follow
    ZPA::CODIGO = 500;
    QCOMPARE(TDPADRES.relate().Update(test::versionNow(TDPADRES.access())), Benign);
    QList<qint64> parents;
    TDHIJOS.access().SetRecordOrder();
    while (TDHIJOS.access().TryNext() == Benign)
        parents << ZHI::PADRE.get();
    QCOMPARE(parents, (QList<qint64>{500, 500}));
    ZPU::RUTA = 500;
    ZPU::ORDEN = 1;
    QCOMPARE(TDPUNTOS.access().Fetch(ZPU::PORRUTAORDEN), Benign);
    // deleting a type in use is refused
    ZTI::CODIGO = 40;
    QCOMPARE(TDTIPOS.access().Fetch(ZTI::PORCODIGO), Benign);
    QCOMPARE(TDTIPOS.relate().Delete(false), Notify);
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("desde 1 padre de este registro.")),
             qPrintable(fixture.port().last().text));
}

void RelationsTest::restrictedUpdatePutsTheOldValueBack()
{
    test::Fixture fixture;
    const qint32 child = addChild(addParent("Raíz"));
    const qint32 g = addGrandchild(child);
    addGreatGrandchild(g);
    ZNI::CODIGO = g;
    QCOMPARE(TDNIETOS.access().Fetch(ZNI::PORCODIGO), Benign);
    ZNI::CODIGO = 900;
    ZNI::PADRETEXTO = "tecleado";
    QCOMPARE(TDNIETOS.relate().Update(test::versionNow(TDNIETOS.access())), Notify);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Integridad Referencial (Actualización)"));
    QCOMPARE(ZNI::CODIGO.get(), g);                                 // the link is back
    QCOMPARE(ZNI::PADRETEXTO.get(), QStringLiteral("tecleado"));    // what else was typed stays
    ZNI::CODIGO = 900;
    QCOMPARE(TDNIETOS.access().TryFetch(ZNI::PORCODIGO), Notify);   // nothing was written
    // and the record can still be saved once the link is left alone
    ZNI::CODIGO = g;
    QCOMPARE(TDNIETOS.access().Fetch(ZNI::PORCODIGO), Benign);
    ZNI::PADRETEXTO = "otro";
    QCOMPARE(TDNIETOS.relate().Update(test::versionNow(TDNIETOS.access())), Benign);
}

void RelationsTest::cancelledInsertGoesThroughTheRelations()
{
    test::Fixture fixture;
    QCOMPARE(TDPADRES.access().PrimeRecord(), Benign);
    const qint32 p = ZPA::CODIGO;
    const int saved = TDPADRES.access().SaveBuffer();
    addChild(p);   // a child added while the form is open
    TDPADRES.access().RestoreBuffer(saved);
    QCOMPARE(TDPADRES.relate().CancelAutoInc(), Benign);
    QCOMPARE(count(TDPADRES), 0);
    QCOMPARE(count(TDHIJOS), 0);
    QVERIFY(!TDPADRES.access().isPreAdded());

    // the form's save writes over the pre-added record, with rules
    QCOMPARE(TDPADRES.access().PrimeRecord(), Benign);   // written without rules: ESTADO is blank
    ZPA::NOMBRE = "Guardado";
    QCOMPARE(TDPADRES.relate().Save(test::versionNow(TDPADRES.access())), Notify);          // now the rules hold
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Error en Valor"));
    ZPA::ESTADO = "B";
    QCOMPARE(TDPADRES.relate().Save(test::versionNow(TDPADRES.access())), Benign);
    QCOMPARE(count(TDPADRES), 1);
}

void RelationsTest::leftoverRoutineGoesWithALeftover_data()
{
    QTest::addColumn<int>("routine");   // 0 none, 1 removes the points, 2 refuses
    QTest::addColumn<bool>("removed");
    QTest::newRow("a restricting child keeps it") << 0 << false;
    QTest::newRow("the routine removes what restricts") << 1 << true;
    QTest::newRow("a refusing routine keeps all of it") << 2 << false;
}

// A program died with a new record's form open, after a restricting child was
// added for it: at the next start the table's leftover routine goes with it, in
// the same transaction.
void RelationsTest::leftoverRoutineGoesWithALeftover()
{
    QFETCH(int, routine);
    QFETCH(bool, removed);
    test::Fixture fixture;
    QCOMPARE(TDPADRES.access().PrimeRecord(), Benign);
    const qint32 p = ZPA::CODIGO;
    addChild(p);
    addPoint(p);
    db::Store::instance().close();
    qint32 seen = 0;
    if (routine)
        db::setLeftoverRoutine(TDPADRES, [&] {
            seen = ZPA::CODIGO;
            TDPUNTOS.clear();
            ZPU::RUTA = seen;
            TDPUNTOS.access().SetKeyFrom(ZPU::PORRUTAORDEN);
            const bool found = TDPUNTOS.access().TryNext() == Benign && ZPU::RUTA.get() == seen;
            return routine == 1 && found && TDPUNTOS.access().DeleteRecord() == Benign;
        });
    const int left = db::removePreAddedLeftovers();
    db::setLeftoverRoutine(TDPADRES, {});
    QCOMPARE(left, removed ? 1 : 0);
    QCOMPARE(seen, routine ? p : 0);
    QCOMPARE(count(TDPADRES), removed ? 0 : 1);
    QCOMPARE(count(TDHIJOS), removed ? 0 : 1);
    QCOMPARE(count(TDPUNTOS), removed ? 0 : 1);
}

void RelationsTest::transactionThatCannotStart()
{
    test::Fixture fixture;
    const qint32 p = family("bloqueado");
    QVERIFY(readParent(p));
    db::Store::setLockWait(200);
    sqlite3* other = nullptr;
    sqlite3_open(db::Store::instance().databasePath().toUtf8().constData(), &other);
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(TDPADRES.relate().Delete(false), Notify);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    db::Store::setLockWait(db::Store::kLockWaitMs);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Transacción Cancelada"));
    QVERIFY(fixture.port().last().text.endsWith(QLatin1String("sobre los padres.")));
    QCOMPARE(count(TDHIJOS), 2);
    QCOMPARE(TDPADRES.relate().Delete(false), Benign);   // free again
}

void RelationsTest::rulesOneOf_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("passes");
    QTest::newRow("A") << "A" << true;
    QTest::newRow("B") << "B" << true;
    QTest::newRow("lower case is another code") << "a" << false;
    QTest::newRow("blank") << "" << false;
    QTest::newRow("other") << "X" << false;
}

void RelationsTest::rulesOneOf()
{
    QFETCH(QString, value);
    QFETCH(bool, passes);
    test::Fixture fixture;
    TDPADRES.clear();
    ZPA::ESTADO = value;
    QCOMPARE(TDPADRES.access().TryValidateField(ZPA::ESTADO), passes ? Benign : Notify);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(TDPADRES.access().ValidateRecord(), passes ? Benign : Notify);
    if (!passes) {
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error en Valor"));
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("El valor del campo Estado del padre debe estar en esta lista: 'Alta','Baja'."));
    }
}

void RelationsTest::rulesBetween_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("passes");
    QTest::newRow("lower bound") << "0" << true;
    QTest::newRow("upper bound") << "50" << true;
    QTest::newRow("one past") << "50.1" << false;
    QTest::newRow("below") << "-0.1" << false;
}

void RelationsTest::rulesBetween()
{
    QFETCH(QString, value);
    QFETCH(bool, passes);
    test::Fixture fixture;
    TDPADRES.clear();
    ZPA::ESTADO = "A";
    ZPA::VALOR.setText(value);
    QCOMPARE(TDPADRES.access().ValidateField(ZPA::VALOR), passes ? Benign : Notify);
    if (!passes)
        QCOMPARE(fixture.port().last().text, QStringLiteral("El valor de ZPA:Valor debe ser entre 0 .. 50."));
    else
        QVERIFY(fixture.port().isEmpty());
}

void RelationsTest::refusedWriteKeepsTheBuffer()
{
    test::Fixture fixture;
    const qint32 p = addParent("Regla");
    QVERIFY(readParent(p));
    ZPA::VALOR = 70;
    ZPA::NOMBRE = "Cambiado";
    QCOMPARE(TDPADRES.relate().Update(test::versionNow(TDPADRES.access())), Notify);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Rango"));
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Cambiado"));
    QCOMPARE(ZPA::VALOR.get(), Dec(70));
    QVERIFY(readParent(p));
    QCOMPARE(ZPA::NOMBRE.get(), QStringLiteral("Regla"));
    TDPADRES.clear();
    ZPA::NOMBRE = "Sin estado";
    QCOMPARE(TDPADRES.access().Insert(), Notify);
    QCOMPARE(count(TDPADRES), 1);
}

enum class Refused { DuplicateInsert, RuleInsert, DuplicateUpdate, RestrictedDelete, RestrictedUpdate, CascadeClash };

void RelationsTest::refusedWriteInsideATransactionLeavesTheRest_data()
{
    QTest::addColumn<Refused>("write");
    QTest::addColumn<QString>("caption");
    QTest::newRow("insert duplicating a unique key") << Refused::DuplicateInsert << "Error Clave Duplicada";
    QTest::newRow("insert refused by a rule") << Refused::RuleInsert << "Error en Valor";
    QTest::newRow("change duplicating a unique key") << Refused::DuplicateUpdate << "Error Clave Duplicada";
    QTest::newRow("delete restricted after cascades and a clear")
        << Refused::RestrictedDelete << "Error de Integridad Referencial (Borrado)";
    QTest::newRow("change restricted by a child")
        << Refused::RestrictedUpdate << "Error de Integridad Referencial (Actualización)";
    QTest::newRow("change whose cascade a child's unique key refuses") << Refused::CascadeClash << "Error Clave Duplicada";
}

// Bulk writes run inside one transaction of their caller: a write refused there
// undoes all it did (the children it reached first included) and nothing else, so
// that the caller can go on and commit the rest.
void RelationsTest::refusedWriteInsideATransactionLeavesTheRest()
{
    QFETCH(Refused, write);
    QFETCH(QString, caption);
    test::Fixture fixture;
    const qint32 p = family("Familia");
    addGrandchild(0, "Familia");   // cleared when the parent goes
    addPoint(p);                   // restricts the parent's delete, after the cascades
    addPoint(77);                  // a route with no parent: its point 1 clashes with the family's
    addParent("Otra");
    for (const char* type : {"Velero", "Lancha"}) {
        TDTIPOS.clear();
        ZTI::DESCRIPCION = type;
        QCOMPARE(TDTIPOS.access().Insert(), Benign);
    }
    const qint64 parents = count(TDPADRES);

    db::Transaction t;
    QVERIFY(addParent("Antes") != 0);
    const QStringList before = everyRow();
    sys::Level level = Benign;
    switch (write) {
    case Refused::DuplicateInsert:
    case Refused::RuleInsert:
        TDPADRES.clear();
        ZPA::NOMBRE = write == Refused::DuplicateInsert ? "otra" : "Nueva";
        ZPA::ESTADO = write == Refused::DuplicateInsert ? "A" : "";
        level = TDPADRES.access().Insert();
        break;
    case Refused::DuplicateUpdate:   // one statement: no relation follows the description
        ZTI::CODIGO = 2;
        QCOMPARE(TDTIPOS.access().Fetch(ZTI::PORCODIGO), Benign);
        ZTI::DESCRIPCION = "velero";
        level = TDTIPOS.relate().Update(test::versionNow(TDTIPOS.access()));
        break;
    case Refused::RestrictedDelete:
        QVERIFY(readParent(p));
        level = TDPADRES.relate().Delete(false);
        break;
    case Refused::RestrictedUpdate:
        TDNIETOS.access().SetKey(ZNI::PORCODIGO);
        QCOMPARE(TDNIETOS.access().Next(), Benign);   // the one with a great-grandchild
        ZNI::CODIGO = 900;
        level = TDNIETOS.relate().Update(test::versionNow(TDNIETOS.access()));
        break;
    case Refused::CascadeClash:
        QVERIFY(readParent(p));
        ZPA::CODIGO = 77;   // its children follow, then its point clashes
        level = TDPADRES.relate().Update(test::versionNow(TDPADRES.access()));
        break;
    }
    QCOMPARE(level, Notify);
    QCOMPARE(fixture.port().last().caption, caption);
    QCOMPARE(everyRow(), before);
    QVERIFY(addParent("Después") != 0);
    QVERIFY(t.commit());
    QCOMPARE(count(TDPADRES), parents + 2);
}

enum class Nested { Delete, Update, CancelAutoInc };

void RelationsTest::refusedEndOfANestedWriteLeavesTheCallersWrites_data()
{
    QTest::addColumn<Nested>("write");
    QTest::newRow("delete with its cascades") << Nested::Delete;
    QTest::newRow("change carried to the children") << Nested::Update;
    QTest::newRow("cancelled insert with a child") << Nested::CancelAutoInc;
}

// A write of several rows inside a caller's transaction is a savepoint of it: when
// its end (RELEASE) is refused, that write alone is undone, and what the caller
// wrote before it stays for the caller's commit.
void RelationsTest::refusedEndOfANestedWriteLeavesTheCallersWrites()
{
    QFETCH(Nested, write);
    test::Fixture fixture;
    const qint32 p = family("Familia");
    if (write == Nested::CancelAutoInc) {
        QCOMPARE(TDPADRES.access().PrimeRecord(), Benign);
        const int saved = TDPADRES.access().SaveBuffer();
        addChild(ZPA::CODIGO);   // a child added while the form is open
        TDPADRES.access().RestoreBuffer(saved);
    } else {
        QVERIFY(readParent(p));
    }
    db::Transaction t;
    TDTIPOS.clear();
    ZTI::DESCRIPCION = "Antes";
    QCOMPARE(TDTIPOS.access().Insert(), Benign);
    const QStringList before = everyRow();
    sys::Level level = Benign;
    {
        const test::RefusedRelease refused(db::Store::instance().handle());
        switch (write) {
        case Nested::Delete:
            fixture.port().answerNo();   // whether to try again
            level = TDPADRES.relate().Delete(false);
            break;
        case Nested::Update:
            ZPA::CODIGO = 500;   // its children follow
            level = TDPADRES.relate().Update(test::versionNow(TDPADRES.access()));
            break;
        case Nested::CancelAutoInc:
            level = TDPADRES.relate().CancelAutoInc();
            break;
        }
        QVERIFY(refused.refused());
    }
    QCOMPARE(level, Notify);
    QCOMPARE(everyRow(), before);
    QCOMPARE(db::Store::instance().depth(), 1);
    QVERIFY(t.commit());
    QCOMPARE(count(TDTIPOS), 1);
}

// A program killed while it deletes a parent with ten thousand children leaves
// all of them when it dies before the commit, none once the commit is done, and a
// sound database either way. The kills are aimed at the worker's progress marks:
// its first and last row, a row between, the commit about to be written, and the
// commit done.
void RelationsTest::killedMidDeleteLeavesAllOrNothing()
{
    constexpr int kChildren = 10000;
    const QString worker = QCoreApplication::applicationDirPath() + QStringLiteral("/relations_kill_worker");
    QVERIFY(QFileInfo::exists(worker));
    const auto prepare = [&](test::Fixture& fixture) {
        const qint32 p = addParent("Muchos");
        db::Transaction t;
        for (int i = 0; i < kChildren; ++i)
            addChild(p);
        const bool held = t.commit();
        db::Store::instance().close();
        return held ? QStringList{fixture.folder(), QString::number(p)} : QStringList{};   // no worker runs
    };

    // Every child and the parent go, each a mark, then the commit is written.
    const long lastDelete = kChildren + 1;
    const long commit = lastDelete + 1;
    const long committed = commit + 1;
    const QList<long> aims{1, 2 + long(QRandomGenerator(20261214).bounded(kChildren - 1)), lastDelete, commit, committed};
    int whole = 0;
    int none = 0;
    for (long aim : aims) {
        test::Fixture fixture;
        const test::WorkerRun run = test::runWorker(worker, prepare(fixture), aim);
        QVERIFY2(run.killed, qPrintable(QStringLiteral("mark %1 never reached: %2 marks, %3")
                                            .arg(aim).arg(run.marks.size()).arg(run.problem)));
        QCOMPARE(run.marks.last(), aim <= lastDelete ? QStringLiteral("delete")
                                                     : (aim == commit ? QStringLiteral("commit") : QStringLiteral("committed")));
        const qint64 parents = count(TDPADRES);
        const qint64 children = count(TDHIJOS);
        const bool afterCommit = aim == committed;
        QVERIFY2(afterCommit ? parents == 0 && children == 0 : parents == 1 && children == kChildren,
                 qPrintable(QStringLiteral("killed at mark %1 (%2): %3 parents, %4 children")
                                .arg(aim).arg(run.marks.last()).arg(parents).arg(children)));
        (afterCommit ? none : whole)++;
        if (afterCommit)
            QCOMPARE(run.marks.count(QStringLiteral("delete")), lastDelete);
        sqlite3* check = nullptr;
        sqlite3_open(db::Store::instance().databasePath().toUtf8().constData(), &check);
        db::registerCollation(check);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(check, "PRAGMA integrity_check", -1, &s, nullptr);
        QCOMPARE(sqlite3_step(s), SQLITE_ROW);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))), QByteArray("ok"));
        sqlite3_finalize(s);
        sqlite3_close(check);
    }
    QVERIFY(whole > 0 && none > 0);
}

KELN_TEST_GUILESS_MAIN(RelationsTest)
#include "tst_relations.moc"
