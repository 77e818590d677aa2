#pragma once

// Boats, places, crew and voyages under way in every state, for the tests of the
// voyage under way.
#include "voyages/tests/voyage_data.h"
#include "testsupport/version_now.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "underway/keln7.h"

#include <QLabel>
#include <QStringList>

#include <sqlite3.h>
#include <initializer_list>

namespace underwaytest {

using namespace voyagetest;

// A leg as the voyage under way keeps it: its state fields.
struct LiveLeg {
    voyages::LegKey key;
    const char* current = "A";   // VIA:MARACTU
    qint32 departed = 0;         // VIA:FECREAPAR
    const char* stopped = "";    // VIA:MARDETE
    qint32 arrived = 0;          // VIA:FECHALLEGADA
    const char* distanceUsed = "0";
};

inline bool addLiveLeg(const LiveLeg& l)
{
    VIAJESTRA.clear();
    voyages::putLegKey(l.key);
    VIA::MARACTU = l.current;
    VIA::FECREAPAR = l.departed;
    VIA::HORREAPAR = l.departed ? l.key.time + 6000 : 0;
    VIA::FECREAMOT = l.departed;
    VIA::HORREAMOT = l.departed ? l.key.time + 3000 : 0;
    VIA::MARDETE = l.stopped;
    VIA::FECHALLEGADA = l.arrived;
    VIA::HORALLEGADA = l.arrived ? hour(18) : 0;
    VIA::KMSUSO.setText(QString::fromLatin1(l.distanceUsed));
    return Access::VIAJESTRA.Insert() == sys::Benign;
}

// A person of the crew pool, with a licence.
inline qint32 addPerson(const QString& name)
{
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = name;
    TRI::HABINAU = QStringLiteral("Licencia de ") + name;
    TRI::SEXO = "M";
    return Access::TRIPULANTES.Insert() == sys::Benign ? qint32(TRI::CODIDENTTRIPU.get()) : 0;
}

// The voyage's person in charge: its crew row of level 1, position 1.
inline bool addPersonInCharge(qint32 voyage, qint32 person)
{
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::CODIDENTTRIPU = person;
    PAS::NIVEL = 1;
    PAS::CARGO = 1;
    PAS::DESCCARGO = QStringLiteral("Patrón");
    return Access::VIAJESPASA.Insert() == sys::Benign;
}

inline qint32 addPosition(const QString& name, int level)
{
    CARGOS.clear();
    CTP::DESCARGO = name;
    CTP::NIVEL = level;
    return Access::CARGOS.Insert() == sys::Benign ? qint32(CTP::CARGO.get()) : 0;
}

inline bool addDefaultMember(qint32 boat, qint32 person, qint32 position, int level)
{
    TRIPXDEF.clear();
    TPF::CODIDENT = boat;
    TPF::CODIDENTTRIPU = person;
    TPF::CARGO = position;
    TPF::NIVEL = level;
    return Access::TRIPXDEF.Insert() == sys::Benign;
}

// Sets the boat's mooring place.
inline bool moorAt(qint32 boat, qint32 place)
{
    BARCOS.clear();
    BAR::CODIDENT = boat;
    if (Access::BARCOS.Fetch(BAR::PORCODINTERNO) != sys::Benign)
        return false;
    BAR::LUGAMARRA = place;
    return Access::BARCOS.Update(test::versionNow(Access::BARCOS)) == sys::Benign;
}

// Every row of the tables named, as stored.
inline QStringList snapshotOf(std::initializer_list<const char*> tables)
{
    QStringList rows;
    for (const char* table : tables) {
        sqlite3_stmt* s = nullptr;
        const QByteArray sql = QByteArray("SELECT * FROM ") + table + " ORDER BY rowid";
        sqlite3_prepare_v2(db::Store::instance().handle(), sql.constData(), -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            QStringList cells{QString::fromLatin1(table)};
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
            rows << cells.join(QLatin1Char('|'));
        }
        sqlite3_finalize(s);
    }
    return rows;
}

// The step marks a window shows, in order ("Hecho" or "Pendiente").
inline QStringList stepMarks(QWidget& window)
{
    QStringList shown;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->text() == QLatin1String("Hecho") || l->text() == QLatin1String("Pendiente"))
            shown << l->text();
    return shown;
}

inline bool execute(const char* sql)
{
    return sqlite3_exec(db::Store::instance().handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Makes one kind of write to a table fail (INSERT, UPDATE or DELETE) until the
// object goes: the test routine for the last statement of a step failing.
class FailingWrites {
public:
    FailingWrites(const char* table, const char* what)
    {
        name_ = QStringLiteral("fail_%1_%2").arg(QString::fromLatin1(table), QString::fromLatin1(what));
        ok_ = execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(name_, QString::fromLatin1(what), QString::fromLatin1(table))
                          .toUtf8()
                          .constData());
    }
    ~FailingWrites() { execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name_).toUtf8().constData()); }
    bool installed() const { return ok_; }

private:
    QString name_;
    bool ok_ = false;
};

} // namespace underwaytest
