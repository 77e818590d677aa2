// The steps of the departure check list: the engine start with the fuel in the
// tanks, the crew-list data of the first leg, the weather at the departure, and
// the voyage's crew reached from the crew-list data. Each works on the voyage
// header in the VIAJESCAB buffer and on the module leg.
#include "departure.h"
#include "voyages/leg_rekey.h"
#include "leg_window_parts.h"
#include "keln7.h"
#include "rol_fields.h"
#include "wind_quadrant.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "voyages/crew_fields.h"
#include "voyages/voyage_panel.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace KELN7;

QLabel* unitLabel(const db::Field& unit)
{
    return new QLabel(unit.text().trimmed());
}

// Step 1: when the engine was started and the fuel in the tanks. What is typed is
// the window's own until "Listo", so "Cancelar" keeps the check list as it was.
class EngineStart : public ui::FormWindow {
public:
    EngineStart() : FormWindow(QStringLiteral("TravesiaActualPaso1"), VIAJESCAB)
    {
        setWindowTitle(QStringLiteral("Arranque del motor"));
        keepPositionIn(&KELN7::frame().ini());
        const db::Instant now = db::now();
        date_ = MOD::FECMOT.get() != 0 ? MOD::FECMOT.get() : now.date;
        time_ = MOD::HORMOT.get() != 0 ? MOD::HORMOT.get() : now.time;
        fuel_ = MOD::NAFTA.get();
        addEntry(date_, QStringLiteral("Fecha"), QStringLiteral("@d06")).keepsHistory = false;
        addEntry(time_, QStringLiteral("Horario de arranque"), QStringLiteral("@t04")).keepsHistory = false;
        addButtonRow(QStringLiteral("Resetear a la fecha y hora actual"), [this] {
            const db::Instant now = db::now();
            date_ = now.date;
            time_ = now.time;
            loadControls();
        });
        addEntry(fuel_, QStringLiteral("Existencia en tanques:"), QStringLiteral("@n9")).keepsHistory = false;
        addBeside(unitLabel(GLO::UNIVOL));
        okButton()->setText(QStringLiteral("Listo"));
    }

protected:
    bool write() override
    {
        MOD::FECMOT = date_.get();
        MOD::HORMOT = time_.get();
        MOD::NAFTA = fuel_.get();
        return true;
    }

private:
    db::Long date_{0};
    db::Time time_{0};
    db::Long fuel_{0};
};

ui::Lookup placeLookup(db::Field& code)
{
    ui::Lookup place;
    place.value = &code;
    place.table = &LUGARES;
    place.key = &LUG::PORCODIGO;
    place.keyField = &LUG::CODINTLUG;
    place.pickList = QStringLiteral("BrowseLugares");
    place.describe = [] { return LUG::NOMBRE.get().trimmed(); };
    // "Rol listo" says in its own words what is wrong with a place.
    place.acceptedOnSave = false;
    return place;
}

// Step 2: the official crew-list data of the first leg. Its place of embarkation
// is what lets the voyage depart.
class RolData : public ui::FormWindow {
public:
    RolData(const underway::PersonInCharge& who, const underway::RolRecordsRead& read)
        : FormWindow(QStringLiteral("TravesiaActualPaso2"), VIAJESTRA), read_(read)
    {
        setWindowTitle(QStringLiteral("Datos de Rol"));
        keepPositionIn(&KELN7::frame().ini());
        place_ = VIA::CODLUGPARTIDA.get();
        destination_ = VIA::CODLUGDESTINO.get();
        person_ = who.person;
        licence_ = who.licence;
        {
            const db::KeptFile boats(Access::BARCOS);
            if (underway::readBoat(qint32(VCB::CODIDENT.get())))
                boatLine_ = BAR::NOMBRE.get().trimmed() + QStringLiteral("   ") + BAR::REGISTRO.get().trimmed() +
                            QStringLiteral(" ") + BAR::NROREGISTRO.get().trimmed();
        }
        QFormLayout* outer = currentPage();
        setCurrentPage(underway::openGroup(*this, QStringLiteral("Datos de la embarcación")));
        addNote(QString(), [this] { return boatLine_; });
        setCurrentPage(outer);
        // the first leg has not departed: its moment is the one planned
        addNote(QStringLiteral("Fecha y hora del rol de salida"), [] {
            return underway::departureText({qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())}, false);
        });
        addNote(QStringLiteral("Descripción de la travesía"), [] { return VCB::DESCRIPCION.get().trimmed(); });
        addLookupRow(QStringLiteral("Lugar de Embarque:"), QStringLiteral("Abre la ventana de lugares"),
                     placeLookup(place_));
        addEntry(VIA::NROROL, QStringLiteral("Rol:"), QStringLiteral("@n8b"), QStringLiteral("Nro. de Rol de Salida"))
            .keepsHistory = false;
        ui::FieldControl& roundTrip = addCheck(
            VIA::MARVIRE, QStringLiteral("Vuelta en redondo, se vuelve al mismo lugar de embarque"), QStringLiteral("X"));
        addEntry(VCB::FECREGEST, QStringLiteral("Fecha y hora estimada de regreso"), QStringLiteral("@d06b"))
            .keepsHistory = false;
        putNextBeside();
        addEntry(VCB::HORREGEST, QString(), QStringLiteral("@T01b")).keepsHistory = false;
        underway::addItineraries(*this);
        const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
        underway::addPersonInCharge(*this, voyage, person_, licence_,
                                    [this, voyage](const underway::PersonInChargeRow& before, int ownWrites) {
                                        underway::followPersonInCharge(voyage, person_, licence_, before, ownWrites,
                                                                       &read_.person, &read_.shown);
                                    });

