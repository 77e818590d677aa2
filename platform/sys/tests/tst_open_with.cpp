#include "platform/sys/open_with.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"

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

KELN_TEST_GUILESS_MAIN(OpenWithTest)
#include "tst_open_with.moc"
