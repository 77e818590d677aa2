// The copy windows of the two utilities: the last backup brought back (kelnrest), or
// another PC's backup brought in with this PC's settings kept (kelncopy).
#include "copy_question.h"
#include "copy_window.h"
#include "data_copy.h"
#include "data_folder_start.h"
#include "data_summary.h"
#include "data_versions.h"
#include "logbook_files.h"
#include "program_control.h"
#include "utility_program.h"
#include "work_progress.h"

#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/sys/single_instance.h"
#include "platform/sys/termination.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <optional>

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
    bool offersSafetyCopies;   // what a restore or a replication replaced, kept in the data folder
};

const CopyTexts restoreTexts{
    "RecuperarBases",
    "Restarurar bases del último resguardo",
    "La base de datos se reemplazará por la existente en la carpeta KELNBACK de la unidad:",
    "Recuperar bases",
    "Debe ingresar una letra asignada a la unidad para la restauración de las bases!",
    "Confirma la restauración de datos desde la unidad ",
    Bring::Everything,
    true,
};

const CopyTexts replicationTexts{
    "ReplicarBases",
    "Replicación de datos desde otra PC",
    "Indique la unidad donde está la carpeta KELNBACK con el resguardo de la otra PC:",
    "Copiar bases",
    "Debe ingresar una letra asignada a la unidad para copiar las bases!",
    "Confirma realizar la copia de datos desde la unidad ",
    Bring::AllButSettings,
    false,
};

// Says why a backup was not brought back.
void sayNotCopied(const CopyReport& report, const QString& caption)
{
    qWarning().noquote() << "data not copied:" << report.problem;
    switch (report.result) {
    case CopyResult::BackupMissing:
        sys::notify(QStringLiteral("La unidad ingresada no contiene a la carpeta KELNBACK ó la carpeta no está con las "
                                   "bases completas|Verifique y vuelva a intentar!"),
                    caption);
        break;
    case CopyResult::Failed:
        sys::notify(QStringLiteral("No se pudieron copiar los datos|%1|Los datos que había quedaron como estaban")
                        .arg(report.problem),
                    caption);
        break;
    case CopyResult::BackupLost:
        // the backup may be whole: its disk is what failed
        sys::notify(QStringLiteral("No se pudieron copiar los datos|%1|Los datos que había quedaron como estaban|"
                                   "Verifique que el disco del resguardo esté conectado y vuelva a intentar!")
                        .arg(report.problem),
                    caption);
        break;
    case CopyResult::EarlierCopyFound:
        // what the earlier copy's recovery moved is said: the data are not as they were
        sys::notify(QStringLiteral("No se copiaron los datos|%1").arg(report.problem), caption);
        break;
    default:
        sys::notify(QStringLiteral("El resguardo de la carpeta KELNBACK no se puede usar|%1|Verifique y vuelva a "
                                   "intentar!").arg(report.problem),
                    caption);
    }
}