        destinationLookup_ = &addLookupRow(QStringLiteral("Destino:"), QStringLiteral("Abre la ventana de lugares"),
                                           placeLookup(destination_));
        // the first leg departs from the place chosen here, for the destination
        // chosen here
        writesInto(place_, {&VIA::CODLUGPARTIDA});
        writesInto(destination_, {&VIA::CODLUGDESTINO});
        addEntry(VCB::ELEMSEGU, QStringLiteral("Elementos de seguridad:"), QStringLiteral("@s30")).keepsHistory = false;
        putNextBeside();
        addEntry(VCB::VTOELESEG, QStringLiteral("Vencimiento:"), QStringLiteral("@d06")).keepsHistory = false;
        addCheck(VCB::VHF, QStringLiteral("VHF"), QStringLiteral("X"));
        putNextBeside();
        addCheck(VCB::GPS, QStringLiteral("GPS"), QStringLiteral("X"));
        putNextBeside();
        addCheck(VCB::RADAR, QStringLiteral("Radar"), QStringLiteral("X"));
        okButton()->setText(QStringLiteral("Rol listo"));

        if (auto* box = qobject_cast<QAbstractButton*>(roundTrip.widget()))
            connect(box, &QAbstractButton::toggled, this, [this](bool on) { roundTripChanged(on); });
    }

protected:
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        if (VIA::MARVIRE == "X") {
            destination_ = place_.get();
            destinationLookup_->button->setVisible(false);
            refreshWindow();
        }
    }

    bool validateForm() override
    {
        const QString refusal = underway::rolRefusal(choices());
        if (refusal.isEmpty())
            return true;
        sys::notify(refusal);
        return false;
    }

    bool write() override { return underway::writeRol(choices(), read_); }

    // Another station changed the header, the leg or its crew-list row meanwhile:
    // the window shows them as stored now, and its next OK writes over them.
    void readRecordsAgain() override
    {
        read_ = underway::readRolRecords(true);
        place_ = VIA::CODLUGPARTIDA.get();
        destination_ = VIA::CODLUGDESTINO.get();
        if (read_.person.found()) {
            person_ = PAS::CODIDENTTRIPU.get();
            licence_ = PAS::HABINAU.get();
        }
    }

private:
    underway::RolChoices choices() const
    {
        return {qint32(place_.get()),
                qint32(destination_.get()),
                qint32(person_.get()),
                licence_.get(),
                voyages::placeName(place_.get()).trimmed(),
                voyages::placeName(destination_.get()).trimmed()};
    }

    void roundTripChanged(bool on)
    {
        if (on)
            destination_ = place_.get();
        destinationLookup_->button->setVisible(!on);
        refreshWindow();
    }

    db::Long place_{0};         // LOC: the place of embarkation chosen (MOD:LUGPARTIDA once written)
    db::Long destination_{0};
    db::Long person_{0};        // LOC:CODIDTRIPU
    db::String licence_{50};    // LOC:HABNAU
    QString boatLine_;
    ui::Lookup* destinationLookup_ = nullptr;
    underway::RolRecordsRead read_;
};

