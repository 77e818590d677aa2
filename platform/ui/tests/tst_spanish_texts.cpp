// Qt's own texts in the program's windows are Spanish: the buttons of questions
// and the file picker, from Qt's Spanish catalogue, as every program loads it.
#include "platform/db/dec.h"
#include "platform/db/field.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/message_box_port.h"
#include "platform/ui/picture.h"
#include "platform/ui/translations.h"
#include "platform/ui/window_placement.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

namespace {

// Checks that the texts Qt supplies to question boxes, the file picker and the printer dialog come
// out in Spanish, that Enter answers a question's default button, and that number pictures still
// use a decimal point. The catalogue is installed once, before the tests, and they share it. A
// modal window blocks its caller, so each test queues an action first, opens the window, and lets
// the action collect texts and close it; the checks follow once the call returns. Mnemonic
// ampersands are removed so that captions compare as plain words.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The texts of the buttons and labels of a window.
QStringList textsOf(const QWidget& window)
{
    // Hidden children are left out, so this must run while the window is on screen; the printer
    // test has its own collector that takes hidden ones too.
    QStringList texts;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisible())
            texts << withoutMnemonic(b->text());
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisible())
            texts << withoutMnemonic(l->text());
    return texts;
}

// Runs, once the next modal window is up, an action on it.
void whenModalShows(std::function<void(QWidget&)> action)
{
    // A zero timer fires when events are next processed, which is inside the modal window's own
    // loop, so call this just before opening the window. The action is moved into the timer
    // because it outlives this call; what it captures by reference stays valid while the caller is
    // blocked.
    QTimer::singleShot(0, qApp, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        action(*modal);
    });
}

} // namespace

class SpanishTextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void questionsAnswerSiNo();
    void enterAnswersTheDefault_data();
    void enterAnswersTheDefault();
    void filePickerSpeaksSpanish();
    void printerDialogSpeaksSpanish();
    void numberPicturesKeepTheirPoint();
};

void SpanishTextsTest::initTestCase()
{
    // When this fails, Qt Test runs none of the tests, and the message lists the translation
    // folders.
    QVERIFY2(ui::installSpanishTexts(), qPrintable(ui::translationFolders().join(QLatin1Char(' '))));
}

void SpanishTextsTest::questionsAnswerSiNo()
{
    ui::MessageBoxPort port;
    QStringList buttons;
    whenModalShows([&](QWidget& box) {
        for (const QAbstractButton* b : box.findChildren<QAbstractButton*>())
            buttons << withoutMnemonic(b->text());
        // The button is found by its standard role, not its caption, so the box closes even if the
        // translation is wrong and the caption check can report it.
        static_cast<QMessageBox&>(box).button(QMessageBox::No)->click();
    });
    const sys::Answer answer =
        port.show({.text = QStringLiteral("¿Desea continuar?"), .caption = QStringLiteral("Pregunta"),
                   .icon = sys::Icon::Warning, .buttons = sys::Buttons::YesNo});
    QCOMPARE(answer, sys::Answer::No);
    // The order in which the buttons are found is not part of the test, so they are sorted: "No"
    // comes before "Sí".
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"No", "Sí"}));

    QStringList ok;
    whenModalShows([&](QWidget& box) {
        for (const QAbstractButton* b : box.findChildren<QAbstractButton*>())
            ok << withoutMnemonic(b->text());
        static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
    });
    // No buttons are asked for here, and the box is expected to offer a single one, Qt's Ok in
    // Spanish.
    port.show({.text = QStringLiteral("Listo"), .caption = {}});
    QCOMPARE(ok, QStringList{QStringLiteral("Aceptar")});
}

void SpanishTextsTest::enterAnswersTheDefault_data()
{
    QTest::addColumn<bool>("defaultsToNo");
    QTest::addColumn<bool>("yes");
    // Each row gives the flag and whether Enter should then mean yes: with the flag false the
    // answer is Yes, with it true No.
    QTest::newRow("Yes by default") << false << true;
    QTest::newRow("No by default") << true << false;
}

// Enter on a question answers its default button, and only a question that asks
// for it defaults to No; the box is as wide as its caption.
void SpanishTextsTest::enterAnswersTheDefault()
{
    QFETCH(bool, defaultsToNo);
    QFETCH(bool, yes);
    ui::MessageBoxPort port;
    bool captionFits = false;
    whenModalShows([&captionFits](QWidget& box) {
        // Measured while the box is up and kept in a flag, since the box is gone when it is
        // checked.
        captionFits = box.width() >= ui::titleWidth(&box);
        // The key goes to the box and not to a chosen button, so the box's own default decides the
        // answer.
        QTest::keyClick(&box, Qt::Key_Return);
    });
    // Much longer than the question, so a box sized by its text alone would cut the caption.
    const QString caption = QStringLiteral("Confirmar realización de la travesía");
    sys::Message question{.text = QStringLiteral("¿Confirma?"), .caption = caption, .buttons = sys::Buttons::YesNo};
    question.defaultsToNo = defaultsToNo;
    QCOMPARE(port.show(question), yes ? sys::Answer::Yes : sys::Answer::No);
    QVERIFY(captionFits);   // whole over a short question
}

