#include "platform/db/file_manager.h"
#include "testsupport/version_now.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/count_progress.h"
#include "platform/ui/process.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/report_process.h"
#include "testsupport/modal_dialogs.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/refused_commit.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QToolBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using sys::Benign;

namespace {

void addType(int code, const QString& description)
{
    TDTIPOS.clear();
    ZTI::CODIGO = code;
    ZTI::DESCRIPCION = description;
    QCOMPARE(TDTIPOS.access().Insert(), Benign);
}

void addParent(const QString& name, int type, qint64 tenths)
{
    TDPADRES.clear();
    ZPA::NOMBRE = name;
    ZPA::TIPO = type;
    ZPA::ESTADO = "A";
    ZPA::VALOR = db::Dec::fromUnits(tenths, 1);
    QCOMPARE(TDPADRES.access().Insert(), Benign);
}

// Twelve parents of three types; type 2 is "Dos".
void addFamilies()
{
    addType(1, QStringLiteral("Uno"));
    addType(2, QStringLiteral("Dos"));
    for (int i = 0; i < 12; ++i)
        addParent(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), i % 3 + 1, i * 10);
}

// Reads the parents of one type by name, noting what each record brought.
class ParentsProcess : public ui::Process {
public:
    explicit ParentsProcess(const db::Long& type) : Process(QStringLiteral("ProcesoPadres"), TDPADRES)
    {
        view().setOrder(&ZPA::PORNOMBRE);
        view().addEquals(ZPA::TIPO, type);
        view().addJoin(TDTIPOS, ZTI::PORCODIGO, {&ZPA::TIPO});
    }
    QStringList seen;
    QList<int> percents;
    std::function<bool()> step;
    Outcome doneWith = Outcome::Failed;
    int doneCalls = 0;

protected:
    bool takeRecord() override
    {
        seen << ZPA::NOMBRE.get() + QLatin1Char('/') + ZTI::DESCRIPCION.get();
        return step ? step() : true;
    }
    void done(Outcome outcome) override
    {
        doneWith = outcome;
        ++doneCalls;
    }
};

// The parents of one type by name, with their values and the total.
class Listing : public ui::ReportProcess {
public:
    explicit Listing(const db::Long& type) : ReportProcess(QStringLiteral("ListadoPadres"), TDPADRES, "Padres")
    {
        view().setOrder(&ZPA::PORNOMBRE);
        view().addEquals(ZPA::TIPO, type);
        detail_.field(0, 0, 30, ZPA::NOMBRE, QStringLiteral("@s30"));
        detail_.field(40, 0, 20, ZPA::VALOR, QStringLiteral("@n6.1b"));
        end_.sum(40, 0, 20, ZPA::VALOR, QStringLiteral("@n6.1"));
        addPreviewCommand(QStringLiteral("Exportacion"), QKeySequence(Qt::CTRL | Qt::Key_E),
                          [this](const ui::ReportDocument& d) { exported = d.rows; });
    }
    QList<QStringList> exported;
protected:
    bool takeRecord() override
    {
        report().detail(detail_);
        return true;
    }
    void endOfReport() override { report().print(end_); }
private:
    ui::Band& detail_ = report().addBand(5);
    ui::Band& end_ = report().addBand(5);
};

// The listing above, looking a child up in each record, or once to end the report.
class LookingUp : public Listing {
public:
    LookingUp(const db::Long& type, bool atTheEnd) : Listing(type), atTheEnd_(atTheEnd) {}

protected:
    bool takeRecord() override
    {
        if (!atTheEnd_)
            lookUp();
        return Listing::takeRecord();
    }
    void endOfReport() override
    {
        if (atTheEnd_)
            lookUp();
        Listing::endOfReport();
    }

private:
    // what a careless step would take for "no such child"
    static void lookUp()
    {
        ZHI::CODIGO = 1;
        (void)TDHIJOS.access().TryFetch(ZHI::PORCODIGO);
    }
    bool atTheEnd_;
};

// Counts the batches and what the window showed before each.
struct BatchWatch {
    int batches = 0;
    QList<int> percents;
    QStringList texts;
    int cancelAt = -1;   // press "Cancelar" before this batch (1-based)
    BatchWatch()
    {
        ui::Process::setBatchHook([this](ui::Process& p) {
            ++batches;
            QVERIFY(p.progressWindow() && p.progressWindow()->isVisible());
            percents << p.progressWindow()->bar()->value();
            texts << p.progressWindow()->percentText()->text();
            if (batches == cancelAt)
                QTest::mouseClick(p.progressWindow()->cancelButton(), Qt::LeftButton);
        });
    }
    ~BatchWatch() { ui::Process::setBatchHook({}); }
};