// Step 3: the weather at the departure, in the logbook row of the departure.
class DepartureWeather : public ui::FormWindow {
public:
    explicit DepartureWeather(const QString& procedure) : FormWindow(procedure, VIAJESDET)
    {
        setTitles(QString(), QStringLiteral("Datos meteorológicos"));
        keepPositionIn(&KELN7::frame().ini());
        placeName_ = voyages::placeName(MOD::LUGPARTIDA.get()).trimmed();
        addNote(QStringLiteral("Descripción de la travesía"), [] { return VCB::DESCRIPCION.get().trimmed(); });
        addNote(QStringLiteral("Lugar de embarque:"), [this] { return placeName_; });
        underway::addWeatherEntries(*this, {});
        addText(VDT::NOTAS, QStringLiteral("Notas:"), 4);
        okButton()->setText(QStringLiteral("Datos meteorológicos"));
    }

protected:
    bool validateForm() override
    {
        if (underway::isWindQuadrant(VDT::CUADVTO.get()))
            return true;
        sys::notify(QString::fromUtf8(underway::kBadQuadrant));
        return false;
    }

private:
    QString placeName_;
};

// The voyage's crew at embarkation, level by level, with the crew form to change
// it. Who embarked on the way is in the crew changes of the legs: the title says
// which crew this is, wherever the window is opened from (a leg sailed, between
// legs).
class VoyageCrew : public ui::ListWindow {
public:
    VoyageCrew() : ListWindow(QStringLiteral("TravesiaActualPasa"), VIAJESPASA)
    {
        setWindowTitle(QStringLiteral("Tripulantes de la travesía al embarcar"));
        keepPositionIn(&KELN7::frame().ini());
        voyage_ = VCB::CODIDENTVIAJE.get();
        auto* heading = new QLabel(VCB::DESCRIPCION.get().trimmed(), this);
        heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
            column->insertWidget(0, heading);
        ui::BrowseList& l = list();
        l.setOrder(&PAS::PORVIAJEYCARGO);
        l.setConditions([this](db::View& v) { v.addEquals(PAS::CODIDENTVIAJE, voyage_); });
        l.addJoin(TRIPULANTES, TRI::PORCODIGO, {&PAS::CODIDENTTRIPU});
        l.setStepLocator(PAS::NIVEL);
        l.addColumn(TRI::APEYNOMBRE, QStringLiteral("Apellido y Nombre"), QStringLiteral("@s30"), 130);
        l.addColumn(PAS::DESCCARGO, QStringLiteral("Cargo"), QStringLiteral("@s20"), 90);
        l.addColumn(PAS::HABINAU, QStringLiteral("Habilitación náutica"), QStringLiteral("@s50"), 150);
        setFormButtons(QStringLiteral("UpdateViajesPasa"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Borrar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }

private:
    db::Long voyage_;
};

// The crew list's names of the places chosen here (departure.h).
[[maybe_unused]] const bool stepTwoDerives = db::derivesIn({"TravesiaActualPaso2"}, underway::crewListPlaceNames()) &&
                                             db::derivesIn({"TravesiaActualPaso2"}, voyages::legRekeyDerivations());

} // namespace

void TravesiaActualPaso1() { ui::run<EngineStart>(); }

void TravesiaActualPaso2()
{
    underway::PersonInCharge who;
    if (!underway::prepareRolData(&who)) {
        sys::clearRequests();
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    ui::run<RolData>(who, underway::readRolRecords(false));
    // Whichever button closed it, the step counts as done once the leg has a place.
    const db::KeptFile legs(Access::VIAJESTRA);
    MOD::LUGPARTIDA = underway::readLegBeingPrepared() ? VIA::CODLUGPARTIDA.get() : 0;
}

void TravesiaActualPaso3()
{
    if (!underway::openDepartureEntry()) {
        sys::clearRequests();
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    underway::runWeatherWindow(QStringLiteral("TravesiaActualPaso3"));
}

void underway::runWeatherWindow(const QString& procedure)
{
    GLOBALREQUEST = sys::ChangeRecord;
    ui::run<DepartureWeather>(procedure);
}

void TravesiaActualPasa() { ui::run<VoyageCrew>(); }

KELN_PROCEDURE(TravesiaActualPaso1)
KELN_PROCEDURE(TravesiaActualPaso2)
KELN_PROCEDURE(TravesiaActualPaso3)
KELN_PROCEDURE(TravesiaActualPasa)
