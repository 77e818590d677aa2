#include "export_table.h"

#include "platform/sys/file_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace ui {

bool ExportTable::hasHeadings() const
{
    for (const Column& column : columns)
        if (!column.heading.trimmed().isEmpty())
            return true;
    return false;
}

QString ExportTable::cell(const QStringList& row, int column)
{
    if (column >= row.size())
        return {};
    const QString& text = row.at(column);
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return end == text.size() ? text : text.left(end);
}

QString withoutControlCharacters(const QString& text)
{
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0); };
    if (std::none_of(text.cbegin(), text.cend(), [&](QChar c) { return isControl(c) && c != u'\n'; }))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n' || !isControl(c)) {
            out += c;
        }
    }
    return out;
}

std::optional<PlainNumber> plainNumber(const QString& text)
{
    // A spreadsheet keeps 15 significant digits; a longer string of digits (a
    // serial number, say) would come back changed, so it stays text.
    constexpr int kSignificantDigits = 15;
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && t.at(i) == u'-')
        ++i;
    const qsizetype integerStart = i;
    while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
        ++i;
    PlainNumber number;
    number.integerDigits = int(i - integerStart);
    if (number.integerDigits == 0)
        return std::nullopt;
    if (i < t.size() && t.at(i) == u'.') {
        const qsizetype decimalStart = ++i;
        while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
            ++i;
        number.decimals = int(i - decimalStart);
        if (number.decimals == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    int significant = 0;
    bool begun = false;
    for (qsizetype k = integerStart; k < t.size(); ++k) {
        const QChar c = t.at(k);
        if (c == u'.')
            continue;
        begun = begun || c != u'0';
        if (begun)
            ++significant;
    }
    if (significant > kSignificantDigits)
        return std::nullopt;
    number.value = t.toDouble();
    number.zeroFilled = number.integerDigits > 1 && t.at(integerStart) == u'0';
    return number;
}

bool replaceWhole(const QString& path, const std::function<bool(const QString& temporary, QString* reason)>& write,
                  QString* reason)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        *reason = QStringLiteral("La carpeta %1 no existe").arg(QDir::toNativeSeparators(folder.path()));
        return false;
    }
    // A name of its own beside the target, on the same volume, so that putting it
    // in place is a rename; made here so that no other file is ever overwritten.
    QString temporary;
    for (int attempt = 0;; ++attempt) {
        temporary = folder.filePath(QStringLiteral(".%1.%2.part")
                                        .arg(target.fileName())
                                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        QFile reserve(temporary);
        if (reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!QFileInfo::exists(temporary) || attempt == 20) {
            *reason = QStringLiteral("No se puede escribir en la carpeta %1 (%2)")
                          .arg(QDir::toNativeSeparators(folder.path()), reserve.errorString());
            return false;
        }
    }
    bool ok = write(temporary, reason);
    if (ok && !sys::syncFile(temporary)) {
        *reason = QStringLiteral("No se pudo grabar el archivo completo en el disco");
        ok = false;
    }
    QString error;
    if (ok && !sys::replaceFile(temporary, target.absoluteFilePath(), &error)) {
        *reason = QStringLiteral("No se pudo reemplazar el archivo (%1)").arg(error.section(QStringLiteral(": "), -1));
        ok = false;
    }
    if (!ok) {
        QFile::remove(temporary);
        return false;
    }
    sys::syncFolder(folder.path());
    return true;
}

} // namespace ui
