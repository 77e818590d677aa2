// The copy windows of the two utilities: the last backup brought back (kelnrest), or
// another PC's backup brought in with this PC's settings kept (kelncopy).
#include "copy_window.h"
#include "data_copy.h"
#include "data_folder_start.h"
#include "program_control.h"
#include "utility_program.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/sys/single_instance.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>

namespace shell {
namespace {

struct CopyTexts {
    const char* procedure;
    const char* title;
    const char* text;
    const char* ok;
    const char* blank;
    const char* question;   // followed by the letter and " ?"
    Bring bring;
};

const CopyTexts restoreTexts{
    "RecuperarBases",
    "Restarurar bases del último resguardo",
    "La base de datos se reemplazará por la existente en la carpeta KELNBACK de la unidad:",
    "Recuperar bases",
    "Debe ingresar una letra asignada a la unidad para la restauración de las bases!",
    "Confirma la restauración de datos desde la unidad ",
    Bring::Everything,
};

const CopyTexts replicationTexts{
    "ReplicarBases",
    "Replicación de datos desde otra PC",
    "Indique la unidad donde está la carpeta KELNBACK con el resguardo de la otra PC:",
    "Copiar bases",
    "Debe ingresar una letra asignada a la unidad para copiar las bases!",
    "Confirma realizar la copia de datos desde la unidad ",
    Bring::AllButSettings,
};

// Says why a backup was not brought back.
void sayNotCopied(const CopyReport& report)
{
    qWarning().noquote() << "data not copied:" << report.problem;
    switch (report.result) {
    case CopyResult::BackupMissing:
        sys::notify(QStringLiteral("La unidad ingresada no contiene a la carpeta KELNBACK ó la carpeta no está con las "
                                   "bases completas|Verifique y vuelva a intentar!"));
        break;
    case CopyResult::Failed:
        sys::notify(QStringLiteral("No se pudieron copiar los datos|%1|Los datos que había quedaron como estaban")
                        .arg(report.problem));
        break;
    default:
        sys::notify(QStringLiteral("El resguardo de la carpeta KELNBACK no se puede usar|%1|Verifique y vuelva a "
                                   "intentar!").arg(report.problem));
    }
}

class UtilityCopyWindow : public CopyWindow {
public:
    explicit UtilityCopyWindow(const CopyTexts& texts)
        : CopyWindow(QString::fromUtf8(texts.procedure), QString::fromUtf8(texts.title)), texts_(texts)
    {
        addText(QString::fromUtf8(texts.text), true);
        location_ = addLocationField();
        addButtons(QString::fromUtf8(texts.ok), [this] { copy(); });
        if (sys::IniManager* ini = utilityIni())
            keepPositionIn(ini);
    }

protected:
    // However the window ends, the utility ends with it.
    void closeEvent(QCloseEvent* event) override
    {
        CopyWindow::closeEvent(event);
        if (event->isAccepted())
            closeProgram();
    }

private:
    // The backup is checked whole before anything else, and the data folder is
    // taken only when no main program has it: one left open is never closed from
    // here, with whatever the user had typed in it, for a backup that turns out
    // unusable or at all. The main program's own restore closes it first.
    void copy()
    {
        const QString folder = location_->chosenFolder(QString::fromUtf8(texts_.blank));
        if (folder.isEmpty())
            return;
        const QString backup = backupFolderIn(folder);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const CopyReport check = checkBackup(backup);
        QApplication::restoreOverrideCursor();
        if (!check.ok()) {
            sayNotCopied(check);
            return;
        }
        sys::SingleInstance& lock = dataLock();
        if (!lock.acquire(0)) {
            if (!refuseUnwritableFolder(lock, sys::dataFolder()))
                sys::notify(QStringLiteral("El programa Dalmora sigue abierto y no libera los datos|"
                                           "Ciérrelo y vuelva a intentar: no se ha copiado nada"));
            return;
        }
        if (!sys::ask(QString::fromUtf8(texts_.question) + location_->letter() + QStringLiteral(" ?"),
                      QStringLiteral("ATENCION !!!"), sys::Icon::Exclamation))
            return;

        setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const CopyReport report = bringBackup(backup, texts_.bring);
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        if (!report.ok()) {
            sayNotCopied(report);
            return;
        }
        sys::notify(QStringLiteral("Datos copiados satisfactoriamente"), {}, sys::Icon::Information);
        // The main program takes the lock as it starts: let it go first.
        lock.release();
        if (!startSibling(QStringLiteral("kelnmain")))
            sys::notify(QStringLiteral("No se pudo iniciar el programa %1").arg(siblingProgram(QStringLiteral("kelnmain"))));
        finish(sys::RequestCompleted);
    }

    const CopyTexts& texts_;
    LocationField* location_;
};

} // namespace
} // namespace shell

void RecuperarBases() { ui::run<shell::UtilityCopyWindow>(shell::restoreTexts); }
void ReplicarBases() { ui::run<shell::UtilityCopyWindow>(shell::replicationTexts); }

KELN_PROCEDURE(RecuperarBases)
KELN_PROCEDURE(ReplicarBases)
