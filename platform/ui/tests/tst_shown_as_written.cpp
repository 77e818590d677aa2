// Text of the data shown as written wherever a label shows it: a name, a place read
// from a file, a description or a date typed wrong never becomes markup, and no
// file named inside it is read.
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/message_box_port.h"
#include "platform/ui/procedures.h"
#include "platform/ui/process.h"
#include "testsupport/file_opens.h"
#include "testsupport/fixture.h"
#include "testsupport/modal_dialogs.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextLayout>
#include <QFontMetricsF>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Puts strings that look like markup into labels, message boxes, a progress window, a tool tip and
// a form, and checks that the text stays as given and the picture it names is not opened. A data
// row pairs a kind of label with a text; the test body chooses a branch by kind, which fills one
// Shown through shownBy, and the same three checks close the test. The form's callbacks read this
// global, so it must be set before the form opens. A second test checks that ui::boxText leaves a
// folder's path no place to break.
QString shownData;   // what the form's lookup and note show

// A form with a lookup whose description, and a note, show the data.
class DataForm : public ui::FormWindow {
public:
    DataForm() : FormWindow(QStringLiteral("UpdateTdDatos"), TDPADRES)
    {
        addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
        ui::Lookup type;
        type.value = &ZPA::TIPO;
        type.table = &TDTIPOS;
        type.key = &ZTI::PORCODIGO;
        type.keyField = &ZTI::CODIGO;
        type.pickList = QStringLiteral("SelectTdTipo");
        // The record found plays no part in the description: the global is read at each call, so
        // the test decides the text without rebuilding the form.
        type.describe = [] { return shownData; };
        addLookupRow(QStringLiteral("Tipo:"), {}, std::move(type));
        note = addNote(QStringLiteral("Nota:"), [] { return shownData; });
    }
    // Set by the constructor so that the test can reach this label; the other one is reached as
    // the first lookup, so a lookup added before it would change what is tested.
    QLabel* note;
};

// The same name is given to the form's constructor, to callProcedure and to the script's step;
// change them together.
void UpdateTdDatos() { ui::run<DataForm>(); }
KELN_PROCEDURE(UpdateTdDatos)

// Whether a label shows its text as written, never read as markup.
bool asWritten(const QLabel& label)
{
    // With AutoText the label itself decides from the text, so "<b>B</b>" under AutoText counts as
    // markup. The test's texts all look rich to Qt, so a label that still holds one unchanged
    // passes only as PlainText.
    return label.textFormat() == Qt::PlainText
           || (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
}

// A copy of what the label held, since the label is often gone with its window before the checks
// run.
struct Shown {
    QString text;
    // False until a label has been looked at, so a branch that never reaches one fails the last
    // checks.
    bool asWritten = false;
};

Shown shownBy(QLabel* label)
{
    // A label not found gives an empty text, which fails the comparison with the data instead of
    // crashing here.
    if (!label)
        return {};
    // Painting makes the label lay its text out, and a picture named in markup would be loaded
    // then; without it the count of opens would prove little.
    label->grab();   // laid out and painted
    return {label->text(), asWritten(*label)};
}

} // namespace

class ShownAsWrittenTest : public QObject {
    Q_OBJECT
private slots:
    void labelsShowDataAsWritten_data();
    void labelsShowDataAsWritten();
    void aFoldersPathStaysWhole();
};

void ShownAsWrittenTest::labelsShowDataAsWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");   // %1: a picture file
    // The %1 stays in the row because the picture's path exists only once the test has its
    // fixture; texts without it pass through the replacement unchanged.
    const QList<std::pair<const char*, const char*>> texts{
        {"bold", "<b>B</b>"},
        {"a picture", "<img src=%1>"},
        {"a picture after a name", "Zeta <img src=\"%1\">"},
        {"an entity", "1 &lt; 2"},
    };
    // Seven kinds by four texts give 28 rows, named like "note, an entity". The test compares
    // these strings literally: a kind that matches no branch leaves Shown empty and fails.
    for (const char* kind : {"label of a window", "label measured before it shows", "lookup description", "note",
                             "message box", "progress text", "tool tip"})
        for (const auto& [name, text] : texts)
            QTest::addRow("%s, %s", kind, name) << QString::fromLatin1(kind) << QString::fromLatin1(text);
}

