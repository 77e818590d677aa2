// Lays the user manual out from its text into the PDF the program opens, with the
// pictures the text names by their path beside it ("images/NAME.png"), a bookmark
// for each section and the index's lines leading to them.
#include "manual_layout.h"
#include "pdf_outline.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("Dalmora - Manual del usuario"));
    pdf.setCreator(QStringLiteral("Dalmora"));
    manual::usePages(pdf);
    const manual::Layout layout = manual::layOut(QString::fromLocal8Bit(argv[1]), pdf);
    if (!layout.isValid()) {
        std::fprintf(stderr, "make_manual: %s\n", qPrintable(layout.error()));
        return 1;
    }
    layout.print(pdf);

    // The index's lines and a bookmark for each section lead to its heading.
    const QPageLayout page = pdf.pageLayout();
    const QRectF writable = page.paintRect(QPageLayout::Point);
    const double height = page.fullRectPoints().height();
    const auto down = [&](double fraction) { return height - writable.top() - fraction * writable.height(); };
    QList<manual::PdfBookmark> bookmarks;
    QList<manual::PdfLink> links;
    for (const manual::IndexEntry& section : layout.index()) {
        const manual::PdfPlace heading{section.page - 1, down(section.top)};
        bookmarks.append({section.title, heading});
        links.append({section.indexPage - 1,
                      QRectF(QPointF(writable.left(), down(section.indexBottom)),
                             QPointF(writable.right(), down(section.indexTop))),
                      heading});
    }
    const QString failed = manual::addOutlineAndLinks(QString::fromLocal8Bit(argv[2]), bookmarks, links);
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "make_manual: %s\n", qPrintable(failed));
        // a manual without its index's links is no manual the build may keep
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        return 1;
    }
    return 0;
}
