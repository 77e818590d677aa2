#include "platform/sys/open_with.h"
#include "testsupport/fake_desktop.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Opening attached files with their program: what reaches the desktop, and the
// English texts the user gets when it cannot.
class OpenWithTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { sys::setDocumentOpener({}); }
    void failureTexts_data();
    void failureTexts();
    void documentReachesTheDesktop();
    void desktopAnswers_data();
    void desktopAnswers();
    void lateRefusalIsSaid();
};

void OpenWithTest::failureTexts_data()
{
    QTest::addColumn<QString>("file");           // created in the data folder when not empty
    QTest::addColumn<QString>("path");           // what the window asks to open
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<QString>("message");        // empty: none
    QTest::newRow("opened") << "carta.pdf" << "carta.pdf" << true << "";
    QTest::newRow("trailing blanks of a stored path") << "carta.pdf" << "carta.pdf   " << true << "";
    QTest::newRow("missing file") << "" << "fotos/proa.jpg" << true << "File not found|fotos/proa.jpg";
    QTest::newRow("missing folder") << "" << "no/existe/proa.jpg" << true << "Path not found|no/existe/proa.jpg";
    QTest::newRow("blank path") << "" << "" << true << "File not found|";
    QTest::newRow("nothing opens it") << "datos.xyz" << "datos.xyz" << false
                                      << "No program associated with this file|datos.xyz";
    QTest::newRow("a script is not run") << "arranque.sh" << "arranque.sh" << true
                                         << "No program associated with this file|arranque.sh";
}

void OpenWithTest::failureTexts()
{
    QFETCH(QString, file);
    QFETCH(QString, path);
    QFETCH(bool, desktopOpens);
    QFETCH(QString, message);
    test::Fixture fixture;
    QDir(fixture.folder()).mkdir(QStringLiteral("fotos"));
    if (!file.isEmpty()) {
        QFile f(fixture.path(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.endsWith(QLatin1String(".sh")) ? "#!/bin/sh\nrm -rf ~\n" : "%PDF-1.4\n");
    }
    QList<QUrl> asked;
    sys::setDocumentOpener([&](const QUrl& url) {
        asked << url;
        return desktopOpens;
    });
    AbrirConProgramaAsociado(nullptr, path);
    if (message.isEmpty()) {
        QVERIFY(fixture.port().isEmpty());
        QCOMPARE(asked, QList<QUrl>{QUrl::fromLocalFile(fixture.path(file))});
        return;
    }
    QCOMPARE(fixture.port().texts(), QStringList{message});
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Dalmora"));   // no window is up
    QCOMPARE(fixture.port().last().buttons, sys::Buttons::Ok);
    if (file.endsWith(QLatin1String(".sh")))
        QVERIFY(asked.isEmpty());   // never handed to the desktop
}

void OpenWithTest::documentReachesTheDesktop()
{
    // an absolute path is opened where it is, whatever the data folder
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    const QString photo = elsewhere.filePath(QStringLiteral("Proa al viento.JPG"));
    QFile f(photo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\xFF\xD8\xFF\xE0");
    f.close();
    QUrl asked;
    sys::setDocumentOpener([&](const QUrl& url) {
        asked = url;
        return true;
    });
    QList<sys::OpenFailure> answers;
    sys::openWithAssociatedProgram(photo, [&](sys::OpenFailure f) { answers << f; });
    QCOMPARE(answers, QList<sys::OpenFailure>{sys::OpenFailure::None});
    QCOMPARE(asked.toLocalFile(), photo);
}

void OpenWithTest::desktopAnswers_data()
{
    QTest::addColumn<QByteArray>("xdgOpen");   // what the desktop's xdg-open does after taking the file
    QTest::addColumn<QByteArray>("program");   // the desktop's program for the file's type (none: empty)
    QTest::addColumn<bool>("opened");
    const QByteArray waits("while [ ! -e \"$FAKE_DESKTOP/go on\" ]; do sleep 0.05; done; ");
    const QByteArray viewer("mupdf.desktop");
    QTest::newRow("a program took it") << waits + "exit 0" << viewer << true;
    QTest::newRow("no program for the file") << waits + "exit 3" << QByteArray() << false;
    QTest::newRow("nothing found to run") << waits + "exit 3" << viewer << false;
    QTest::newRow("the opening failed, no program") << waits + "exit 4" << QByteArray() << false;
    // without a desktop session xdg-open runs the viewer itself, and answers as it closes
    QTest::newRow("the viewer runs until closed") << waits + "touch \"$FAKE_DESKTOP/closed\"" << viewer << true;
    // a viewer that showed the file and was then ended by a signal: xdg-open
    // answers its "operation failed", yet a program was there and ran
    QTest::newRow("the viewer ended by a signal")
        << waits + "sh -c 'kill -TERM $$'; exit 4" << viewer << true;
    QTest::newRow("xdg-open ended by a signal") << waits + "kill -TERM $$" << viewer << true;
    QTest::newRow("xdg-open ended by a signal, no program") << waits + "kill -TERM $$" << QByteArray() << false;
}

// The desktop answers whenever it does, the program going on meanwhile: the answer
// is taken when xdg-open ends, however late, and a viewer xdg-open runs itself is
// left running, never stopped by a wait.
void OpenWithTest::desktopAnswers()
{
    QFETCH(QByteArray, xdgOpen);
    QFETCH(QByteArray, program);
    QFETCH(bool, opened);
    test::Fixture fixture;
    QFile pdf(fixture.path(QStringLiteral("carta.pdf")));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    test::FakeDesktop desktop(xdgOpen, program);
    QList<sys::OpenFailure> answers;
    sys::openWithAssociatedProgram(QStringLiteral("carta.pdf"), [&](sys::OpenFailure f) { answers << f; });
    QTRY_COMPARE(desktop.asked(), fixture.path(QStringLiteral("carta.pdf")));
    QVERIFY(answers.isEmpty());   // handed over, not yet answered: the program went on
    QFile goOn(desktop.path(QStringLiteral("go on")));
    QVERIFY(goOn.open(QIODevice::WriteOnly));
    goOn.close();
    QTRY_COMPARE(answers.size(), 1);
    QCOMPARE(answers.first(), opened ? sys::OpenFailure::None : sys::OpenFailure::NoAssociation);
}

// The routine's box comes with the desktop's late answer.
void OpenWithTest::lateRefusalIsSaid()
{
    test::Fixture fixture;
    QFile pdf(fixture.path(QStringLiteral("carta.pdf")));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    test::FakeDesktop desktop("while [ ! -e \"$FAKE_DESKTOP/go on\" ]; do sleep 0.05; done; exit 3");
    AbrirConProgramaAsociado(nullptr, QStringLiteral("carta.pdf"));
    QTRY_VERIFY(!desktop.asked().isEmpty());
    QVERIFY(fixture.port().isEmpty());
    QFile goOn(desktop.path(QStringLiteral("go on")));
    QVERIFY(goOn.open(QIODevice::WriteOnly));
    goOn.close();
    QTRY_COMPARE(fixture.port().texts(), QStringList{"No program associated with this file|carta.pdf"});
}

KELN_TEST_GUILESS_MAIN(OpenWithTest)
#include "tst_open_with.moc"