// The pages of a PDF as written.
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

QAction* previewAction(ui::ReportPreview& preview, const QString& text)
{
    for (QAction* action : preview.toolBar()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

class ProcessTest : public QObject {
    Q_OBJECT
private slots:
    void longCountShowsItsProgress();
    void readsTheViewInBatches();
    void progressFollowsAField();
    void cancelStopsBetweenRecords();
    void aLongStepGivesWayBetweenItsPieces();
    void emptyViewSaysSo();
    void writesGoInOneTransaction();
    void refusedCommitKeepsNothing();
    void rowsWrittenByAStepAreReadAsWritten();
    void reportGoesToThePreviewOnlyWhenComplete();
    void aLongReportIsShownWhileItIsLaidOut();
    void damagedTableFailsTheReport_data();
    void damagedTableFailsTheReport();
    void failedLookupFailsTheReport_data();
    void failedLookupFailsTheReport();
};

void ProcessTest::readsTheViewInBatches()
{
    test::Fixture fixture;
    addFamilies();
    BatchWatch watch;
    db::Long type(2);
    GLOBALREQUEST = 5;
    ParentsProcess process(type);
    QCOMPARE(process.request(), 5);
    QCOMPARE(int(GLOBALREQUEST), 0);
    process.setBatchLimit(2);
    QCOMPARE(process.run(), ui::Process::Outcome::Completed);
    QCOMPARE(process.seen, (QStringList{"p01/Dos", "p04/Dos", "p07/Dos", "p10/Dos"}));
    QCOMPARE(process.recordsRead(), 4);
    QCOMPARE(watch.batches, 3);   // two records, two records, then the end
    QCOMPARE(watch.texts.first(), QStringLiteral("0% Completed"));
    QCOMPARE(watch.percents, (QList<int>{0, 50, 100}));
    QCOMPARE(process.percent(), 100);
    QCOMPARE(process.doneWith, ui::Process::Outcome::Completed);
    QCOMPARE(int(GLOBALRESPONSE), int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(!process.progressWindow());
}

void ProcessTest::progressFollowsAField()
{
    test::Fixture fixture;
    addFamilies();
    BatchWatch watch;
    // Over every type, in type order: the types run 1..3, so the bar reaches half
    // way when the records of type 2 are done.
    class ByType : public ui::Process {
    public:
        ByType() : Process(QStringLiteral("ProcesoTipos"), TDPADRES)
        {
            view().setOrder(&ZPA::PORTIPO);
            setProgressField(ZPA::TIPO);
            setBatchLimit(4);
        }
    protected:
        bool takeRecord() override { return true; }
    } process;
    QCOMPARE(process.run(), ui::Process::Outcome::Completed);
    QCOMPARE(watch.percents, (QList<int>{0, 0, 50, 100}));
}

void ProcessTest::cancelStopsBetweenRecords()
{
    test::Fixture fixture;
    addFamilies();
    BatchWatch watch;
    watch.cancelAt = 2;
    db::Long type(1);
    ParentsProcess process(type);
    process.setBatchLimit(1);
    QCOMPARE(process.run(), ui::Process::Outcome::Cancelled);
    QCOMPARE(process.seen, (QStringList{"p00/Uno"}));
    QCOMPARE(process.doneWith, ui::Process::Outcome::Cancelled);
    QCOMPARE(int(GLOBALRESPONSE), int(sys::RequestCancelled));

    // A step can stop the process too (having told the user why).
    ParentsProcess stopped(type);
    stopped.step = [&] { return stopped.seen.size() < 2; };
    QCOMPARE(stopped.run(), ui::Process::Outcome::Failed);
    QCOMPARE(stopped.seen.size(), 2);
    QCOMPARE(int(GLOBALRESPONSE), int(sys::RequestCancelled));
}

// A step with a set to walk from its record (the chosen voyages from the settings'
// one record) takes it a piece at a time, the record's buffers as it first had them:
// the window answers in between, the thermometer follows the pieces, and
// "Cancelar" stops the walk midway.
void ProcessTest::aLongStepGivesWayBetweenItsPieces()
{
    test::Fixture fixture;
    addFamilies();
    class Walk : public ui::Process {
    public:
        explicit Walk(const db::Long& type) : Process(QStringLiteral("ProcesoConjunto"), TDPADRES)
        {
            view().setOrder(&ZPA::PORNOMBRE);
            view().addEquals(ZPA::TIPO, type);
            setBatchLimit(1);
        }
        QStringList walked;

    protected:
        bool takeRecord() override
        {
            walked << QStringLiteral("%1.%2").arg(ZPA::NOMBRE.get()).arg(piece_);
            ZPA::NOMBRE = "pisado";
            if (++piece_ < 4)
                takeAgain(piece_ / 4.0);
            else
                piece_ = 0;
            return true;
        }

    private:
        int piece_ = 0;
    };
    db::Long type(2);   // p01, p04, p07, p10
    {
        BatchWatch watch;
        Walk walk(type);
        QCOMPARE(walk.run(), ui::Process::Outcome::Completed);
        QCOMPARE(walk.walked.size(), 16);
        QCOMPARE(walk.walked.mid(2, 4), (QStringList{"p01.2", "p01.3", "p04.0", "p04.1"}));
        QCOMPARE(watch.percents.mid(0, 6), (QList<int>{0, 6, 12, 18, 25, 31}));
    }
    BatchWatch watch;
    watch.cancelAt = 3;
    Walk cancelled(type);
    QCOMPARE(cancelled.run(), ui::Process::Outcome::Cancelled);
    QCOMPARE(cancelled.walked, (QStringList{"p01.0", "p01.1"}));
}

void ProcessTest::emptyViewSaysSo()
{
    test::Fixture fixture;
    addFamilies();
    BatchWatch watch;
    db::Long type(9);
    ParentsProcess process(type);
    QCOMPARE(process.run(), ui::Process::Outcome::Empty);
    QCOMPARE(fixture.port().captions(), QStringList{"No hay Registros"});
    QCOMPARE(fixture.port().texts(), QStringList{"No hay registros disponibles para procesar."});
    QCOMPARE(watch.batches, 0);   // no progress window
    QCOMPARE(process.doneCalls, 1);
    QCOMPARE(int(GLOBALRESPONSE), int(sys::RequestCompleted));

    fixture.port().clear();
    ParentsProcess quiet(type);
    quiet.setNoRecordsMessage(false);
    QCOMPARE(quiet.run(), ui::Process::Outcome::Empty);
    QVERIFY(fixture.port().isEmpty());
}

void ProcessTest::writesGoInOneTransaction()
{
    test::Fixture fixture;
    addFamilies();
    BatchWatch watch;
    watch.cancelAt = 3;
    db::Long type(3);
    ParentsProcess process(type);
    process.setWrites(true);
    process.setBatchLimit(1);
    QList<int> depths;
    process.step = [&] {
        depths << db::Store::instance().depth();
        TDHIJOS.clear();
        ZHI::PADRE = ZPA::CODIGO;
        ZHI::NOMBRE = ZPA::NOMBRE.get();
        return TDHIJOS.access().Insert() == Benign;
    };
    QCOMPARE(process.run(), ui::Process::Outcome::Cancelled);
    QCOMPARE(depths, (QList<int>{1, 1}));
    QCOMPARE(db::Store::instance().depth(), 0);
    // What was written before the cancel stays.
    QCOMPARE(TDHIJOS.access().Records(), 2);
}

// The end of a writing process refused: said as a failed write, and nothing of it
// holds.
void ProcessTest::refusedCommitKeepsNothing()
{
    test::Fixture fixture;
    addFamilies();
    QCOMPARE(TDHIJOS.access().Records(), 0);   // the table made before its writes are refused
    db::Long type(3);
    ParentsProcess process(type);
    process.setWrites(true);
    process.step = [&] {
        TDHIJOS.clear();
        ZHI::PADRE = ZPA::CODIGO;
        ZHI::NOMBRE = ZPA::NOMBRE.get();
        return TDHIJOS.access().Insert() == Benign;
    };
    {
        const test::RefusedCommit refused(db::Store::instance().handle(), "TDHIJOS");
        QCOMPARE(process.run(), ui::Process::Outcome::Failed);
    }
    QCOMPARE(process.doneWith, ui::Process::Outcome::Failed);
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Registro no fue Actualizado"));
    QCOMPARE(db::Store::instance().depth(), 0);
    QCOMPARE(TDHIJOS.access().Records(), 0);
}

void ProcessTest::rowsWrittenByAStepAreReadAsWritten()
{
    test::Fixture fixture;
    addFamilies();
    db::Long type(1);
    ParentsProcess process(type);
    // The first record's step renames the records still to come; each is then
    // read as renamed, not as it was when the rows were read ahead.
    process.step = [&] {
        if (process.seen.size() == 1) {
            const int first = ZPA::CODIGO;
            for (int code = first + 1; code <= 12; ++code) {
                ZPA::CODIGO = code;
                if (TDPADRES.access().Fetch(ZPA::PORCODIGO) == Benign && ZPA::TIPO == 1) {
                    ZPA::VALOR = db::Dec(45);
                    if (TDPADRES.access().Update(test::versionNow(TDPADRES.access())) != Benign)
                        return false;
                }
            }
        } else if (ZPA::VALOR.get() != db::Dec(45)) {
            return false;
        }
        return true;
    };
    QCOMPARE(process.run(), ui::Process::Outcome::Completed);
    QCOMPARE(process.seen.size(), 4);
}

void ProcessTest::reportGoesToThePreviewOnlyWhenComplete()
{
    test::Fixture fixture;
    addFamilies();
    db::Long type(3);
    Listing listing(type);
    QCOMPARE(listing.run(), ui::Process::Outcome::Completed);
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& doc = fixture.printing().lastPreview();
    QCOMPARE(doc.title, QStringLiteral("Padres"));
    QCOMPARE(doc.rows, (QList<QStringList>{{"p02", "2.0"}, {"p05", "5.0"}, {"p08", "8.0"}, {"p11", "11.0"}}));
    QVERIFY(doc.pages.first().contains(QStringLiteral("26.0")));
    QCOMPARE(fixture.printing().lastCommands().size(), 1);
    fixture.printing().lastCommands().first().run(doc);
    QCOMPARE(listing.exported.size(), 4);

    // Cancelled or empty: nothing to see.
    {
        BatchWatch watch;
        watch.cancelAt = 1;
        Listing cancelled(type);
        QCOMPARE(cancelled.run(), ui::Process::Outcome::Cancelled);
    }
    db::Long none(7);
    Listing empty(none);
    QCOMPARE(empty.run(), ui::Process::Outcome::Empty);
    QCOMPARE(fixture.printing().previews().size(), 1);

    // Straight to the printer.
    Listing printed(type);
    printed.setDestination(ui::ReportProcess::Destination::Printer);
    printed.run();
    QCOMPARE(fixture.printing().printed().size(), 1);
    QCOMPARE(fixture.printing().previews().size(), 1);
}

// In the platform's preview a long listing opens on its first pages and goes on
// being laid out behind it; printing and "Guardar PDF" wait for the last page, then
// take every one. Closed on its first pages, the rest is never laid out.
void ProcessTest::aLongReportIsShownWhileItIsLaidOut()
{
    test::Fixture fixture;
    addFamilies();
    for (int i = 0; i < 300; ++i)
        addParent(QStringLiteral("q%1").arg(i, 3, 10, QLatin1Char('0')), 3, 10);
    db::Long type(3);
    ui::DialogPrintPort dialogs;
    ui::setPrintPort(&dialogs);
    const QString pdf = fixture.path(QStringLiteral("padres.pdf"));
    ui::setFileChooser([&pdf](const ui::FileRequest&) { return pdf; });
    // What the preview held at the first batch after it opened.
    struct AtOpen {
        int pages = -1;
        qint64 records = 0;
        bool finished = true;
        bool printable = true;
        QString count;
    };
    const auto pageCount = [](ui::ReportPreview& preview) {
        for (QLabel* label : preview.findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral(" de ")))
                return label->text();
        return QString();
    };
    const auto watchOpening = [&](Listing& listing, AtOpen& at, bool close) {
        ui::Process::setBatchHook([&, close](ui::Process&) {
            auto* preview = qobject_cast<ui::ReportPreview*>(QApplication::activeModalWidget());
            if (!preview || at.pages >= 0)
                return;
            at.pages = listing.report().document().pageCount();
            at.records = listing.recordsRead();
            at.finished = listing.report().isFinished();
            at.printable = preview->printAction()->isEnabled() || previewAction(*preview, "Guardar PDF")->isEnabled()
                || previewAction(*preview, "Exportacion")->isEnabled();
            at.count = pageCount(*preview);
            if (close)
                preview->close();
        });
    };
    {
        Listing listing(type);
        listing.setBatchLimit(5);
        AtOpen at;
        watchOpening(listing, at, false);
        QString countAtEnd;
        test::whenShown<ui::ReportPreview>([&](ui::ReportPreview& preview) {
            QTRY_VERIFY(preview.printAction()->isEnabled());
            countAtEnd = pageCount(preview);
            QAction* save = previewAction(preview, "Guardar PDF");
            QVERIFY(save->isEnabled());
            save->trigger();
        });
        QCOMPARE(listing.run(), ui::Process::Outcome::Completed);
        ui::Process::setBatchHook({});
        QVERIFY2(at.pages >= 2 && !at.finished, qPrintable(QString::number(at.pages)));
        QVERIFY(!at.printable);
        const ui::ReportDocument& doc = listing.report().document();
        QVERIFY(doc.pageCount() > at.pages);
        QCOMPARE(at.count, QStringLiteral(" de %1 ").arg(at.pages));
        QCOMPARE(countAtEnd, QStringLiteral(" de %1 ").arg(doc.pageCount()));
        QCOMPARE(doc.rows.size(), 304);
        QVERIFY(doc.pages.at(doc.pageCount() - 1).contains(QStringLiteral("326.0")));
        QCOMPARE(pdfPages(pdf), doc.pageCount());
    }
    {
        Listing listing(type);
        listing.setBatchLimit(5);
        AtOpen at;
        watchOpening(listing, at, true);
        QCOMPARE(listing.run(), ui::Process::Outcome::Cancelled);
        ui::Process::setBatchHook({});
        QVERIFY(at.pages >= 2);
        QVERIFY2(listing.recordsRead() <= at.records + 5, qPrintable(QString::number(listing.recordsRead())));
        QVERIFY(!listing.report().isFinished());
    }
    ui::setFileChooser({});
    ui::setPrintPort(&fixture.printing());
    QCOMPARE(fixture.printing().previews().size(), 0);
}

void ProcessTest::damagedTableFailsTheReport_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("nothing can be read") << int(test::Damage::EveryPage);
    QTest::newRow("the last rows cannot be read") << int(test::Damage::LastPage);
}

// A listing over a table with damaged rows says so once and is not printed: neither
// as a listing of no records nor as a whole one of the rows before the damage.
void ProcessTest::damagedTableFailsTheReport()
{
    QFETCH(int, damage);
    test::Fixture fixture;
    TDPADRES.access().UseFile();   // the store open, for the transaction
    {
        db::Transaction t;
        for (int i = 0; i < 300; ++i)
            addParent(QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0')), 1, i);
        QVERIFY(t.commit());
    }
    test::damageTable(TDPADRES, test::Damage(damage));
    db::Long type(1);
    Listing listing(type);
    QCOMPARE(listing.run(), ui::Process::Outcome::Failed);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("Error: (El archivo de datos está dañado o no es una base de datos) al intentar"
                                        " acceder a los padres.  "
                                        "Regresando a ventana anterior.")});
    QVERIFY(fixture.printing().previews().isEmpty());
    QVERIFY(fixture.printing().printed().isEmpty());
    QCOMPARE(int(GLOBALRESPONSE), int(sys::RequestCancelled));
}

