#pragma once

#include <QList>
#include <QString>

namespace test {

// One source file of the program: its path below the source tree and its text.
struct SourceFile {
    QString relative;
    QString text;
    bool read = true;   // false: it could not be read, and its text is empty
};

// The program's own sources (every .cpp and .h below `root`), for the tests whose
// oracle is what the program says where: the tests, benchmarks and test support,
// which write as another station does, are not the program, nor is a build tree;
// nor is any path below `root` that starts with one of `alsoLeftOut`.
QList<SourceFile> programSources(const QString& root, const QStringList& alsoLeftOut = {});

} // namespace test
