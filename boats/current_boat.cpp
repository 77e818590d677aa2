/*
 * Ties windows, titles and new records to the boat whose id is in GLO::NROINTERNO.
 * makeBufferBoatCurrent sets that id from the BARCOS buffer; openOnCurrentBoat then checks it
 * before a window opens, and showsCurrentBoat binds the window to it. CurrentBoatRecord
 * declarations enter one shared list as they are constructed, and reading the boat through them
 * first calls the watch, if one is set.
 */
#include "current_boat.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/window.h"

namespace boats {

bool readCurrentBoat()
{
    BAR::CODIDENT = GLO::NROINTERNO.get();
    // An empty id counts as not found without any read, so it ends in the same message as a boat
    // that is gone.
    const db::Found found =
        GLO::NROINTERNO.isEmpty() ? db::Found::No : Access::BARCOS.TryFind(BAR::PORCODINTERNO);
    if (found == db::Found::Yes)
        return true;
    if (found == db::Found::Unreadable)
        return false;   // the boat may well be there: the read has said why it is not shown
    sys::notify(QStringLiteral("No hay una embarcación elegida para trabajar.|Elíjala en la lista de embarcaciones."));
    return false;
}

bool openOnCurrentBoat()
{
    if (readCurrentBoat())
        return true;
    GLOBALREQUEST = 0;
    ui::takeMdiArea();
    GLOBALRESPONSE = sys::RequestCancelled;
    return false;
}

qint64 showsCurrentBoat(ui::Window& window)
{
    const qint64 boat = GLO::NROINTERNO.get();
    window.showRecordsOfCurrent(BARCOS, boat);
    return boat;
}

QString boatName(qint64 boat)
{
    if (boat <= 0)
        return {};
    const db::KeptFile kept(Access::BARCOS);
    BARCOS.clear();
    BAR::CODIDENT = boat;
    if (Access::BARCOS.TryFind(BAR::PORCODINTERNO) != db::Found::Yes)
        return {};
    // The name is built before `kept` is destroyed, so it is this boat's and not the restored
    // record's.
    return BAR::NOMBRE.get().trimmed();
}

QString titleNamingBoat(const QString& text, qint64 boat)
{
    return text + boatName(boat);
}

namespace {
// Created at the first call, so static declarations in other files can register whatever the order
// of initialisation.
QList<const CurrentBoatRecord*>& declared()
{
    static QList<const CurrentBoatRecord*> records;
    return records;
}

std::function<void(const CurrentBoatRecord&)>& watch()
{
    static std::function<void(const CurrentBoatRecord&)> seen;
    return seen;
}
} // namespace

CurrentBoatRecord::CurrentBoatRecord(const char* maker, db::Table& table, db::Long& boat, const char* why)
    : maker(QString::fromUtf8(maker)), table(table), boatField(boat), why(QString::fromUtf8(why))
{
    // The list holds the bare address and nothing removes it, so a declaration must live as long
    // as the list is read.
    declared().append(this);
}

void CurrentBoatRecord::putInNewRecord() const
{
    // Goes through boat() so that the watch is told here too.
    boatField = boat();
}

qint32 CurrentBoatRecord::boat() const
{
    if (watch())
        watch()(*this);
    return qint32(GLO::NROINTERNO.get());
}

void CurrentBoatRecord::setWatch(std::function<void(const CurrentBoatRecord&)> seen)
{
    watch() = std::move(seen);
}

const QList<const CurrentBoatRecord*>& CurrentBoatRecord::all()
{
    return declared();
}

void makeBufferBoatCurrent()
{
    // Taken before the globals are overwritten: the closing of windows and the message need the
    // former boat.
    const qint64 before = GLO::NROINTERNO.get();
    const QString beforeName = GLO::NOMBRE.get().trimmed();
    GLO::NROINTERNO = BAR::CODIDENT.get();
    GLO::NOMBRE = BAR::NOMBRE;
    GLO::PROPIETARIO = BAR::PROPIETARIO;
    GLO::IMAGEN = BAR::FOTO.isEmpty() ? QStringLiteral("dalmoralogo.jpg") : BAR::FOTO.get();
    // Choosing the same boat again refreshes its name, owner and picture but closes nothing.
    if (before == 0 || before == GLO::NROINTERNO.get())
        return;
    // A window of the former boat would show the new one's records under the
    // former's name, and add to them: it closes, and the user is told which.
    const QStringList closed = ui::closeWindowsOfFormerCurrent(BARCOS, before);
    if (!closed.isEmpty())
        sys::notify(QStringLiteral("Se cerraron, sin guardar nada, las ventanas de la embarcación %1, que ya no es "
                                   "la elegida para trabajar:|%2")
                        .arg(beforeName, closed.join(QLatin1Char('|'))));
}

} // namespace boats