void ProcessTest::failedLookupFailsTheReport_data()
{
    QTest::addColumn<bool>("atTheEnd");
    QTest::newRow("a record's lookup") << false;
    QTest::newRow("the totals' lookup, after the last record") << true;
}

// The listing's own rows read whole, but a lookup of its steps failed: its lines
// or totals would rest on what could not be read, and it is not printed either.
void ProcessTest::failedLookupFailsTheReport()
{
    QFETCH(bool, atTheEnd);
    test::Fixture fixture;
    addFamilies();
    TDHIJOS.clear();
    ZHI::NOMBRE = "hijo";
    QCOMPARE(TDHIJOS.access().Insert(), Benign);
    test::damageTable(TDHIJOS);
    db::Long type(2);
    LookingUp listing(type, atTheEnd);
    QCOMPARE(listing.run(), ui::Process::Outcome::Failed);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
    QVERIFY(fixture.printing().previews().isEmpty());
    QCOMPARE(int(GLOBALRESPONSE), int(sys::RequestCancelled));
}

// A count of what a delete takes shows nothing while it is short; once long, its
// window says how far it has got, and "Cancelar" stops it.
void ProcessTest::longCountShowsItsProgress()
{
    test::Fixture fixture;
    ui::CountWindow shortCount;
    QVERIFY(shortCount.reached(256));
    QVERIFY(!shortCount.window());
    ui::CountWindow longCount(0);   // as one that has taken longer than a second
    QVERIFY(longCount.reached(256));
    QVERIFY(longCount.window() && longCount.window()->isVisible());
    QCOMPARE(longCount.window()->windowTitle(), QStringLiteral("Progreso..."));
    QCOMPARE(longCount.window()->userText()->text(), QStringLiteral("Contando lo que se eliminará: 256 registros"));
    longCount.window()->cancelButton()->click();
    QVERIFY(!longCount.reached(512));
}

KELN_TEST_MAIN(ProcessTest)
#include "tst_process.moc"