void ShownAsWrittenTest::labelsShowDataAsWritten()
{
    QFETCH(QString, kind);
    QFETCH(QString, data);
    test::Fixture fixture;
    const QString picture = fixture.path(QStringLiteral("foto.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    data.replace(QStringLiteral("%1"), picture);
    QVERIFY(Qt::mightBeRichText(data));   // Qt would take it for markup
    // Made after the picture is saved, so that writing it is not among the opens counted, and kept
    // alive until the count is read.
    test::FileOpens opens(picture);

    Shown shown;
    if (kind == QLatin1String("label of a window")) {
        QWidget window;
        // The layout hands the label to the window, which deletes it at the end of this block.
        auto* label = new QLabel(data);
        (new QVBoxLayout(&window))->addWidget(label);
        window.show();
        shown = shownBy(label);
    } else if (kind == QLatin1String("label measured before it shows")) {
        QLabel label(data);
        label.setWordWrap(true);
        // Asked only for its side effect: measuring a wrapped label lays out its text before
        // anything is painted, a separate moment at which markup could be read.
        label.sizeHint();
        shown = shownBy(&label);
    } else if (kind == QLatin1String("lookup description") || kind == QLatin1String("note")) {
        // The parent's TIPO of 1 matches the CODIGO of the type inserted first, so the form's
        // lookup has a row to find.
        TDTIPOS.clear();
        ZTI::CODIGO = 1;
        ZTI::DESCRIPCION = "Velero";
        test::written(TDTIPOS.access().Insert());
        TDPADRES.clear();
        ZPA::NOMBRE = "Albatros";
        ZPA::TIPO = 1;
        ZPA::ESTADO = "A";
        test::written(TDPADRES.access().Insert());
        shownData = data;
        test::WindowScript script;
        // The step is laid down before the call that opens the form, and copies the label before
        // pressing Cancelar.
        script.then(QStringLiteral("UpdateTdDatos"), [&](ui::Window& w) {
            auto& form = static_cast<DataForm&>(w);
            shown = shownBy(kind == QLatin1String("note") ? form.note : form.lookups().first()->description);
            test::click(w, QStringLiteral("Cancelar"));
        });
        GLOBALREQUEST = sys::ChangeRecord;
        ui::callProcedure(QStringLiteral("UpdateTdDatos"));
        KELN_VERIFY_WINDOWS(script);
    } else if (kind == QLatin1String("message box")) {
        ui::MessageBoxPort boxes;
        test::whenShown<QMessageBox>([&](QMessageBox& box) {
            // This is the object name Qt gives the text label of a message box; if it were not
            // found, shownBy would return an empty text and the test would fail.
            shown = shownBy(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
        });
        boxes.show({.text = data, .caption = QStringLiteral("Fecha inválida")});
    } else if (kind == QLatin1String("progress text")) {
        ui::ProgressWindow progress(QStringLiteral("Progreso..."));
        progress.setUserText(data);
        progress.show();
        shown = shownBy(progress.userText());
    } else if (kind == QLatin1String("tool tip")) {
        QWidget window;
        window.show();
        QToolTip::showText(window.mapToGlobal(QPoint(4, 4)), data, &window);
        // Qt keeps the tip's label in a private class, so it is found by class name among the top
        // level widgets; the cast holds because that class derives from QLabel.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel"))
                shown = shownBy(static_cast<QLabel*>(w));
        QToolTip::hideText();
    }
    QCOMPARE(opens.count(), 0);
    QCOMPARE(shown.text, data);
    QVERIFY(shown.asWritten);
}

// A message that names a folder on a line of its own shows it whole, however narrow
// the box: never broken after a "/" or at a blank.
void ShownAsWrittenTest::aFoldersPathStaysWhole()
{
    const QString path = QStringLiteral("/home/usuario/.local/share/Dalmora/Datos reemplazados/2027-03-01 10.00.00");
    // Each "|" becomes a line break, so the two bars here give three lines with the path in the
    // middle.
    const QStringList shown = ui::boxText(QStringLiteral("Los datos quedaron guardados en la carpeta|") + path
                                          + QStringLiteral("|Para traerlos de vuelta, use la restauración."))
                                  .split(QLatin1Char('\n'));
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0], QStringLiteral("Los datos quedaron guardados en la carpeta"));
    QCOMPARE(shown[2], QStringLiteral("Para traerlos de vuelta, use la restauración."));
    // Counts the lines a text takes at a width when it may break only between words; a text with
    // no place to break stays on one line even if wider.
    const auto linesAt = [](const QString& text, qreal width) {
        QTextLayout layout(text, QMessageBox().font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        // Each line needs its width before the next is created, as the width decides where the
        // next begins; an invalid line means the text is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
        return lines;
    };
    // A third of the path's own width, so on one line it fits only by overflowing.
    const qreal narrow = QFontMetricsF(QMessageBox().font()).horizontalAdvance(path) / 3;
    QVERIFY(linesAt(path, narrow) > 1);   // as written, the box would break it
    // Word joiners (U+2060) and no-break spaces (U+00A0) take away the break points, which is why
    // the next check undoes them before comparing.
    QCOMPARE(linesAt(shown[1], narrow), 1);
    // what is kept together is the path, character for character
    QCOMPARE(QString(shown[1]).remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' ')), path);
}

KELN_TEST_MAIN(ShownAsWrittenTest)
#include "tst_shown_as_written.moc"
