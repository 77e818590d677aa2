#include "frame_startup.h"

#include "program.h"
#include "window_libraries.h"

#include "data/dictionary.h"
#include "data/unit_defaults.h"
#include "plan/keln6.h"
#include "platform/db/calendar.h"
#include "platform/db/clipped.h"
#include "platform/db/store.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/message_port.h"

#include <QDebug>

namespace shell {
namespace {

const QString noVersion = QStringLiteral("otro valor");

// What the start does when the settings file names another version of the program
// than this one, or none (data brought from another PC or from a backup without
// it), or when the data have just been upgraded from an earlier version as they
// opened: it says so, once, and notes this version there.
QString updateNotice(const QString& stored, const QString& version, std::optional<int> upgradedFrom)
{
    const QString used = upgradedFrom ? upgradeNotice(*upgradedFrom)
        : stored == noVersion
        ? QStringLiteral("Estos datos no tienen anotada la versión del programa con que se usaron (vienen de otra PC "
                         "o de un resguardo sin su archivo Kelnmain.ini).")
        : QStringLiteral("Estos datos se usaron con la versión %1 del programa.").arg(db::clipped(stored.left(20)));
    return QStringLiteral("Proceso de actualizacion|") + used
        + QStringLiteral("|Se anota en Kelnmain.ini que ahora los usa la versión %1.").arg(version);
}

// Data of an earlier version that can only be read: read as upgraded, said at
// every start, since nothing of them changes (nor the note of the version).
void sayReadOnlyEarlier(const QString& version)
{
    sys::notify(QStringLiteral("Proceso de actualizacion|")
                    + readOnlyEarlierNotice(db::Store::instance().readAsUpgradedFrom()),
                QStringLiteral("Dalmora %1").arg(version), sys::Icon::Information);
}

// Once said, the upgrade is no longer kept to be said, and the version is noted.
void noteVersion(const QString& version, bool upgradeSaid)
{
    if (upgradeSaid && !db::Store::instance().upgradeToldOf())
        qWarning().noquote() << "the upgrade's notice could not be noted as told:" << db::Store::instance().lastError();
    versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), version);
}

// Reads the settings record, creating it on the first start. False after the
// message that stops the program.
bool readSettingsRecord()
{
    const QString version = QString::fromLatin1(kVersion);
    Access::INICIAL.SetRecordOrder();
    const bool read = Access::INICIAL.Next() == sys::Benign;   // the data are open (and upgraded) now
    db::Store& store = db::Store::instance();
    // an upgrade whose program ended before it was said is said now
    const std::optional<int> upgradedFrom = store.pendingUpgrade();
    if (read) {
        if (store.readAsUpgradedFrom() != 0) {
            sayReadOnlyEarlier(version);
            return true;
        }
        const QString stored = versionIni().fetch(QStringLiteral("Sistema"), QStringLiteral("Version"), noVersion);
        if (db::clipped(stored.left(20)) != version || upgradedFrom) {
            sys::notify(updateNotice(stored, version, upgradedFrom), QStringLiteral("Dalmora %1").arg(version),
                        sys::Icon::Information);
            noteVersion(version, upgradedFrom.has_value());
        }
        return true;
    }
    if (!Access::INICIAL.GetEOF()) {
        sys::notify(QStringLiteral("Error inesperado de inicialización|Consulte con el Proveedor"), QStringLiteral("Error"));
        return false;
    }
    // The first start: the default units and the start-up scan on.
    INICIAL.clear();
    data::putUnitDefaults();
    INI::VERTARPRG = "S";
    // a refusal has been shown: the next start is a first start again
    (void)Access::INICIAL.Insert();
    // (an earlier version's data with no settings: their upgrade is said all the same)
    if (upgradedFrom)
        sys::notify(updateNotice(noVersion, version, upgradedFrom), QStringLiteral("Dalmora %1").arg(version),
                    sys::Icon::Information);
    noteVersion(version, upgradedFrom.has_value());
    return true;
}

} // namespace

