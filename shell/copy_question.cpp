#include "copy_question.h"

#include "data_summary.h"
#include "logbook_files.h"
#include "work_progress.h"

#include "platform/db/store.h"
#include "platform/sys/data_folder.h"

#include <QDir>

#include <chrono>
#include <future>
#include <utility>

namespace shell {
namespace {

template <typename T>
bool isReady(const std::future<T>& part)
{
    return part.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The question put together from what was read.
QString questionText(const QString& question, const DataSummary& here, const DataSummary& there, const QString& lacking,
                     bool broughtBack, const QString& damage)
{
    const QString kept = broughtBack
        ? QStringLiteral("Antes se guardará una copia de los datos de esta PC en su carpeta de datos, que %1 puede traer "
                         "de vuelta.|")
              .arg(QString::fromUtf8(kRestoreEntry))
        : QStringLiteral("La base de datos de esta PC %1.|Se guardará una copia de los datos tal como están en su "
                         "carpeta de datos, pero el programa no podrá traerlos de vuelta.|")
              .arg(damage);
    const QStringList coming = there.parts();
    return QStringLiteral("Se reemplazarán todos los datos de esta PC: %1.|").arg(here.parts().join(QStringLiteral("; ")))
        + (lacking.isEmpty() ? QString() : lacking + QLatin1Char('|'))
        + QStringLiteral("Quedarán en su lugar los del resguardo: %1.|")
              .arg(coming.isEmpty() ? QStringLiteral("ningún registro") : coming.join(QStringLiteral("; ")))
        + kept + question;
}

} // namespace

CopyQuestion readCopyQuestion(const QString& question, const QString& backupFolder, bool settingsReplaced,
                              const std::function<CopyReport()>& checkTheBackup,
                              const std::function<void()>& othersRead)
{
    CopyQuestion out;
    out.backupCheck.result = CopyResult::Done;
    const QString comparing = QStringLiteral("Comparando los datos de esta PC con los del resguardo...");
    WorkProgress progress(checkTheBackup ? QStringLiteral("Verificando el resguardo...") : comparing);
    const QString database = QString::fromLatin1(db::Store::kDatabaseFile);
    const QString hereDatabase = sys::dataPath(database);

    // The parts that need nothing of the others start first, each on a thread of its
    // own; the account, the longest after the checks, runs here and keeps the window
    // answering. Data that fail the checks of a restore are kept as they are, but no
    // restore of the program takes them back: the user knows before saying yes.
    std::future<CopyReport> backupChecked;
    if (checkTheBackup)
        backupChecked = std::async(std::launch::async, checkTheBackup);
    std::future<std::pair<bool, QString>> hereChecked = std::async(std::launch::async, [] {
        QString damage;
        const bool broughtBack = thisPcsDataCanBeBroughtBack(&damage);
        return std::make_pair(broughtBack, damage);
    });
    std::future<DataSummary> hereCounted =
        std::async(std::launch::async, [hereDatabase] { return summarizeDatabase(hereDatabase); });
    // the backup is read from a copy of its files: reading never writes where it lies
    const BackupAsRead backup(QDir(backupFolder).filePath(database));
    std::future<DataSummary> thereCounted = std::async(std::launch::async, [&backup] {
        return backup.path().isEmpty()
            ? unreadSummary(backup.problem())
            : summarizeDatabase(backup.path());
    });
    // the files of this PC the backup holds otherwise at their paths
    std::future<QStringList> filesReplaced = std::async(std::launch::async, [&backup, backupFolder] {
        return backup.path().isEmpty() ? QStringList() : filesTheCopyReplaces(backupFolder, backup.path());
    });
    // A backup its check finds unusable is told at once: the reading stops there. Its
    // finding is had only from the check itself, waited for to its end when asked
    // for the question: a check that outlasts the rest still decides.
    std::optional<CopyReport> checked;
    const auto backupUnusable = [&](bool waiting) {
        if (backupChecked.valid() && !checked && (waiting || isReady(backupChecked)))
            checked = backupChecked.get();
        return checked && !checked->ok();
    };
    const auto answer = [&] {
        if (backupUnusable(false))
            return false;
        return checked ? progress.goOn(comparing, -1) : progress.goOn();
    };

    // What would be lost with no copy elsewhere: what this PC holds that the backup lacks.
    std::optional<QString> lacking =
        backup.path().isEmpty()
        ? accountNotFound(backup.problem())
        : whatTheCopyLacks(hereDatabase, backup.path(), CopyAccounting{settingsReplaced, answer});
    // The parts on their threads read the backup's copy and the data folder: each is
    // waited for to its end, the window answering meanwhile.
    const auto waitFor = [&](auto& part) {
        while (part.valid() && part.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            if (!progress.cancelled())
                (void)answer();
    };
    waitFor(hereChecked);
    waitFor(hereCounted);
    waitFor(thereCounted);
    waitFor(filesReplaced);
    if (othersRead)
        othersRead();
    waitFor(backupChecked);
    const auto [broughtBack, damage] = hereChecked.get();
    const DataSummary here = hereCounted.get();
    const DataSummary there = thereCounted.get();
    const QStringList files = filesReplaced.get();
    if (progress.cancelled()) {
        out.stopped = true;
        return out;
    }
    if (backupUnusable(true)) {
        out.backupCheck = *checked;
        return out;
    }
    if (!lacking) {
        out.stopped = true;
        return out;
    }
    if (!files.isEmpty())
        *lacking += (lacking->isEmpty() ? QString() : QStringLiteral("|"))
            + aboutFiles(files, QStringLiteral("Se reemplazará un archivo de esta PC por otro distinto del resguardo: %1."),
                         QStringLiteral("Se reemplazarán %1 archivos de esta PC por otros distintos del resguardo: %2."));
    out.thisPcsDataPass = broughtBack;
    out.text = here.isEmpty() ? question : questionText(question, here, there, *lacking, broughtBack, damage);
    return out;
}

} // namespace shell
