// Typing in a form by hand: what a date, time or number field does with what it
// cannot read, Enter on boxes and radio buttons, where the focus shows, and how
// fields that cannot be typed in look.
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <sqlite3.h>

namespace {

db::String kind(1);   // a value of the form's own, chosen with radio buttons

class ParentForm : public ui::FormWindow {
public:
    ParentForm() : FormWindow(QStringLiteral("UpdateTdPadre"), TDPADRES)
    {
        addTab(QStringLiteral("Datos"));
        addEntry(ZPA::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s30"));
        addEntry(ZPA::VALOR, QStringLiteral("Valor:"), QStringLiteral("@n-7.2"));
        addCheck(ZPA::ESTADO, QStringLiteral("Activo"), QStringLiteral("A"), QStringLiteral("B"));
        addRadios(kind, QStringLiteral("Clase"), {{QStringLiteral("Una"), QStringLiteral("U")},
                                                  {QStringLiteral("Otra"), QStringLiteral("O")}});
        addTab(QStringLiteral("Fechas"));
        addEntry(ZPA::FECHA, QStringLiteral("Fecha:"), QStringLiteral("@d06b"));
        addEntry(ZPA::HORA, QStringLiteral("Hora:"), QStringLiteral("@t1"));
        addTab(QStringLiteral("Notas"));
        addText(ZPA::NOTAS, QStringLiteral("Notas:"));
    }

protected:
    // a parent is known by its name, never blank: a new one comes named
    void primeFields() override
    {
        ZPA::ESTADO = "A";
        ZPA::NOMBRE = "Gaviota";
    }
};

void UpdateTdPadre() { ui::run<ParentForm>(); }

// Opens the form with a request and runs the action on it; answers the form's response.
int withForm(int request, const std::function<void(ui::FormWindow&)>& action)
{
    test::WindowScript script;
    script.then(QStringLiteral("UpdateTdPadre"), [&](ui::Window& w) {
        w.activateWindow();   // the focus moves as the user's would
        QVERIFY(QTest::qWaitForWindowActive(&w));
        action(static_cast<ui::FormWindow&>(w));
    });
    GLOBALREQUEST = request;
    ui::callProcedure(QStringLiteral("UpdateTdPadre"));
    return GLOBALRESPONSE;
}

db::Field* fieldNamed(const QString& name)
{
    return name == QLatin1String("fecha") ? static_cast<db::Field*>(&ZPA::FECHA) : &ZPA::VALOR;
}

bool lookReadOnly(const QWidget* w)
{
    return w->palette().color(QPalette::Base) == w->palette().color(QPalette::Window);
}

} // namespace

namespace {

// The test classes of this folder share one program: each registers its own
// windows as it starts, under names another class may give windows of its own.
void registerProcedures()
{
    ui::registerProcedure("UpdateTdPadre", &UpdateTdPadre);
}

} // namespace

class FormTypingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerProcedures(); }
    void refusedWhenLeft_data();
    void refusedWhenLeft();
    void okBringsTheRefusedFieldForward();
    void ruleWhenLeftNotOnOk();
    void enterOnChoicesMovesOn_data();
    void enterOnChoicesMovesOn();
    void radioGroupByKeyboard();
    void readOnlyFieldsLookSo();
    void noteTakesNoMoreThanItsField_data();
    void noteTakesNoMoreThanItsField();
    void noteLongerThanItsFieldRefusedOnOk();
    void entryTakesNoMoreThanItsField_data();
    void entryTakesNoMoreThanItsField();
    void controlsLeftAsShownWriteNothing();
};