QString boatText()
{
    return QStringLiteral("   ") + BAR::NOMBRE.get() + QStringLiteral("    ") + BAR::MARCA.get() + QLatin1Char(' ')
        + BAR::MODELO.get() + QStringLiteral(" -- ") + BAR::REGISTRO.get() + QLatin1Char(' ') + BAR::NROREGISTRO.get();
}

std::optional<QString> boatTextOf(qint32 boatId, BoatRead* read)
{
    if (boatId == 0)
        return QString();
    const db::KeptFile kept(Access::BARCOS);
    BAR::CODIDENT = boatId;
    switch (Access::BARCOS.TryFind(BAR::PORCODINTERNO)) {
    case db::Found::Yes: break;
    case db::Found::No: return QString();
    case db::Found::Unreadable: return std::nullopt;
    }
    if (read)
        *read = {BAR::FOTO.get(), BAR::NOMBRE.get(), BAR::PROPIETARIO.get()};
    return boatText();
}

QString unreadBoatText()
{
    return QStringLiteral("   ") + GLO::NOMBRE.get();
}

StartupState loadSettings()
{
    StartupState state;
    GLO::TEMPORAL = "temporal.tps";
    GLO::APPNAME = "Dalmora";
    if (!readSettingsRecord())
        return state;
    state.ok = true;

    GLO::NROINTERNO = INI::NROINTERNO.get();
    GLO::NOMBRE = INI::NOMBRE;
    GLO::PROPIETARIO = INI::PROPIETARIO;
    // Blank labels take their defaults for the run; the record keeps them blank.
    data::putUnitDefaults();
    GLO::UNIDLONG = INI::UNIDLONG;
    GLO::UNIPROFUND = INI::UNIPROFUND;
    GLO::UNIDISTAN = INI::UNIDISTAN;
    GLO::UNIVELOC = INI::UNIVELOC;
    GLO::UNITEMP = INI::UNITEMP;
    GLO::UNIPRE = INI::UNIPRE;
    GLO::UNIVOL = INI::UNIVOL;
    if (!INI::PROGVIDEO.isEmpty())
        GLO::VIDEO = INI::PROGVIDEO;
    if (!INI::PROGTEXTOS.isEmpty())
        GLO::TEXTOS = INI::PROGTEXTOS;

    if (GLO::NROINTERNO.get() != 0) {
        BoatRead read;
        const std::optional<QString> text = boatTextOf(qint32(GLO::NROINTERNO.get()), &read);
        state.picture = read.picture;
        // A default boat that could not be read (the read has said why) is still
        // the default boat: it is neither forgotten nor replaced by the boat list.
        state.boatText = text.value_or(unreadBoatText());
        state.boatCurrent = !text || !text->isEmpty();
        if (!state.boatCurrent) {
            // The default boat is gone (data brought from elsewhere): no boat is
            // current, and the boat list lets the user choose one.
            GLO::NROINTERNO = 0;
            GLO::NOMBRE.clear();
            GLO::PROPIETARIO.clear();
        } else {
            GLO::APPNAME = state.boatText;
            // The boat as it is named now, also when it was renamed after the
            // settings last named it.
            if (text) {
                GLO::NOMBRE = read.name;
                GLO::PROPIETARIO = read.owner;
            }
        }
    }

    state.scanOverdue = INI::VERTARPRG == "S" && GLO::NROINTERNO.get() > 0;
    return state;
}

bool markOverdueAtStart(const StartupState& state)
{
    if (!state.scanOverdue)
        return false;
    auto* markOverdue = windowLibraryEntry<KELN6::MarkOverdueTasksEntry>("keln6", KELN6::kMarkOverdueTasksEntry);
    return markOverdue && markOverdue(qint32(GLO::NROINTERNO.get()), db::today());
}

} // namespace shell
