/*
 * Runs pdftotext and returns what it writes to standard output, or an empty string unless it ends
 * in time with code 0.
 */
#include "pdf_text.h"

#include "patience.h"

#include <QProcess>
#include <QStringList>

namespace test {

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(test::kPatienceWithAnotherProgramMs) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace test
