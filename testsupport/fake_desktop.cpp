/*
 * Puts two small shell scripts in a temporary folder and that folder at the head of PATH, so a
 * lookup by name meets them before the desktop's own tools, until the destructor restores the
 * saved PATH.
 */
#include "fake_desktop.h"

#include <QDir>
#include <QFile>

namespace test {

namespace {

void writeScript(const QString& path, const QByteArray& text)
{
    QFile script(path);
    if (script.open(QIODevice::WriteOnly)) {
        script.write(text);
        script.close();
        // Without the owner's execute bit the scripts could not be started by name.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

} // namespace

FakeDesktop::FakeDesktop(const QByteArray& body, const QByteArray& program) : usualPath_(qgetenv("PATH"))
{
    writeScript(dir_.filePath(QStringLiteral("xdg-open")),
                "#!/bin/sh\nFAKE_DESKTOP=\"$(dirname \"$0\")\"\nprintf '%s' \"$1\" > \"$FAKE_DESKTOP/asked\"\n" + body
                    + "\n");
    // "xdg-mime query default TYPE" answers with the program's desktop file, or nothing
    writeScript(dir_.filePath(QStringLiteral("xdg-mime")),
                program.isEmpty() ? QByteArray("#!/bin/sh\nexit 0\n") : "#!/bin/sh\necho '" + program + "'\n");
    // The old PATH stays behind the folder, as the xdg-open script itself finds dirname through
    // it.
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