void FormTypingTest::refusedWhenLeft_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");   // how the user leaves the field
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("mended");
    QTest::addColumn<QString>("shown");
    QTest::newRow("31 February, Tab") << "fecha" << "31/02/2026" << "tab" << "Fecha inválida" << "29/02/2024"
                                      << "29/02/2024";
    QTest::newRow("month 13, Enter") << "fecha" << "31/13/2026" << "enter" << "Fecha inválida" << "1/3/26"
                                     << "01/03/2026";
    QTest::newRow("a letter in a number, OK clicked") << "valor" << "1x5.30" << "ok" << "Número inválido" << "3.2"
                                                     << "3.20";
    QTest::newRow("a sign alone, Tab") << "valor" << "-" << "tab" << "Número inválido" << "4" << "4.00";
    QTest::newRow("two points, Enter") << "valor" << "1.2.3" << "enter" << "Número inválido" << "12,5" << "12.50";
    // the field keeps one decimal: a second would be rounded away unseen
    QTest::newRow("decimals the field does not keep, Tab") << "valor" << "3.25" << "tab" << "Número inválido" << "3.2"
                                                          << "3.20";
}

// A value that cannot be read is refused as the field is left, with a message, and
// the user stays on the field with the text as typed; mended, it is taken and shown
// as its picture shows it.
void FormTypingTest::refusedWhenLeft()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(QString, caption);
    QFETCH(QString, mended);
    QFETCH(QString, shown);
    test::Fixture fixture;
    db::Field& f = *fieldNamed(field);
    const int response = withForm(sys::InsertRecord, [&](ui::FormWindow& form) {
        if (&f == &ZPA::FECHA)
            form.tabWidget()->setCurrentIndex(1);
        QLineEdit* e = test::entry(form, f);
        test::type(form, f, typed);
        if (leave == QLatin1String("tab"))
            QTest::keyClick(e, Qt::Key_Tab);
        else if (leave == QLatin1String("enter"))
            QTest::keyClick(e, Qt::Key_Return);
        else
            test::click(form, QStringLiteral("OK"));
        QCOMPARE(fixture.port().captions(), QStringList{caption});
        QVERIFY2(fixture.port().last().text.contains(typed), qPrintable(fixture.port().last().text));
        QCOMPARE(QApplication::focusWidget(), e);
        QCOMPARE(e->text(), typed);   // refused, never cut down to what could be read
        QVERIFY(f.isEmpty());
        QVERIFY(form.isVisible());

        test::type(form, f, mended);
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(e->text(), shown);
        QVERIFY(QApplication::focusWidget() != e);
        QCOMPARE(fixture.port().messages().size(), 1);
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QCOMPARE(ui::Picture(&f == &ZPA::FECHA ? QStringLiteral("@d06") : QStringLiteral("@n-7.2")).format(f), shown);
}

// A refused value left behind on another tab stops OK: its tab comes forward, the
// focus goes to it and the user is told why.
void FormTypingTest::okBringsTheRefusedFieldForward()
{
    test::Fixture fixture;
    const int response = withForm(sys::InsertRecord, [&](ui::FormWindow& form) {
        form.tabWidget()->setCurrentIndex(1);
        test::type(form, ZPA::FECHA, QStringLiteral("31/02/2026"));
        form.tabWidget()->setCurrentIndex(0);   // turning to another tab says nothing yet
        QVERIFY(fixture.port().isEmpty());
        test::click(form, QStringLiteral("OK"));
        QVERIFY(form.isVisible());
        QCOMPARE(form.tabWidget()->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), test::entry(form, ZPA::FECHA));
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Fecha inválida")});
        QVERIFY(fixture.port().last().text.contains(QStringLiteral("31/02/2026")));
    });
    QCOMPARE(response, int(sys::RequestCancelled));
}

