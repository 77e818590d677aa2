// The copy windows of the two utilities: the last backup brought back (kelnrest), or
// another PC's backup brought in with this PC's settings kept (kelncopy).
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
    default:
        sys::notify(QStringLiteral("El resguardo de la carpeta KELNBACK no se puede usar|%1|Verifique y vuelva a "
                                   "intentar!").arg(report.problem),
                    caption);
    }
}

// The question before the copy: what this PC holds that goes, what comes in its
// place and where what goes is kept, before the question itself. Reading both sets
// of data shows that it is under way, and past a second what it does, and may be
// stopped: nothing then, and nothing is copied.
std::optional<QString> copyQuestion(const QString& question, const QString& backupFolder, bool settingsReplaced)
{
    WorkProgress progress(QStringLiteral("Comparando los datos de esta PC con los del resguardo..."));
    const QString database = QString::fromLatin1(db::Store::kDatabaseFile);
    const DataSummary here = summarizeDatabase(sys::dataPath(database));
    if (here.isEmpty())
        return question;
    // Data that fail the checks of a restore are kept as they are, but no restore
    // of the program takes them back: the user knows before saying yes.
    QString damage;
    const bool broughtBack = thisPcsDataCanBeBroughtBack(&damage, [&progress] { return progress.goOn(); });
    if (progress.cancelled())
        return std::nullopt;
    const QString kept = broughtBack
        ? QStringLiteral("Antes se guardará una copia de los datos de esta PC en su carpeta de datos, que %1 puede traer "
                         "de vuelta.|")
              .arg(QString::fromUtf8(kRestoreEntry))
        : QStringLiteral("La base de datos de esta PC %1.|Se guardará una copia de los datos tal como están en su "
                         "carpeta de datos, pero el programa no podrá traerlos de vuelta.|")
              .arg(damage);
    // the backup is read from a copy of its files: reading never writes where it lies
    const BackupAsRead backup(QDir(backupFolder).filePath(database));
    const DataSummary there = backup.path().isEmpty()
        ? DataSummary{{}, QStringLiteral("no se pudieron leer (%1)").arg(backup.problem())}
        : summarizeDatabase(backup.path());
    QStringList going;
    if (!here.counts.isEmpty())
        going << here.counts;
    if (!here.unreadable.isEmpty())
        going << here.unreadable;
    QStringList coming;
    if (!there.counts.isEmpty())
        coming << there.counts;
    if (!there.unreadable.isEmpty())
        coming << there.unreadable;
    // What would be lost with no copy elsewhere: what this PC holds that the backup lacks.
    std::optional<QString> account =
        backup.path().isEmpty()
        ? QStringLiteral("No se pudo averiguar qué cambios de esta PC le faltan al resguardo (%1).").arg(backup.problem())
        : whatTheCopyLacks(sys::dataPath(database), backup.path(),
                           CopyAccounting{settingsReplaced, [&progress] { return progress.goOn(); }});
    if (!account)
        return std::nullopt;
    QString lacking = *account;
    // and the files of this PC the backup holds otherwise at their paths
    if (!backup.path().isEmpty())
        if (const QStringList files = filesTheCopyReplaces(backupFolder, backup.path()); !files.isEmpty())
            lacking += (lacking.isEmpty() ? QString() : QStringLiteral("|"))
                + (files.size() == 1
                       ? QStringLiteral("Se reemplazará un archivo de esta PC por otro distinto del resguardo: %1.")
                             .arg(someFiles(files))
                       : QStringLiteral("Se reemplazarán %1 archivos de esta PC por otros distintos del resguardo: %2.")
                             .arg(files.size())
                             .arg(someFiles(files)));
    if (!lacking.isEmpty())
        lacking += QLatin1Char('|');
    return QStringLiteral("Se reemplazarán todos los datos de esta PC: %1.|").arg(going.join(QStringLiteral("; "))) + lacking
        + QStringLiteral("Quedarán en su lugar los del resguardo: %1.|")
              .arg(coming.isEmpty() ? QStringLiteral("ningún registro") : coming.join(QStringLiteral("; ")))
        + kept + question;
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
        sys::SingleInstance& lock = dataLock();
        const bool heldBefore = lock.isHeld();
        if (!lock.acquire(0)) {
            if (!refuseUnwritableFolder(lock, sys::dataFolder()))
                sys::notify(QStringLiteral("El programa Dalmora sigue abierto y no libera los datos|"
                                           "Ciérrelo y vuelva a intentar: no se ha copiado nada"),
                            windowTitle());
            return;
        }
        // what a copy cut short left is put right before the question looks at the
        // data, and data of a newer version are left alone
        if (!heldBefore && (!clearDataFolder() || !recoverInterruptedCopy() || refuseNewerData()))
            return;
        const std::optional<QString> question =
            copyQuestion(QString::fromUtf8(texts_.question) + location_->letter() + QStringLiteral(" ?"), backup,
                         texts_.bring == Bring::Everything);
        if (!question)
            return;   // the user stopped reading the data: nothing is copied
        // Enter answers No: the whole of this PC's data goes.
        if (!sys::askDefaultingToNo(*question, QStringLiteral("ATENCION !!!"), sys::Icon::Exclamation))
            return;

        // Past a second the copy shows what it copies, and may be stopped until the
        // files change places: the data folder then stays as it was.
        setEnabled(false);
        std::optional<WorkProgress> progress(std::in_place, QStringLiteral("Preparando la copia de los datos..."));
        const CopyReport report = bringBackup(backup, texts_.bring, followedIn(*progress));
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
