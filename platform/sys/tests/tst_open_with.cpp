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
    QCOMPARE(fixture.port().last().caption, QString());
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
    QCOMPARE(sys::openWithAssociatedProgram(photo), sys::OpenFailure::None);
    QCOMPARE(asked.toLocalFile(), photo);
}

void OpenWithTest::desktopAnswers_data()
{
    QTest::addColumn<QByteArray>("xdgOpen");   // what the desktop's xdg-open does after taking the file
    QTest::addColumn<QString>("message");      // empty: none
    QTest::newRow("a program took it") << QByteArray("exit 0") << "";
    QTest::newRow("no program for the file") << QByteArray("exit 3")
                                             << "No program associated with this file|carta.pdf";
    QTest::newRow("the opening failed") << QByteArray("exit 4") << "No program associated with this file|carta.pdf";
    // without a desktop session xdg-open runs the viewer itself, and returns when it closes
    QTest::newRow("the viewer runs until closed")
        << QByteArray("while [ ! -e \"$FAKE_DESKTOP/close\" ]; do sleep 0.05; done; touch \"$FAKE_DESKTOP/closed\"")
        << "";
}

void OpenWithTest::desktopAnswers()
{
    QFETCH(QByteArray, xdgOpen);
    QFETCH(QString, message);
    test::Fixture fixture;
    QFile pdf(fixture.path(QStringLiteral("carta.pdf")));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    test::FakeDesktop desktop(xdgOpen);
    AbrirConProgramaAsociado(nullptr, QStringLiteral("carta.pdf"));
    QCOMPARE(desktop.asked(), fixture.path(QStringLiteral("carta.pdf")));
    QCOMPARE(fixture.port().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (xdgOpen.startsWith("while")) {
        // the viewer was left running, not killed at the end of the wait
        QVERIFY(!QFileInfo::exists(desktop.path(QStringLiteral("closed"))));
        QFile close(desktop.path(QStringLiteral("close")));
        QVERIFY(close.open(QIODevice::WriteOnly));
        QTRY_VERIFY(QFileInfo::exists(desktop.path(QStringLiteral("closed"))));
    }
}

KELN_TEST_GUILESS_MAIN(OpenWithTest)
#include "tst_open_with.moc"
