#pragma once

#include "platform/sys/own_files.h"
#include "testsupport/write_opens.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace shelltest {

// Whether `path` is a target the user chose or inside one: a file chosen, or a
// folder chosen and anything inside it, each also under its temporary name beside
// it (sys::temporaryNameFor), the file put in place once written whole.
inline bool inChosen(const QString& path, const QStringList& chosen)
{
    for (const QString& target : chosen) {
        const QFileInfo t(QDir::cleanPath(target));
        for (QString at = path; at.size() > 1; at = QFileInfo(at).absolutePath()) {
            const QFileInfo step(at);
            QString of;
            if (step.absolutePath() == t.absolutePath()
                && (step.fileName() == t.fileName() || (sys::isTemporaryName(step.fileName(), &of) && of == t.fileName())))
                return true;
        }
    }
    return false;
}

// The paths written (test::WriteOpens) that are neither a name the program keeps in
// the data folder (sys::isOwnPath; a file made there without a name takes one of
// them) nor a target the user chose (inChosen). Two writes keep nothing and name
// nothing of the user's: the null device, and the scratch files the spreadsheet
// library makes in the system's temporary folder ("tmp.XXXXXXXXXX"), removed as
// soon as they are made.
inline QStringList writtenUndeclared(const QStringList& written, const QString& dataFolder, const QStringList& chosen)
{
    const QString data = QDir::cleanPath(dataFolder);
    static const QRegularExpression scratch(QStringLiteral("^tmp\\.[A-Za-z0-9]{10}$"));
    const QLatin1String nameless(test::WriteOpens::kNameless);
    QStringList out;
    for (const QString& written_ : written) {
        QString path = written_;
        const bool withoutName = path.endsWith(nameless);
        if (withoutName)
            path.chop(nameless.size());
        if (withoutName && path == data)
            continue;
        if (path.startsWith(data + u'/') && sys::isOwnPath(path.mid(data.size() + 1)))
            continue;
        if (inChosen(path, chosen))
            continue;
        const QFileInfo info(path);
        if (path == QLatin1String("/dev/null")
            || (QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QDir::tempPath())
                && scratch.match(info.fileName()).hasMatch() && !info.exists() && !info.isSymLink()))
            continue;
        out << written_;
    }
    return out;
}

} // namespace shelltest
