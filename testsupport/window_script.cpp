#include "window_script.h"

#include "platform/ui/own_records.h"

#include "platform/sys/requests.h"
#include "platform/ui/unanswered_dialog.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QAbstractItemView>
#include <QTableView>
#include <QTimer>
#include <QTest>

namespace test {

namespace {

// Fails the running test at the line of the script that the failure is about.
void fail(const QString& message, const std::source_location& where)
{
    QTest::qFail(qPrintable(QStringLiteral("window script: ") + message), where.file_name(), int(where.line()));
}

QString place(const std::source_location& where)
{
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(where.file_name()).section(QLatin1Char('/'), -1))
        .arg(where.line());
}

WindowScript* current = nullptr;   // the script the windows go to

// Closes a window nobody drives through its own cancel path, forcing it only when
// it refuses.
void closeUndriven(ui::Window* window)
{
    QPointer<ui::Window> guard(window);
    if (!window->close() && guard)
        window->finish(sys::RequestCancelled);
}

// A window the frame holds never keeps a test waiting, and the frame's tests look
// for it there; a window called modally would wait for a person.
void unscripted(ui::Window* window)
{
    if (!window->isRunningModally())
        return;
    // The test's own line is unknown here: the window names what opened it.
    QTest::qFail(qPrintable(QStringLiteral("window \"%1\" (\"%2\") opened with no window script to drive it")
                                .arg(window->procedureName(), window->windowTitle())),
                 nullptr, 0);
    closeUndriven(window);
}

} // namespace

void guardUnscriptedWindows()
{
    ui::Window::setShownHook(unscripted);
}

void guardStrayDelayedWork()
{
    ui::setStrayWorkGuard([](const QString& table) {
        QTest::qFail(qPrintable(QStringLiteral("a timer or queued call outside every window used the table %1 "
                                               "without the records of a window (ui::afterDelay, ui::InRecordsOf)")
                                    .arg(table)),
                     nullptr, 0);
    });
}

void guardUnansweredDialogs()
{
    ui::setUnansweredDialogGuard([](const QString& dialog) {
        // The test's own line is unknown here: the dialog's title names what opened it.
        QTest::qFail(qPrintable(dialog + QStringLiteral(" opened with no chooser to answer it")), nullptr, 0);
    });
}

WindowScript::WindowScript(std::source_location where) : where_(where), outer_(current)
{
    current = this;
    ui::Window::setShownHook([](ui::Window* window) {
        if (current)
            current->shown(window);
        else
            unscripted(window);
    });
}

WindowScript::~WindowScript()
{
    current = outer_;
    if (!current)
        guardUnscriptedWindows();
    // A test that failed already has left its later windows unopened for that reason.
    if (!QTest::currentTestFailed())
        failUnopened(QStringLiteral("by the script's end"));
}

bool WindowScript::allOpened(std::source_location checked)
{
    // a window that opened out of turn failed the test as it opened
    if (!unexpected_.isEmpty())
        return false;
    if (actions_.isEmpty())
        return true;
    failUnopened(QStringLiteral("by %1").arg(place(checked)));
    return false;
}

void WindowScript::failUnopened(const QString& when)
{
    for (const Step& step : std::as_const(actions_))
        fail(QStringLiteral("\"%1\" was scripted here but never opened %2 (opened: %3)")
                 .arg(step.procedure, when,
                      opened_.isEmpty() ? QStringLiteral("none") : opened_.join(QStringLiteral(", "))),
             step.where);
}

void WindowScript::then(const QString& procedure, Action action, std::source_location where)
{
    actions_.append({procedure, std::move(action), where});
}

void WindowScript::thenCancel(const QString& procedure, std::source_location where)
{
    then(procedure, {}, where);
}

void WindowScript::shown(ui::Window* window)
{
    opened_ << window->procedureName();
    if (actions_.isEmpty() || actions_.first().procedure != window->procedureName()) {
        unexpected_ << window->procedureName();
        if (actions_.isEmpty())
            fail(QStringLiteral("\"%1\" opened after the last scripted window (script made at %2)")
                     .arg(window->procedureName(), place(where_)),
                 where_);
        else
            fail(QStringLiteral("\"%1\" opened out of turn: \"%2\", scripted here, was to open next")
                     .arg(window->procedureName(), actions_.first().procedure),
                 actions_.first().where);
        closeUndriven(window);
        return;
    }
    QPointer<ui::Window> guard(window);
    const Step step = actions_.takeFirst();
    if (step.action)
        step.action(*window);
    // Whatever the action left open goes through its own cancel path (a form
    // removes its pre-added record); only a window that refuses is forced.
    if (guard && guard->isVisible() && !guard->close() && guard)
        guard->finish(sys::RequestCancelled);
}

void runQueuedWork()
{
    // Work queued with no delay runs in the order it was queued: a mark queued now
    // runs after all of it.
    bool reached = false;
    QObject mark;
    QTimer::singleShot(0, &mark, [&reached] { reached = true; });
    QVERIFY2(QTest::qWaitFor([&reached] { return reached; }), "the queued work never ended");
}

QAbstractButton* button(QWidget& window, const QString& text)
{
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->text() == text || (b->text().isEmpty() && b->accessibleName() == text))
            return b;
    return nullptr;
}

void click(QWidget& window, const QString& text)
{
    QAbstractButton* b = button(window, text);
    QVERIFY2(b, qPrintable(QStringLiteral("no button \"%1\" in %2").arg(text, window.objectName())));
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(text));
    // a box or a radio button laid out wider than its text takes clicks on its mark
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->height() / 2, b->height() / 2));
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

QLineEdit* entry(ui::FormWindow& form, const db::Field& field)
{
    ui::FieldControl* c = form.control(field);
    return c ? qobject_cast<QLineEdit*>(c->widget()) : nullptr;
}

void type(ui::FormWindow& form, const db::Field& field, const QString& text)
{
    QLineEdit* e = entry(form, field);
    QVERIFY2(e, qPrintable(field.label()));
    e->setFocus();
    e->selectAll();
    typeText(e, text);
}

void typeText(QWidget* target, const QString& text)
{
    // accented letters have no key of their own: they come as the text of a key
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void clickRow(ui::BrowseList& list, int row)
{
    QTableView* table = list.tableView();
    QVERIFY2(row >= 0 && row < list.rowCount(), "no such row");
    const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, table->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &click);
    }
}

void clickRow(QAbstractItemView& view, int row)
{
    QVERIFY2(view.model() && row >= 0 && row < view.model()->rowCount(), "no such row");
    const QModelIndex index = view.model()->index(row, 0);
    view.scrollTo(index);
    const QPoint at = view.visualRect(index).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &click);
    }
}

void switchAwayAndBack(QWidget& window)
{
    // the window in front as the user types in it
    QApplication::setActiveWindow(window.window());
    QEvent away(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &away);
    QApplication::setActiveWindow(nullptr);
    QEvent back(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(qApp, &back);
    QApplication::setActiveWindow(window.window());
}

void switchAwayAndBackFromAMessage()
{
    QWidget box;
    box.show();
    QApplication::setActiveWindow(&box);
    switchAwayAndBack(box);
    runQueuedWork();
}

} // namespace test
