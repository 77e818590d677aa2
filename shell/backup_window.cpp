// The backup window of both editions: the data folder copied into "KelnBack" at the
// location the user names by its letter.
#include "copy_window.h"
#include "data_copy.h"
#include "work_progress.h"

#include "data/keln1.h"

#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

#include <QDebug>

#include <optional>

namespace shell {
namespace {

class BackupWindow : public CopyWindow {
public:
    BackupWindow()
        : CopyWindow(QStringLiteral("resguardo"),
                     panelEdition() ? QStringLiteral("Resguardo de datos del sistema") : QStringLiteral("Resguardo de datos"))
    {
        addText(panelEdition() ? QStringLiteral("La base de datos se copiará a la carpeta KELNBACK de la unidad que se asigne")
                               : QStringLiteral("La base de datos se copiará a la carpeta KELNBACK de la siguiente unidad:"));
        addText(QStringLiteral("Ingrese la letra asignada x el sistema a la unidad de resguardo:"));
        location_ = addLocationField();
        addButtons(QStringLiteral("Hacer resguardo"), [this] { backUp(); });
        if (!panelEdition())
            keepPositionIn(&KELN1::frame().ini());
    }

private:
    void backUp()
    {
        const QString folder =
            location_->chosenFolder(QStringLiteral("Debe ingresar una letra asignada a la unidad para el resguardo!"));
        if (folder.isEmpty())
            return;
        if (!sys::ask(QStringLiteral("Está lista la unidad donde se realizará el resguardo ?"),
                      QStringLiteral("Resguardo de datos"), sys::Icon::Exclamation))
            return;
        // A backup of a large logbook with its photos takes a while: past a second
        // it shows what it copies, and may be stopped until its files take their
        // names (the backup there stays as it was).
        setEnabled(false);
        std::optional<WorkProgress> progress(std::in_place, QStringLiteral("Preparando el resguardo..."));
        const CopyReport report = makeBackup(folder, followedIn(*progress));
        progress.reset();
        setEnabled(true);
        if (report.result == CopyResult::Stopped)
            return;
        if (!report.ok()) {
            qWarning().noquote() << "backup not made:" << report.problem;
            // A wrong or missing location is the user's to correct, told with its
            // cause; anything else (a disk that fails or is full) as it happened.
            sys::notify(report.result == CopyResult::LocationUnusable
                            ? QStringLiteral("Se ha producido un error al realizar el resguardo, verifique si la letra de "
                                             "la unidad es correcta|%1|Vuelva a realizar el resguardo|Resguardo no "
                                             "realizado!")
                                  .arg(report.problem)
                            : QStringLiteral("Se ha producido un error al realizar el resguardo|%1|Vuelva a realizar el "
                                             "resguardo|Resguardo no realizado!")
                                  .arg(report.problem),
                        windowTitle());
            return;
        }
        QStringList done{QStringLiteral("Datos copiados satisfactoriamente")};
        if (const QString missing = missingFilesText(report, false); !missing.isEmpty())
            done << missing;
        sys::notify(done.join(QLatin1Char('|')), windowTitle(), sys::Icon::Information);
        finish(sys::RequestCompleted);
    }

    LocationField* location_;
};

} // namespace
} // namespace shell

void resguardo() { ui::run<shell::BackupWindow>(); }

KELN_PROCEDURE(resguardo)
