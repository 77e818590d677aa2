#pragma once

// A file's whole content, read and written by tests that look at what a writer
// left behind.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace test {

// The file's bytes, or "(missing)" when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Makes the file hold `content` alone; fails the test when it cannot be opened.
inline void writeFileBytes(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace test