// A rule that acts only as a changed field is left: it fills another field, or
// refuses with the focus on another control; the OK pass does not run it again.
void FormTypingTest::ruleWhenLeftNotOnOk()
{
    test::Fixture fixture;
    int runs = 0;
    const int response = withForm(sys::InsertRecord, [&](ui::FormWindow& form) {
        ui::FieldControl& value = *form.control(ZPA::VALOR);
        value.whenLeft = [&] {
            ++runs;
            if (ZPA::VALOR.get().isNegative()) {
                sys::notify(QStringLiteral("Negativo"));
                form.focusControl(*form.control(ZPA::NOMBRE));
                return false;
            }
            ZPA::NOMBRE = QStringLiteral("Valor ") + ZPA::VALOR.get().toString();
            return true;
        };
        QLineEdit* e = test::entry(form, ZPA::VALOR);
        test::type(form, ZPA::VALOR, QStringLiteral("-2"));
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Negativo")});
        QCOMPARE(form.focusWidget(), test::entry(form, ZPA::NOMBRE));
        auto* active = qobject_cast<QCheckBox*>(test::button(form, QStringLiteral("Activo")));
        active->setChecked(false);
        test::type(form, ZPA::VALOR, QStringLiteral("3"));
        QTest::keyClick(e, Qt::Key_Enter);
        QCOMPARE(test::entry(form, ZPA::NOMBRE)->text().trimmed(), QStringLiteral("Valor 3.0"));
        QVERIFY(!active->isChecked());   // what other controls held is shown again as it was
        // left unchanged: nothing runs
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(runs, 2);
        test::type(form, ZPA::NOMBRE, QStringLiteral("Otro"));
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QCOMPARE(runs, 2);
    QCOMPARE(fixture.port().messages().size(), 1);
}

void FormTypingTest::enterOnChoicesMovesOn_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("check box") << "Activo";
    QTest::newRow("radio button") << "Una";
}

// Enter on a box or a radio button moves on as on any entry and never changes it;
// the control with the focus shows it, however it got there.
void FormTypingTest::enterOnChoicesMovesOn()
{
    QFETCH(QString, caption);
    test::Fixture fixture;
    withForm(sys::InsertRecord, [&](ui::FormWindow& form) {
        QAbstractButton* choice = test::button(form, caption);
        QVERIFY(choice);
        const bool checked = choice->isChecked();
        test::entry(form, ZPA::VALOR)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // from the entry before it
        QCOMPARE(QApplication::focusWidget(), qobject_cast<QWidget*>(test::button(form, QStringLiteral("Activo"))));
        choice->setFocus();
        QTest::keyClick(choice, Qt::Key_Return);
        QCOMPARE(choice->isChecked(), checked);
        QVERIFY(QApplication::focusWidget() != choice);
        QVERIFY(form.isVisible());   // nor does it press OK

        form.setAttribute(Qt::WA_KeyboardFocusChange, false);
        QTest::mouseClick(test::entry(form, ZPA::NOMBRE), Qt::LeftButton);
        QVERIFY(form.testAttribute(Qt::WA_KeyboardFocusChange));   // styles draw the focus then
    });
    QVERIFY(fixture.port().isEmpty());
}

// With the keyboard alone: the arrows choose as they move, also in a group where
// nothing was chosen yet; a choice refused on OK takes the user back to the group.
void FormTypingTest::radioGroupByKeyboard()
{
    test::Fixture fixture;
    const int response = withForm(sys::InsertRecord, [&](ui::FormWindow& form) {
        ui::FieldControl& choice = *form.control(kind);
        choice.required = true;
        choice.requiredMessage = QStringLiteral("Elija la clase");
        QAbstractButton* one = test::button(form, QStringLiteral("Una"));
        QAbstractButton* other = test::button(form, QStringLiteral("Otra"));
        QVERIFY(!one->isChecked() && !other->isChecked());

        // refused with nothing chosen: the focus on the group's first option, not on
        // OK, also as the window comes back from the message (a box takes the
        // activation while it shows)
        fixture.port().onMessage = [](const sys::Message&) { QApplication::setActiveWindow(nullptr); };
        form.okButton()->setFocus();
        QTest::keyClick(form.okButton(), Qt::Key_Return);
        fixture.port().onMessage = {};
        QVERIFY(form.isVisible());
        QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Elija la clase")});
        QCOMPARE(form.focusWidget(), one);
        QApplication::setActiveWindow(&form);
        QCOMPARE(QApplication::focusWidget(), one);

        QTest::keyClick(one, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), other);
        QVERIFY(other->isChecked());
        QTest::keyClick(other, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), one);
        QVERIFY(one->isChecked() && !other->isChecked());
        QTest::keyClick(one, Qt::Key_Right);
        form.okButton()->setFocus();
        QTest::keyClick(form.okButton(), Qt::Key_Return);
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QCOMPARE(kind.get(), QStringLiteral("O"));
}

void FormTypingTest::readOnlyFieldsLookSo()
{
    test::Fixture fixture;
    TDPADRES.clear();
    ZPA::NOMBRE = "Uno";
    ZPA::ESTADO = "A";
    QCOMPARE(TDPADRES.access().Insert(), sys::Benign);
    withForm(sys::ViewRecord, [&](ui::FormWindow& form) {
        QVERIFY(test::entry(form, ZPA::NOMBRE)->isReadOnly());
        QVERIFY(lookReadOnly(test::entry(form, ZPA::NOMBRE)));
        QVERIFY(lookReadOnly(test::button(form, QStringLiteral("Activo"))));
    });
    withForm(sys::ChangeRecord, [&](ui::FormWindow& form) {
        QVERIFY(!lookReadOnly(test::entry(form, ZPA::NOMBRE)));
        QVERIFY(!lookReadOnly(test::button(form, QStringLiteral("Activo"))));
    });
}

namespace {

QPlainTextEdit* notesOf(ui::FormWindow& form)
{
    form.tabWidget()->setCurrentIndex(2);
    return qobject_cast<QPlainTextEdit*>(form.control(ZPA::NOTAS)->widget());
}

} // namespace

// The note of 255 characters takes typing and pasting only as far as they fit: a
// key past its end is refused with a beep, a paste that would go past it is refused
// whole with a message; what OK stores is what the editor shows.
void FormTypingTest::noteTakesNoMoreThanItsField_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");           // where the cursor stands; -1: at the end
    QTest::addColumn<bool>("pasted");      // else typed
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("told");
    const QString full(255, u'a');
    QTest::newRow("typing stops at its length") << QString(250, u'a') << -1 << false << "bcdefgh"
                                                << QString(250, u'a') + "bcdef" << false;
    QTest::newRow("typing at the start of a full note") << full << 0 << false << "EXTRA " << full << false;
    QTest::newRow("a paste that fits") << "Mar calmo" << -1 << true << ", viento sur" << "Mar calmo, viento sur"
                                       << false;
    QTest::newRow("a paste too long, refused whole") << QString(250, u'a') << -1 << true << "123456"
                                                     << QString(250, u'a') << true;
    QTest::newRow("a paste at the start of a full note") << full << 0 << true << "EXTRA " << full << true;
}

