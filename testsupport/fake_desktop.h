#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace test {

// A desktop whose xdg-open is a small shell script, found first on PATH while the
// object lives, so that the program's own launcher runs against it. The script gets
// the document as "$1" and its folder as "$FAKE_DESKTOP"; it writes the document it
// was given to "$FAKE_DESKTOP/asked" before running the given body. Its xdg-mime
// names `program` as the desktop's program for every type (none when empty).
class FakeDesktop {
public:
    explicit FakeDesktop(const QByteArray& body, const QByteArray& program = {});
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;

    // The document xdg-open was given (empty: it never ran).
    QString asked() const;
    QString path(const QString& fileName) const { return dir_.filePath(fileName); }

private:
    QTemporaryDir dir_;
    QByteArray usualPath_;
};

} // namespace test