class UtilityCopyWindow : public CopyWindow {
public:
    explicit UtilityCopyWindow(const CopyTexts& texts)
        : CopyWindow(QString::fromUtf8(texts.procedure), QString::fromUtf8(texts.title)), texts_(texts)
    {
        addText(QString::fromUtf8(texts.text), true);
        location_ = addLocationField();
        if (texts.offersSafetyCopies)
            for (const SafetyCopy& kept : safetyCopies())
                location_->offer(kept.location, describe(kept));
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
    // The backup is checked whole before the question is asked, and the data folder
    // is taken only when no main program has it: one left open is never closed from
    // here, with whatever the user had typed in it, for a backup that turns out
    // unusable or at all. The main program's own restore closes it first. Held (as
    // the utility holds it from its start when no main program had it), nobody
    // writes the data while they are read: the backup's check is read side by side
    // with the question.
    void copy()
    {
        const QString folder = location_->chosenFolder(QString::fromUtf8(texts_.blank));
        if (folder.isEmpty())
            return;
        const QString backup = backupFolderIn(folder);
        // A data folder on a disk that has filled up cannot take the copy: said as
        // the main programs say it at their start, before anything is asked.
        if (sys::diskIsFull(sys::dataFolder())) {
            sys::notify(QStringLiteral("El disco de la carpeta de datos está lleno|%1|No se puede copiar nada en ella: "
                                       "libere espacio en ese disco y vuelva a intentar.")
                            .arg(QDir::toNativeSeparators(sys::dataFolder())),
                        windowTitle());
            return;
        }
        sys::SingleInstance& lock = dataLock();
        const bool heldBefore = lock.isHeld();
        if (!heldBefore) {
            // The backup is read whole: seconds on a large logbook, shown as they go.
            std::optional<WorkProgress> checking(std::in_place, QStringLiteral("Verificando el resguardo..."));
            const CopyReport check = checkBackup(backup, [&checking] { return checking->goOn(); });
            const bool stopped = checking->cancelled();
            checking.reset();
            if (stopped)
                return;   // nothing looked at yet, nothing copied
            if (!check.ok()) {
                sayNotCopied(check, windowTitle());
                return;
            }
            if (!lock.acquire(0)) {
                if (!refuseUnwritableFolder(lock, sys::dataFolder()))
                    sys::notify(QStringLiteral("El programa Dalmora sigue abierto y no libera los datos|"
                                               "Ciérrelo y vuelva a intentar: no se ha copiado nada"),
                                windowTitle());
                return;
            }
            // what a copy cut short left is put right before the question looks at the
            // data, and data of a newer version are left alone
            if (!clearDataFolder() || !recoverInterruptedCopy() || refuseNewerData())
                return;
        }
        // a folder without a backup is said at once, before anything is read
        if (!holdsBackup(backup)) {
            sayNotCopied(checkBackup(backup), windowTitle());
            return;
        }
        const CopyQuestion question =
            readCopyQuestion(QString::fromUtf8(texts_.question) + location_->letter() + QStringLiteral(" ?"), backup,
                             texts_.bring == Bring::Everything,
                             heldBefore ? std::function<CopyReport()>([backup] { return checkBackup(backup); })
                                        : std::function<CopyReport()>());
        if (question.stopped)
            return;   // the user stopped reading the data: nothing is copied
        if (!question.backupCheck.ok()) {
            sayNotCopied(question.backupCheck, windowTitle());
            return;
        }
        // Enter answers No: the whole of this PC's data goes.
        if (!sys::askDefaultingToNo(question.text, QStringLiteral("ATENCION !!!"), sys::Icon::Exclamation))
            return;

        // Past a second the copy shows what it copies, and may be stopped until the
        // files change places: the data folder then stays as it was.
        setEnabled(false);
        std::optional<WorkProgress> progress(std::in_place, QStringLiteral("Preparando la copia de los datos..."));
        // this PC's data were checked whole for the question, the folder held since
        const CopyReport report = bringBackup(backup, texts_.bring, followedIn(*progress), question.thisPcsDataPass);
        progress.reset();
        setEnabled(true);
        if (report.result == CopyResult::Stopped)
            return;
        if (!report.ok()) {
            sayNotCopied(report, windowTitle());
            return;
        }
        QStringList done{QStringLiteral("Datos copiados satisfactoriamente")};
        if (report.kept.isValid())
            done << whereTheReplacedDataWent(report.kept);
        if (report.upgradedFrom)
            done << upgradeNotice(*report.upgradedFrom);
        if (const QString missing = missingFilesText(report, true); !missing.isEmpty())
            done << missing;
        sys::notify(done.join(QLatin1Char('|')), windowTitle(), sys::Icon::Information);
        // Read, unless the program was asked to end meanwhile (the session closing)
        // and the message went unanswered: then the next start tells of the copy.
        if (!sys::leaving()) {
            copyToldOf();
            if (report.upgradedFrom)
                upgradeToldOf();
        }
        // The main program takes the lock as it starts: let it go first.
        lock.release();
        // Started once the user has read the message, not when nobody answered it.
        if (sys::leaving())
            return;
        if (!startSibling(QStringLiteral("kelnmain")))
            sys::notify(QStringLiteral("No se pudo iniciar el programa %1").arg(siblingProgram(QStringLiteral("kelnmain"))),
                        windowTitle());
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