void FormTypingTest::noteTakesNoMoreThanItsField()
{
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QFETCH(bool, told);
    test::Fixture fixture;
    withForm(sys::InsertRecord, [&](ui::FormWindow& form) {
        QPlainTextEdit* notes = notesOf(form);
        notes->setPlainText(before);
        notes->setFocus();
        QTextCursor cursor = notes->textCursor();
        cursor.setPosition(at < 0 ? int(before.size()) : at);
        notes->setTextCursor(cursor);
        if (pasted) {
            QGuiApplication::clipboard()->setText(input);
            notes->paste();
        } else {
            QTest::keyClicks(notes, input);
        }
        QCOMPARE(notes->toPlainText(), after);
        if (told) {
            QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Texto demasiado largo")});
            QVERIFY2(fixture.port().last().text.contains(QStringLiteral("No se pegó nada")),
                     qPrintable(fixture.port().last().text));
            QCOMPARE(QApplication::focusWidget(), notes);
        } else {
            QVERIFY(fixture.port().isEmpty());
        }
        test::type(form, ZPA::NOMBRE, QStringLiteral("Uno"));
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(fixture.port().messages().size(), told ? 1 : 0);
    TDPADRES.clear();
    ZPA::NOMBRE = "Uno";
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), sys::Benign);
    QCOMPARE(ZPA::NOTAS.get(), after);
}

