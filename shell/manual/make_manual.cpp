// Lays the user manual out from its text into the PDF the program opens, with the
// pictures the text names by their path beside it ("images/NAME.png").
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly))
        return 1;
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("Dalmora - Manual del usuario"));
    pdf.setCreator(QStringLiteral("Dalmora"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    const QString html = QString::fromUtf8(source.readAll());
    QTextDocument document;
    // Without ligatures: "fi" stays two letters, so that a search of the PDF for
    // "ficha" or "oficial" finds them.
    QFont plain = document.defaultFont();
    plain.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(plain);
    // Every picture the text names is read first: a missing one stops the build
    // (laid out without it, the page never ends).
    const QDir folder = QFileInfo(source.fileName()).dir();
    static const QRegularExpression picture(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& m : picture.globalMatch(html)) {
        const QImage image(folder.filePath(m.captured(1)));
        if (image.isNull()) {
            std::fprintf(stderr, "make_manual: cannot read the picture %s\n", qPrintable(m.captured(1)));
            return 1;
        }
        document.addResource(QTextDocument::ImageResource, QUrl(m.captured(1)), image);
    }
    document.setHtml(html);
    document.print(&pdf);
    return 0;
}
