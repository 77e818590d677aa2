#pragma once

#include "shell/frame.h"

#include "platform/ui/window.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

// What the shell's tests look at in a frame, and the programs they start.
namespace shelltest {

// The procedures of the windows open in the frame, in the order they opened.
inline QStringList openWindows(const shell::Frame& frame)
{
    QStringList names;
    for (const QMdiSubWindow* w : frame.area()->subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible())
            names << w->widget()->objectName();
    return names;
}

inline ui::Window* openWindow(const shell::Frame& frame, const QString& procedure)
{
    for (const QMdiSubWindow* w : frame.area()->subWindowList())
        if (w->isVisible() && w->widget()->objectName() == procedure)
            return static_cast<ui::Window*>(w->widget());
    return nullptr;
}

// A program of the system, built beside the tests.
inline QString programPath(const char* name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

} // namespace shelltest