// A note longer than its field that reached the editor all the same (read so from
// the database, or put there by a window) is never cut on OK: OK is refused with
// the reason, the focus on the note, and nothing is written until it is shortened.
void FormTypingTest::noteLongerThanItsFieldRefusedOnOk()
{
    test::Fixture fixture;
    const QString stored = QString(200, u'x') + QString(100, u'y');
    TDPADRES.clear();
    ZPA::NOMBRE = "Uno";
    ZPA::ESTADO = "A";
    ZPA::NOTAS.restore(db::Cell{0, stored});   // as another program may have left it
    QCOMPARE(TDPADRES.access().Insert(), sys::Benign);
    const int response = withForm(sys::ChangeRecord, [&](ui::FormWindow& form) {
        QPlainTextEdit* notes = notesOf(form);
        QCOMPARE(notes->toPlainText(), stored);
        form.tabWidget()->setCurrentIndex(0);
        test::click(form, QStringLiteral("OK"));
        QVERIFY(form.isVisible());
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Texto demasiado largo")});
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("El texto tiene 300 caracteres y este campo guarda hasta 255.|"
                                "Acórtelo en 45 caracteres para poder guardarlo."));
        QCOMPARE(form.tabWidget()->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), notes);
        QCOMPARE(notes->toPlainText(), stored);

        notes->setPlainText(stored + "z");   // put there by a window: the same
        test::click(form, QStringLiteral("OK"));
        QVERIFY(form.isVisible());
        QCOMPARE(fixture.port().messages().size(), 2);

        notes->setPlainText(stored.left(255));
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    TDPADRES.clear();
    ZPA::NOMBRE = "Uno";
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), sys::Benign);
    QCOMPARE(ZPA::NOTAS.get(), stored.left(255));
}

// The one-line entry of 30 characters takes what comes by every door only as far as
// it fits: a key past its end is refused with a beep, a paste or a drop that would
// go past it is refused whole with the note's message, and a character outside the
// basic plane (two places of the field) goes in whole or not at all, never as half a
// character. What OK stores is what the entry shows.
void FormTypingTest::entryTakesNoMoreThanItsField_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");         // where the cursor stands; -1: at the end
    QTest::addColumn<QString>("how");    // "type", "paste" (Ctrl+V), "insert" (Shift+Insert), "menu" or "drop"
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("told");
    const QString name = QStringLiteral("Velero Golondrina del Rio de la Plata y sus Islas");   // 48
    const QString full(30, u'a');
    const QString smile = QStringLiteral("\U0001F600");
    QTest::newRow("typing stops at its length") << QString(28, u'a') << -1 << "type" << "bcd"
                                                << QString(28, u'a') + "bc" << false;
    QTest::newRow("typing at the start of a full entry") << full << 0 << "type" << "X" << full << false;
    QTest::newRow("a paste that fits") << "Velero" << -1 << "paste" << " Golondrina" << "Velero Golondrina" << false;
    QTest::newRow("a paste too long, refused whole") << "Velero" << 0 << "paste" << name << "Velero" << true;
    QTest::newRow("a paste over the selection that fits") << "Velero" << -2 << "paste" << "Golondrina" << "Golondrina"
                                                          << false;
    QTest::newRow("Shift+Insert too long") << "Velero" << -1 << "insert" << name << "Velero" << true;
    QTest::newRow("the menu's paste too long") << "Velero" << -1 << "menu" << name << "Velero" << true;
    QTest::newRow("the menu's paste that fits") << "Velero" << -1 << "menu" << " Sur" << "Velero Sur" << false;
    QTest::newRow("a drop too long") << "Velero" << -1 << "drop" << name << "Velero" << true;
    QTest::newRow("a drop that fits") << "Velero" << -1 << "drop" << " Sur" << "Velero Sur" << false;
    QTest::newRow("a character in two halves typed at the end") << QString(29, u'M') << -1 << "type" << smile
                                                                << QString(29, u'M') << false;
    QTest::newRow("a character in two halves pasted at the end") << QString(29, u'M') << -1 << "paste" << smile
                                                                 << QString(29, u'M') << true;
    QTest::newRow("a character in two halves that fits") << QString(28, u'M') << -1 << "type" << smile
                                                         << QString(28, u'M') + smile << false;
}

