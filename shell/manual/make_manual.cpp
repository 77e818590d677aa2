// Lays the user manual out from its text into the PDF the program opens, with the
// pictures the text names by their path beside it ("images/NAME.png").
#include "manual_layout.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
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
    return 0;
}
