// The product's two small windows: About, and the loading window of the manual.
#include "about_windows.h"

#include "program.h"
#include "wallpaper_area.h"

#include "platform/sys/ini_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/open_with.h"
#include "platform/sys/requests.h"
#include "platform/ui/own_records.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {
namespace {

QString& manualFolder()
{
    static QString folder;
    return folder;
}

// The logo, a line of text and "OK". Its title is the menu's entry for it, which
// is how "Ventanas" lists it among the windows open.
class LogoWindow : public ui::Window {
public:
    LogoWindow(const QString& procedure, const QString& title, const QString& text) : Window(procedure)
    {
        setWindowTitle(title);
        if (program().keepsPositions)
            keepPositionIn(program().ini);
        auto* logo = new QLabel(this);
        logo->setPixmap(QPixmap(QStringLiteral(":/dalmora/") + QString::fromLatin1(kLogo))
                            .scaledToWidth(360, Qt::SmoothTransformation));
        auto* line = new QLabel(text, this);
        line->setObjectName(QStringLiteral("text"));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, [this] { finish(sys::RequestCompleted); });
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(line, 1);
        bottom->addWidget(ok);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(logo);
        layout->addLayout(bottom);
    }
};

class AboutWindow : public LogoWindow {
public:
    AboutWindow()
        : LogoWindow(QStringLiteral("Acercade"), QStringLiteral("Acerca de ..."),
                     QStringLiteral("Versión: ")
                         + ui::Picture(QStringLiteral("@s5"))
                               .formatText(versionIni().fetch(QStringLiteral("Sistema"), QStringLiteral("Version"))))
    {
    }
};

// How long the loading window stays while the desktop has not answered: the
// desktop answers at once when it hands the manual on, and a viewer the desktop
// runs itself keeps it from answering until the viewer closes.
constexpr int kLoadingShownMs = 3000;

// Hands the manual to the desktop's program for PDF files and closes itself once
// the desktop has answered, or after a while, the program usable all along. A
// manual that did not open is said whenever the desktop says so, also after the
// window has gone: a missing manual with the routine's own text, a desktop with no
// program for PDF files with a Spanish message that says where the manual is, so
// that the user can open it some other way.
class ManualWindow : public LogoWindow {
public:
    ManualWindow()
        : LogoWindow(QStringLiteral("VerManualUsuario"), QStringLiteral("Ver manual del usuario"),
                     QStringLiteral("Cargando el manual de usuario ..."))
    {
    }

protected:
    void aboutToShow() override
    {
        QTimer::singleShot(0, this, [this] {
            const QString path = manualPath();
            QPointer<ManualWindow> loading(this);
            ui::afterDelay(this, kLoadingShownMs, [this] { finish(sys::RequestCompleted); });
            sys::openWithAssociatedProgram(path, [loading, path](sys::OpenFailure failure) {
                if (loading)
                    loading->finish(sys::RequestCompleted);
                if (failure == sys::OpenFailure::NoAssociation)
                    sys::notify(QStringLiteral("No hay ningún programa para ver archivos PDF en este equipo."
                                               "|Instale un visor de PDF, o abra el manual del usuario desde:|")
                                    + path,
                                QStringLiteral("Manual del usuario"));
                else
                    sys::showOpenFailure(failure, path);
            });
        });
    }
};

} // namespace

QString manualPath()
{
    const QString name = QStringLiteral("dalmora.pdf");
    if (!manualFolder().isEmpty())
        return QDir(manualFolder()).filePath(name);
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString beside = programFolder.filePath(name);
    const QString shared = programFolder.filePath(QStringLiteral("../share/dalmora/") + name);
    return QFileInfo::exists(beside) || !QFileInfo::exists(shared) ? beside : QDir::cleanPath(shared);
}

void setManualFolder(const QString& folder)
{
    manualFolder() = folder;
}

} // namespace shell

void Acercade() { ui::run<shell::AboutWindow>(); }
void VerManualUsuario() { ui::run<shell::ManualWindow>(); }

KELN_PROCEDURE(Acercade)
KELN_PROCEDURE(VerManualUsuario)