void FormTypingTest::entryTakesNoMoreThanItsField()
{
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QFETCH(bool, told);
    test::Fixture fixture;
    withForm(sys::InsertRecord, [&](ui::FormWindow& form) {
        QLineEdit* e = test::entry(form, ZPA::NOMBRE);
        e->setFocus();
        e->setText(before);
        if (at == -2)
            e->selectAll();
        else
            e->setCursorPosition(at < 0 ? int(before.size()) : at);
        if (how == QLatin1String("type") && input.front().isHighSurrogate()) {
            // a character outside the basic plane comes as one key, its two halves together
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, input, Qt::NoModifier);
        } else if (how == QLatin1String("type")) {
            QTest::keyClicks(e, input);
        } else if (how == QLatin1String("drop")) {
            QMimeData data;
            data.setText(input);
            QDragEnterEvent enter(e->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(e, &enter);
            QDropEvent drop(e->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(e, &drop);
        } else if (how == QLatin1String("menu")) {
            // the menu pastes once the event that opened it is over
            QGuiApplication::clipboard()->setText(input);
            QContextMenuEvent open(QContextMenuEvent::Mouse, e->rect().center(), e->mapToGlobal(e->rect().center()));
            QApplication::sendEvent(e, &open);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* paste = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().contains(QLatin1String("Pegar")) || a->text().contains(QLatin1String("Paste")))
                    paste = a;
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        } else {
            QGuiApplication::clipboard()->setText(input);
            if (how == QLatin1String("paste"))
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
        }
        QCOMPARE(e->text(), after);
        if (told) {
            QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Texto demasiado largo")});
            QVERIFY2(fixture.port().last().text.contains(QStringLiteral("No se pegó nada")),
                     qPrintable(fixture.port().last().text));
            QCOMPARE(QApplication::focusWidget(), e);
        } else {
            QVERIFY(fixture.port().isEmpty());
        }
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(fixture.port().messages().size(), told ? 1 : 0);
    TDPADRES.clear();
    ZPA::NOMBRE = after;
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORNOMBRE), sys::Benign);
    QCOMPARE(ZPA::NOMBRE.get(), after);
}


// A record another program left with values the controls cannot show as they are
// (a state neither of the box's two, a note with its lines ended as on Windows):
// the form shows it, OK with nothing changed writes nothing, and what was kept
// stays as it was.
void FormTypingTest::controlsLeftAsShownWriteNothing()
{
    test::Fixture fixture;
    TDPADRES.clear();
    ZPA::NOMBRE = "Uno";
    ZPA::ESTADO = "A";
    QCOMPARE(TDPADRES.access().Insert(), sys::Benign);
    sqlite3* db = db::Store::instance().handle();
    QCOMPARE(sqlite3_exec(db, "UPDATE TDPADRES SET ESTADO='', NOTAS='uno'||char(13,10)||'dos'", nullptr, nullptr, nullptr),
             SQLITE_OK);
    const auto stored = [] { return test::firstRowText("SELECT ESTADO, hex(NOTAS), _ver, _at FROM TDPADRES"); };
    const QStringList before = stored();
    TDPADRES.clear();
    ZPA::CODIGO = 1;
    QCOMPARE(TDPADRES.access().Fetch(ZPA::PORCODIGO), sys::Benign);
    const int response = withForm(sys::ChangeRecord, [&](ui::FormWindow& form) {
        QVERIFY(!form.findChild<QCheckBox*>()->isChecked());
        test::click(form, QStringLiteral("OK"));
    });
    QCOMPARE(response, int(sys::RequestCompleted));
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(stored(), before);
}

KELN_TEST_MAIN(FormTypingTest)
#include "tst_form_typing.moc"
