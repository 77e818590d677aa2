/*
 * Tests the texts that sys::ErrorManager builds and what raising them answers. A message is found
 * by number in a static table, and its placeholders are filled from values set beforehand on the
 * manager. Raising one shows it through the fixture's port, which records it and gives back the
 * answers queued by the test, so answers must be queued before the question is asked. The outcome
 * is a returned code, or a sys::FatalError for a fatal message.
 */
#include "platform/sys/error_manager.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"

#include <QTest>

class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with the next by the _data suffix and runs the test once for each
    // row it adds.
    void everyMessageFillsItsPlaceholders_data();
    void everyMessageFillsItsPlaceholders();
    void textsAsTheUsersKnowThem();
    void questionAnsweredYesAndNo();
    void questionDefaultingToNo();
    void noticeAnswersNotify();
    void fatalEndsWithTheEnglishSentence();
};

void MessagesTest::everyMessageFillsItsPlaceholders_data()
{
    QTest::addColumn<int>("number");
    // The rows come from the table itself, so a message added there is tested without a change
    // here. The number doubles as the row name and shows which message failed.
    for (const sys::MessageDefinition& m : sys::ErrorManager::table())
        QTest::newRow(qPrintable(QString::number(m.number))) << m.number;
}

void MessagesTest::everyMessageFillsItsPlaceholders()
{
    QFETCH(int, number);
    test::Fixture fixture;
    sys::ErrorManager errors;
    // All four values are set whichever message is tested, and none contains a percent sign. Any %
    // left in the text is therefore an unfilled placeholder.
    errors.setFile(QStringLiteral("Barcos"));
    errors.setField(QStringLiteral("Tipo de Propulsion"));
    errors.setMessage(QStringLiteral("BAR:PorNombre"));
    errors.setErrorText(QStringLiteral("disk I/O error"));
    const QString text = errors.text(number);
    QVERIFY(!text.isEmpty());
    QVERIFY2(!text.contains(QLatin1Char('%')), qPrintable(text));
    // The unfilled template tells which values to expect. The number came from the table, so
    // find() does not return null here.
    const QString raw = QString::fromUtf8(sys::ErrorManager::find(number)->text);
    // "%File" is not the beginning of "%Field" (the fourth letters differ), so the two searches
    // cannot be mistaken for each other.
    if (raw.contains(QLatin1String("%File")))
        QVERIFY(text.contains(QLatin1String("Barcos")));
    if (raw.contains(QLatin1String("%Field")))
        QVERIFY(text.contains(QLatin1String("Tipo de Propulsion")));
    if (raw.contains(QLatin1String("%Message")))
        QVERIFY(text.contains(QLatin1String("BAR:PorNombre")));
    if (raw.contains(QLatin1String("%ErrorText")))
        QVERIFY(text.contains(QLatin1String("disk I/O error")));
}

void MessagesTest::textsAsTheUsersKnowThem()
{
    sys::ErrorManager errors;
    QCOMPARE(sys::ErrorManager::table().size(), 39);   // 1 to 40 but 29
    // A number without a message gives a null pointer, which callers must check before using the
    // result.
    QVERIFY(!sys::ErrorManager::find(29));
    // a refusal names what holds the record as the questions name records
    errors.setFile(QStringLiteral("1 embarcación del tipo de embarcación Velero"));
    QCOMPARE(errors.title(30), QStringLiteral("Error de Integridad Referencial (Borrado)"));
    QCOMPARE(errors.text(30), QStringLiteral("Este registro esta siendo referenciado desde 1 embarcación del tipo de "
                                             "embarcación Velero. Este registro no puede ser eliminado mientras "
                                             "exista esta referencia."));
    errors.setFile(QStringLiteral("las embarcaciones"));
    // No error text was set on this manager, so its placeholder becomes nothing and the
    // parentheses stay empty.
    QCOMPARE(errors.text(25), QStringLiteral("Un error () fue experimentado al realizar cambios en las embarcaciones."));
    errors.setMessage(QStringLiteral("CAR:PorNombre"));
    QCOMPARE(errors.text(13), QStringLiteral("Agregar este registro crea una clave duplicada para la clave: CAR:PorNombre"));
    // The file set before message 25 is still in force: values stay on the manager until they are
    // set again.
    QCOMPARE(errors.text(1), QStringLiteral("Error: () al intentar acceder a las embarcaciones.  Regresando a ventana anterior."));
    // what begins with the records begins with a capital
    QCOMPARE(errors.text(27), QStringLiteral("Las embarcaciones : Clave inválida. Clave debe ser reconstruida."));
}

void MessagesTest::questionAnsweredYesAndNo()
{
    test::Fixture fixture;
    sys::ErrorManager errors;
    // Answers are used in order: the first raise gets yes and returns Benign, the second gets no
    // and returns Cancel.
    fixture.port().answer({true, false});
    QCOMPARE(errors.raise(9), sys::Benign);
    QCOMPARE(errors.raise(9), sys::Cancel);
    QCOMPARE(fixture.port().messages().size(), 2);
    const sys::Message& m = fixture.port().last();
    QCOMPARE(m.caption, QStringLiteral("Confirmar Borrado"));
    QCOMPARE(m.text, QStringLiteral("¿ Está seguro que desea eliminar el registro seleccionado?"));
    QCOMPARE(m.buttons, sys::Buttons::YesNo);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

// The port is told which questions default to No; the answer is still the user's.
void MessagesTest::questionDefaultingToNo()
{
    test::Fixture fixture;
    // The second yes goes to a question that defaults to No, which shows that the default does not
    // replace the answer.
    fixture.port().answer({true, true, false});
    QVERIFY(sys::ask(QStringLiteral("¿Sigue?")));
    QVERIFY(!fixture.port().last().defaultsToNo);
    QVERIFY(sys::askDefaultingToNo(QStringLiteral("¿Realiza?"), QStringLiteral("Confirmar")));
    QVERIFY(fixture.port().last().defaultsToNo);
    QCOMPARE(fixture.port().last().buttons, sys::Buttons::YesNo);
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Confirmar"));
    // Called without a caption, and the queued no comes back as false.
    QVERIFY(!sys::askDefaultingToNo(QStringLiteral("¿Realiza?")));
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

void MessagesTest::noticeAnswersNotify()
{
    test::Fixture fixture;
    sys::ErrorManager errors;
    // The second argument fills the procedure's name in the text. The notice has only an Ok
    // button, so no answer is queued.
    QCOMPARE(errors.raise(24, QStringLiteral("BrowseViajesCab")), sys::Notify);
    QCOMPARE(fixture.port().last().text, QStringLiteral("El Procedimiento BrowseViajesCab no fue definido."));
    QCOMPARE(fixture.port().last().buttons, sys::Buttons::Ok);
}

void MessagesTest::fatalEndsWithTheEnglishSentence()
{
    test::Fixture fixture;
    sys::ErrorManager errors;
    errors.setFile(QStringLiteral("las embarcaciones"));
    errors.setErrorText(QStringLiteral("unable to open"));
    // Without this flag the test would also pass if raise returned normally, since the check in
    // the catch block would never run.
    bool thrown = false;
    try {
        errors.raise(10);
    } catch (const sys::FatalError& e) {
        thrown = true;
        QCOMPARE(e.number(), 10);
    }
    QVERIFY(thrown);
    // The message reached the port before the exception left raise, so the user sees it although
    // the call never returns.
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("Error: (unable to open) creando las embarcaciones.  Pulse Aceptar para terminar el programa."));
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Error en creación de Tabla"));
}

KELN_TEST_GUILESS_MAIN(MessagesTest)
#include "tst_messages.moc"
