#include "fake_desktop.h"

#include <QDir>
#include <QFile>

namespace test {

FakeDesktop::FakeDesktop(const QByteArray& body) : usualPath_(qgetenv("PATH"))
{
    QFile script(dir_.filePath(QStringLiteral("xdg-open")));
    if (script.open(QIODevice::WriteOnly)) {
        script.write("#!/bin/sh\nFAKE_DESKTOP=\"$(dirname \"$0\")\"\nprintf '%s' \"$1\" > \"$FAKE_DESKTOP/asked\"\n");
        script.write(body);
        script.write("\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(dir_.path()) + QByteArrayLiteral(":") + usualPath_);
}

FakeDesktop::~FakeDesktop()
{
    qputenv("PATH", usualPath_);
}

QString FakeDesktop::asked() const
{
    QFile file(dir_.filePath(QStringLiteral("asked")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QFile::decodeName(file.readAll());
}

} // namespace test