void SpanishTextsTest::filePickerSpeaksSpanish()
{
    test::Fixture fixture;
    QStringList texts;
    whenModalShows([&](QWidget& dialog) {
        // The texts tested are those of Qt's own dialog, and the cast below relies on this check.
        QVERIFY(qobject_cast<QFileDialog*>(&dialog));
        texts = textsOf(dialog);
        static_cast<QFileDialog&>(dialog).reject();
    });
    ui::FileRequest request;
    request.title = QStringLiteral("Seleccione archivo asociado");
    request.filters = {{QStringLiteral("Imágenes"), QStringLiteral("*.jpg")}};
    // The queued action rejects the dialog, and a rejected dialog gives an empty path.
    QCOMPARE(ui::fileDialog(request), QString());
    for (const char* spanish : {"Abrir", "Cancelar", "Ver en:", "Nombre de fichero:", "Ficheros de tipo:"})
        QVERIFY2(texts.contains(QString::fromUtf8(spanish)), qPrintable(texts.join(QLatin1String(" | "))));
    // Finding the Spanish texts would not rule out an English one left beside them, so both lists
    // are checked.
    for (const char* english : {"Open", "Cancel", "Look in:", "File name:", "Files of type:"})
        QVERIFY2(!texts.contains(QString::fromUtf8(english)), english);
}

// The printer dialog and its properties, shown or not yet (options, duplex,
// advanced), have no English text left.
void SpanishTextsTest::printerDialogSpeaksSpanish()
{
    // Takes hidden widgets as well, so options folded away or on a tab not yet opened are read
    // without showing them; group titles and tab captions are added because they are not buttons
    // or labels.
    const auto allTexts = [](const QWidget& window) {
        QStringList texts;
        for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
            texts << withoutMnemonic(b->text());
        for (const QLabel* l : window.findChildren<QLabel*>())
            texts << withoutMnemonic(l->text());
        for (const QGroupBox* g : window.findChildren<QGroupBox*>())
            texts << g->title();
        for (const QTabWidget* t : window.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                texts << withoutMnemonic(t->tabText(i));
        return texts;
    };
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    QStringList texts;
    // Queued before exec, which blocks until the dialog is rejected at the end of this action.
    QTimer::singleShot(0, &dialog, [&] {
        texts = allTexts(dialog);
        if (auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"))) {
            // The properties window is modal too: its action must be queued before the click,
            // which returns only when that window closes. Its texts join those of the main dialog.
            whenModalShows([&](QWidget& shown) {
                texts += allTexts(shown);
                shown.close();
            });
            properties->click();
        }
        dialog.reject();
    });
    dialog.exec();
    // The list is searched for whole entries, so "Off" matches only a caption that is exactly
    // that, not a longer one containing it.
    for (const char* english : {"Pages", "Page Set:", "Double Sided Printing", "Off", "Long side binding",
                                "Short side binding", "Advanced"})
        QVERIFY2(!texts.contains(QString::fromUtf8(english)), english);
    for (const char* spanish : {"Impresión a doble cara", "Encuadernado por el lado largo", "Avanzado"})
        QVERIFY2(texts.contains(QString::fromUtf8(spanish)), qPrintable(texts.join(QLatin1String(" | "))));
}

// Qt's dialogs read numbers the Spanish way now; the system's pictures keep the
// point they write and read themselves.
void SpanishTextsTest::numberPicturesKeepTheirPoint()
{
    const ui::Picture picture(QStringLiteral("@n-10.2"));
    // Two decimals are written, so 1234.5 gains a zero; with the Spanish decimal sign it would
    // read "1234,50".
    QCOMPARE(picture.formatNumber(db::Dec::parse(u"1234.5").value()), QStringLiteral("1234.50"));
    db::Decimal field(6, 2);
    // Reading is checked as well as writing: "12.5" goes into the field and comes back from it as
    // "12.50".
    QVERIFY(picture.parse(QStringLiteral("12.5"), field));
    QCOMPARE(picture.format(field), QStringLiteral("12.50"));
}

KELN_TEST_MAIN(SpanishTextsTest)
#include "tst_spanish_texts.moc"
