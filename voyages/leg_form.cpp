// A leg completed or corrected after the fact: where and when the boat left and
// arrived, the conditions at both ends, the counter, hour meter and fuel at both
// ends, the crew changes made at its departure and the data of its official crew
// list. Its arithmetic is the leg arithmetic's; what OK writes is saveLeg's.
#include "arrival_order.h"
#include "leg_arithmetic.h"
#include "leg_crew_changes.h"
#include "leg_form_parts.h"
#include "leg_save.h"
#include "voyage_panel.h"
#include "voyage_records.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "platform/db/hours_minutes.h"
#include "platform/db/version_read.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <initializer_list>

namespace {

constexpr int kArrivalTab = 1;

class LegForm : public ui::FormWindow {
public:
    LegForm() : FormWindow(QStringLiteral("UpdateViajesTraNuevo"), VIAJESTRA)
    {
        setServes(true, true, false);
        setEnterMovesFocus(true);
        addNote(QStringLiteral("Datos de la singladura:"), [this] { return heading(); });
        buildDepartureTab();
        buildArrivalTab();
        addTab(QStringLiteral("Cambios en la tripulación"));
        changes_ = new voyages::LegCrewChanges(*this);
        buildCrewListTab();
        // every tab caption shows: the tabs are not scrolled
        tabWidget()->setUsesScrollButtons(false);
        setRules();
        connect(tabWidget(), &QTabWidget::currentChanged, this, [this](int tab) {
            // without an arrival the arrival shows the departure's conditions
            if (tab == kArrivalTab && VIA::FECHALLEGADA.get() <= 0 && !isView()) {
                storeControls();
                arrival_.takeFrom(departure_);
                loadControls();
            }
        });
    }

protected:
    void primeFields() override
    {
        readBoat();
        VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE;
        departure_.clear();
        departure_.quadrant = "S";
        VIA::LTSCOMBFIN = 0;
        VIA::COMBCONSUMO = 0;
        VIA::LTSCOMBAG = 0;
        VIA::KMINICIAL = BAR::KMACTUALES.get();
        VIA::HRSINICIAL = BAR::HSACTUAL.get();
        VIA::LTSCOMBINI = BAR::LTSCOMBACT.get();
    }

    void aboutToShow() override
    {
        keepBoat_ = "";
        voyage_ = VIAJESCAB.save();
        voyageStart_ = {qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())};
        voyageBoat_ = qint32(VCB::CODIDENT.get());
        if (isInsert()) {
            firstLeg_ = false;
            rememberArrival();
            showDeparture();
        } else {
            readLeg();
        }
        for (ui::FieldControl* c : departureControls_)
            c->readOnly = firstLeg_;
        showReadings();   // before the window takes its size
        FormWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Travesía: ") + VCB::DESCRIPCION.get().trimmed());
        departurePlace_->button->setEnabled(!isView() && !firstLeg_);
        notes_->setVisible(isChange());
        changes_->showLeg(isInsert() ? voyages::keyOfLeg() : asRead_);
        changes_->setReadOnly(isView());
        tabWidget()->setCurrentIndex(0);
    }

    bool validateForm() override;
    bool write() override;

    // Another station changed the leg or the boat meanwhile: the leg, the
    // conditions of its entries, its crew-list row and the boat as stored now.
    void readRecordsAgain() override
    {
        FormWindow::readRecordsAgain();
        if (isInsert()) {
            readBoat();
            return;
        }
        departure_.clear();
        arrival_.clear();
        distance_.clear();
        duration_.clear();
        engineTime_.clear();
        readLeg();
        changes_->showLeg(asRead_);
        showReadings();
    }

private:
    void buildDepartureTab();
    void buildArrivalTab();
    void buildReadingsGroup(QHBoxLayout* columns);
    void buildCrewListTab();
    void setRules();
    void load();

    // The leg in the buffer as stored: what the form shows of it and what stands
    // against it, and where it stood.
    void readLeg()
    {
        asRead_ = voyages::keyOfLeg();
        load();
        rememberArrival();
        showDeparture();
    }

    // When the leg left: its real departure once the live logbook stamped one (the
    // boat left at 08:03:14 the leg opened at 08:00), as every printout and window
    // gives it, and its duration from there.
    void showDeparture()
    {
        realAsRead_ = {qint32(VIA::FECREAPAR.get()), qint32(VIA::HORREAPAR.get())};
        departureShown_ = voyages::legDeparture();
        departureDate_ = departureShown_.date;
        departureTime_ = departureShown_.time;
        if (VIA::FECHALLEGADA.get() > 0)
            recomputeDuration();
    }

    voyages::Moment departure() const { return {qint32(departureDate_.get()), qint32(departureTime_.get())}; }

    // A departure typed in the form is when the leg left: the leg moves there, and
    // a real departure recorded becomes that moment. One left as shown leaves both
    // as read (an OK refused before may have put another there).
    bool departureTyped() const { return isInsert() || departure() != departureShown_; }
    voyages::Moment departureKey() const
    {
        return departureTyped() ? departure() : voyages::Moment{asRead_.date, asRead_.time};
    }

    void putDepartureTyped()
    {
        const bool typed = departureTyped();
        const voyages::Moment key = departureKey();
        VIA::FECHAPARTIDA = key.date;
        VIA::HORAPARTIDA = key.time;
        if (realAsRead_.date > 0) {
            const voyages::Moment real = typed ? departure() : realAsRead_;
            VIA::FECREAPAR = real.date;
            VIA::HORREAPAR = real.time;
        }
    }

    void rememberArrival()
    {
        arrivalAtOpen_ = {qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())};
        destinationAtOpen_ = qint32(VIA::CODLUGDESTINO.get());
    }

    // a place chosen names the crew list's place too (a typed one stays as typed)
    ui::Lookup placeLookup(db::Field& code, bool departure)
    {
        return voyages::placeLookup(code, [this, departure] {
            (departure ? crewList_.from : crewList_.to) = LUG::NOMBRE.get();
        });
    }

    QString heading() const
    {
        return voyages::placeName(VIA::CODLUGPARTIDA.get()).trimmed() + QStringLiteral(" - ") +
               voyages::placeName(VIA::CODLUGDESTINO.get()).trimmed();
    }

    // The boat of the leg's voyage, whichever boat is current: its readings are
    // those a new leg starts from and those the leg leaves in it.
    bool readBoat()
    {
        BARCOS.clear();
        BAR::CODIDENT = voyageBoat_ ? voyageBoat_ : qint32(VCB::CODIDENT.get());
        const bool found = Access::BARCOS.TryFetch(BAR::PORCODINTERNO, boatRead_) == sys::Benign;
        boat_ = BARCOS.save();
        return found;
    }

    // The distance, hours and fuel of the leg mean something once it has arrived.
    void showReadings()
    {
        const bool shown = VIA::FECHALLEGADA.get() > 0;
        // the group's own state: while another tab is current the group is not
        // visible to the window whatever it is set to
        if (readings_->isHidden() != shown)
            return;
        readings_->setVisible(shown);
        // an arrival typed in: the window grows to show the readings whole, once
        // the layouts of the tab have learnt of the group
        if (shown && isVisible()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            resize(size().expandedTo(sizeHint()));
        }
    }

    void showPlace(const db::Field& code)
    {
        if (code.isEmpty())
            return;
        storeControls();
        // whatever the window reads, the form's leg stays as typed and where it is read
        const db::KeptFile leg(Access::VIAJESTRA);
        LUG::CODINTLUG.setText(code.text());
        if (Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign)
            ui::callProcedure(QStringLiteral("VerDetalleLugar"));
    }

    void showArrivalNotes()
    {
        storeControls();
        const db::KeptFile leg(Access::VIAJESTRA);
        const db::KeptFile kept(Access::VIAJESDET);
        if (voyages::readArrivalEntry(qint32(VIA::CODIDENTVIAJE.get()), qint32(VIA::FECHALLEGADA.get()),
                                      qint32(VIA::HORALLEGADA.get()), qint32(VIA::CODLUGDESTINO.get())))
            ui::callProcedure(QStringLiteral("VerNotasViaje"));
    }

    // Refused: the user is told why and goes back to a control, and what else the
    // rule does stops.
    bool refuse(const db::Field& field, const QString& why)
    {
        sys::notify(why);
        focusControl(*control(field));
        return false;
    }

    // An arrival before the departure is refused however it comes about (the
    // departure moved, the arrival typed, OK), always with the same message, the
    // focus on the day or the time to mend.
    bool arrivalInOrder(const db::Field& day, const db::Field& time)
    {
        const voyages::MomentOrder order =
            voyages::arrivalOrder(departure(), {qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())});
        if (order == voyages::MomentOrder::NotBefore)
            return true;
        return refuse(order == voyages::MomentOrder::DayBefore ? day : time, voyages::arrivalBeforeDepartureMessage());
    }

    voyages::Fuel fuel() const
    {
        return {VIA::LTSCOMBINI.get(), VIA::LTSCOMBFIN.get(), VIA::LTSCOMBAG.get()};
    }

    // Whether one of the leg's fields a figure is worked out from differs from the
    // leg as shown: the figure is worked out again only then.
    bool changedHere(std::initializer_list<db::Field*> from) const
    {
        const db::Record now = VIAJESTRA.save();
        const db::Record& shown = recordAsRead();
        for (db::Field* f : from) {
            const qsizetype at = VIAJESTRA.fields().indexOf(f);
            if (at < 0 || at >= shown.size() || !(shown[at] == now[at]))
                return true;
        }
        return false;
    }

    // A leg that has not arrived has used nothing yet: its tanks are read at arrival.
    void recomputeUsed()
    {
        VIA::COMBCONSUMO = VIA::FECHALLEGADA.get() > 0 ? voyages::fuelUsed(fuel()) : db::Dec(0);
    }

    void recomputeDuration()
    {
        if (const auto d = voyages::HorasDeSingladura(departure().date, departure().time,
                                                      qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())))
            duration_ = *d;
    }

    // A moved departure of an arrived leg: the hour meter at arrival is preset as
    // if the engine had run the whole leg.
    void presetFromDuration()
    {
        if (!voyages::legHasArrived())
            return;
        recomputeDuration();
        VIA::TOTALHRS = voyages::readingAfter(VIA::HRSINICIAL.get(), duration_.get());
        engineTime_ = voyages::engineTimeUsed(VIA::HRSINICIAL.get(), VIA::TOTALHRS.get());
    }

    // The distance run and the engine time, from the readings at departure and at
    // arrival as the leg keeps them (a reading not taken yet gives no figure).
    void figuresFromReadings()
    {
        if (VIA::TOTALHRS.get() > 0)
            engineTime_ = voyages::engineTimeUsed(VIA::HRSINICIAL.get(), VIA::TOTALHRS.get());
        if (VIA::KMSUSO.get() > 0)
            distance_ = voyages::distanceRun(VIA::KMINICIAL.get(), VIA::KMSUSO.get());
    }

    bool arrivalAccepted()
    {
        showReadings();
        recomputeDuration();
        return true;
    }

    voyages::EntryConditions departure_;
    voyages::EntryConditions arrival_;
    voyages::CrewListValues crewList_;
    db::Decimal distance_{5, 2};       // LOC:KMS, the distance run
    db::Decimal duration_{6, 2};       // LOC:TOTALHRS, the leg's duration (h.mm)
    db::Decimal engineTime_{6, 2};     // LOC:TOTALHRSMOT, the engine time used (h.mm)
    const db::HoursAndMinutes durationInHours_{duration_};
    const db::HoursAndMinutes engineTimeInHours_{engineTime_};
    db::Date departureDate_;           // when the leg left (showDeparture)
    db::Time departureTime_;
    voyages::Moment departureShown_;   // that moment as the form showed it
    voyages::Moment realAsRead_;       // the real departure stored (date 0: none)
    db::String keepBoat_{1};           // LOC:ACTUBARCO: 'X' leaves the readings in the boat
    QList<ui::FieldControl*> departureControls_;
    ui::Lookup* departurePlace_ = nullptr;
    QPushButton* notes_ = nullptr;
    QGroupBox* readings_ = nullptr;
    voyages::LegCrewChanges* changes_ = nullptr;
    db::Record voyage_;
    voyages::Moment voyageStart_;
    qint32 voyageBoat_ = 0;
    db::Record boat_;
    db::VersionRead boatRead_;   // the boat whose readings the form shows
    bool firstLeg_ = false;
    voyages::LegKey asRead_;
    voyages::Moment arrivalAtOpen_;
    qint32 destinationAtOpen_ = 0;
    // the records besides the leg as they were read: the save writes only over these
    db::VersionRead departureRead_;
    db::VersionRead arrivalRead_;
    db::VersionRead crewListRead_;
    // and what the form showed of them then
    voyages::EntryConditions departureAsRead_;
    voyages::EntryConditions arrivalAsRead_;
    voyages::CrewListValues crewListAsRead_;
};

void LegForm::buildDepartureTab()
{
    addTab(QStringLiteral("Datos al momento de embarque"));
    departureControls_ << &addEntry(departureDate_, QStringLiteral("Fecha de embarque:"), QStringLiteral("@d06b"));
    departureControls_ << &addEntry(departureTime_, QStringLiteral("Hora:"), QStringLiteral("@T01b"));
    departureControls_ << &addEntry(VIA::NROROL, QStringLiteral("Número de rol (si corresponde):"),
                                    QStringLiteral("@n_8b"));
    departurePlace_ = &addLookupRow(QStringLiteral("Lugar:"), QStringLiteral("Abre la ventana de lugares"),
                                    placeLookup(VIA::CODLUGPARTIDA, true));
    addButtonRow(QStringLiteral("Ver detalles del lugar"), [this] { showPlace(VIA::CODLUGPARTIDA); });
    departureControls_ << voyages::addConditions(*this, departure_);
    voyages::addDepartureReadings(*this);
}

void LegForm::buildArrivalTab()
{
    addTab(QStringLiteral("Datos al momento de arribar al destino"));
    // the readings stand beside the conditions: one above the other would not fit
    // a laptop's screen
    QFormLayout* tab = currentPage();
    auto* holder = new QWidget;
    auto* columns = new QHBoxLayout(holder);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* conditions = new QFormLayout;
    conditions->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    conditions->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    columns->addLayout(conditions);
    tab->addRow(holder);
    setCurrentPage(conditions);
    addLookupRow(QStringLiteral("Lugar:"), QStringLiteral("Abre la ventana de lugares"),
                 placeLookup(VIA::CODLUGDESTINO, false));
    addButtonRow(QStringLiteral("Ver detalles del lugar"), [this] { showPlace(VIA::CODLUGDESTINO); });
    notes_ = addButtonRow(QStringLiteral("Notas tomadas"), [this] { showArrivalNotes(); });
    addEntry(VIA::FECHALLEGADA, QStringLiteral("Fecha:"), QStringLiteral("@d06b"));
    addEntry(VIA::HORALLEGADA, QStringLiteral("Hora:"), QStringLiteral("@T01b"));
    voyages::addConditions(*this, arrival_);
    ui::FieldControl& duration = addEntry(duration_, QStringLiteral("Horas de travesía:"), QStringLiteral("@n-10.2b"));
    duration.readOnly = true;
    duration.keepsHistory = false;
    buildReadingsGroup(columns);
    setCurrentPage(tab);
}

void LegForm::buildReadingsGroup(QHBoxLayout* columns)
{
    readings_ = new QGroupBox(QStringLiteral("Distancia, hrs. de navegación y consumo de combustible"));
    auto* grid = new QFormLayout(readings_);
    grid->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    columns->addWidget(readings_, 0, Qt::AlignTop);
    setCurrentPage(grid);
    grid->addRow(QString(), new QLabel(QStringLiteral("Al embarcar / Al arribar")));
    const auto pair = [this](db::Field& atDeparture, db::Field& atArrival, const QString& prompt,
                             const QString& departurePicture, const QString& arrivalPicture, const QString& unit) {
        ui::FieldControl& copy = addEntry(atDeparture, prompt, departurePicture);
        copy.readOnly = true;
        copy.keepsHistory = false;
        putNextBeside();
        addEntry(atArrival, QString(), arrivalPicture).keepsHistory = false;
        if (!unit.isEmpty())
            addBeside(voyages::unitLabel(unit));
    };
    pair(VIA::KMINICIAL, VIA::KMSUSO, QStringLiteral("Valor del cuenta"), QStringLiteral("@n-12.2b"),
         QStringLiteral("@n13.2b"), GLO::UNIDISTAN.get());
    addEntry(distance_, QStringLiteral("Distancia recorrida total:"), QStringLiteral("@n11.2b")).keepsHistory = false;
    addBeside(voyages::unitLabel(GLO::UNIDISTAN.get()));
    pair(VIA::HRSINICIAL, VIA::TOTALHRS, QStringLiteral("Valor del cuenta hrs.:"), QStringLiteral("@n10.2b"),
         QStringLiteral("@n10.2b"), {});
    addEntry(engineTime_, QStringLiteral("Horas de uso del motor:"), QStringLiteral("@n10.2b")).keepsHistory = false;
    pair(VIA::LTSCOMBINI, VIA::LTSCOMBFIN, QStringLiteral("Combustible en tanques:"), QStringLiteral("@n9.0b"),
         QStringLiteral("@n9.0b"), GLO::UNIVOL.get());
    addEntry(VIA::LTSCOMBAG, QStringLiteral("agregados:"), QStringLiteral("@n13.1b")).keepsHistory = false;
    addBeside(voyages::unitLabel(GLO::UNIVOL.get()));
    // fuel used keeps its decimal: the fuel added may have one
    addEntry(VIA::COMBCONSUMO, QStringLiteral("Consumo:"), QStringLiteral("@n10.1b")).keepsHistory = false;
    addBeside(voyages::unitLabel(GLO::UNIVOL.get()));
    addEntry(VIA::PRECOMB, QStringLiteral("Precio x ") + GLO::UNIVOL.get().trimmed() + QStringLiteral(":"),
             QStringLiteral("@n11.3b"))
        .keepsHistory = false;
    addCheck(keepBoat_, QStringLiteral("Guardar estos valores como actuales"), QStringLiteral("X")).keepsHistory = false;
}

void LegForm::buildCrewListTab()
{
    addTab(QStringLiteral("Datos para rol oficial"));
    addEntry(crewList_.from, QStringLiteral("Lugar de embarque:"), QStringLiteral("@s50")).keepsHistory = false;
    addEntry(crewList_.to, QStringLiteral("Destino:"), QStringLiteral("@s60")).keepsHistory = false;
    addText(crewList_.outbound, QStringLiteral("Itinerario ida:"), 4).keepsHistory = false;
    addText(crewList_.inbound, QStringLiteral("Itinerario vuelta:"), 4).keepsHistory = false;
    voyages::writesCrewList(*this, crewList_);
    addText(VIA::OBSERV, QStringLiteral("Observaciones:"), 4).keepsHistory = false;
}

// The rules applied as the user leaves a changed field; the OK pass has its own.
void LegForm::setRules()
{
    const auto rule = [this](const db::Field& field, std::function<bool()> r) {
        // the first control of the field: the read-only copies on the arrival tab
        // are never typed in
        control(field)->whenLeft = std::move(r);
    };
    const auto departureMoved = [this] {
        presetFromDuration();
        return true;
    };
    rule(departureDate_, [this, departureMoved] {
        return arrivalInOrder(departureDate_, departureDate_) && departureMoved();
    });
    rule(departureTime_, [this, departureMoved] {
        return arrivalInOrder(departureTime_, departureTime_) && departureMoved();
    });
    rule(VIA::FECHALLEGADA, [this] {
        if (VIA::FECHALLEGADA.get() <= 0) {
            showReadings();
            return true;
        }
        return arrivalInOrder(VIA::FECHALLEGADA, VIA::HORALLEGADA) && arrivalAccepted();
    });
    rule(VIA::HORALLEGADA, [this] {
        return arrivalInOrder(VIA::FECHALLEGADA, VIA::HORALLEGADA) && arrivalAccepted();
    });
    // the read-only copies on the arrival tab show the departure's readings again,
    // and the figures worked out from them are the ones the leg will be saved with
    rule(VIA::KMINICIAL, [this] {
        figuresFromReadings();
        return true;
    });
    rule(VIA::HRSINICIAL, [this] {
        figuresFromReadings();
        return true;
    });
    rule(VIA::LTSCOMBINI, [this] {
        if (VIA::LTSCOMBINI.get() <= 0) {
            VIA::COMBCONSUMO = 0;
            return true;
        }
        if (!voyages::finalFuelFits(fuel()))
            return refuse(VIA::LTSCOMBINI, voyages::fuelOverMessage());
        recomputeUsed();
        return true;
    });
    rule(VIA::KMSUSO, [this] {
        if (VIA::KMSUSO.get() <= 0)
            return true;
        if (VIA::KMSUSO.get() < VIA::KMINICIAL.get())
            return refuse(VIA::KMSUSO, voyages::counterBelowMessage());
        distance_ = voyages::distanceRun(VIA::KMINICIAL.get(), VIA::KMSUSO.get());
        return true;
    });
    rule(distance_, [this] {
        VIA::KMSUSO = voyages::counterAfter(VIA::KMINICIAL.get(), distance_.get());
        return true;
    });
    rule(VIA::TOTALHRS, [this] {
        if (VIA::TOTALHRS.get() <= 0)
            return true;
        if (!voyages::isValidHours(VIA::TOTALHRS.get()))
            return refuse(VIA::TOTALHRS, voyages::minutesOverMessage());
        if (VIA::TOTALHRS.get() < VIA::HRSINICIAL.get())
            return refuse(VIA::TOTALHRS, voyages::hourMeterBelowMessage());
        engineTime_ = voyages::engineTimeUsed(VIA::HRSINICIAL.get(), VIA::TOTALHRS.get());
        return true;
    });
    rule(engineTime_, [this] {
        if (!voyages::isValidHours(engineTime_.get()))
            return refuse(engineTime_, voyages::minutesOverMessage());
        VIA::TOTALHRS = voyages::readingAfter(VIA::HRSINICIAL.get(), engineTime_.get());
        return true;
    });
    rule(VIA::LTSCOMBFIN, [this] {
        if (!voyages::finalFuelFits(fuel()))
            return refuse(VIA::LTSCOMBFIN, voyages::fuelOverMessage());
        recomputeUsed();
        return true;
    });
    rule(VIA::LTSCOMBAG, [this] {
        if (!voyages::addedFuelFits(fuel()))
            return refuse(VIA::LTSCOMBAG, voyages::fuelOverMessage());
        recomputeUsed();
        return true;
    });
    rule(VIA::COMBCONSUMO, [this] {
        if (!voyages::usedFuelFits(fuel(), VIA::COMBCONSUMO.get()))
            return refuse(VIA::COMBCONSUMO, voyages::usedOverMessage());
        VIA::LTSCOMBFIN = voyages::finalFuelAfter(fuel(), VIA::COMBCONSUMO.get());
        return true;
    });
}

// What a change shows besides the leg's own fields: its places, its figures, the
// conditions of its departure and arrival entries and its crew-list row.
void LegForm::load()
{
    readBoat();
    figuresFromReadings();
    const qint32 voyage = qint32(VIA::CODIDENTVIAJE.get());
    const db::KeptFile entries(Access::VIAJESDET);
    if (VIA::FECHALLEGADA.get() > 0) {
        const bool found = voyages::readArrivalEntry(voyage, qint32(VIA::FECHALLEGADA.get()),
                                                     qint32(VIA::HORALLEGADA.get()), qint32(VIA::CODLUGDESTINO.get()),
                                                     &arrivalRead_);
        if (found)
            arrival_.readFromEntry();
    } else {
        arrivalRead_ = {};
    }
    const bool departureFound = voyages::readDepartureEntry(asRead_, &departureRead_);
    if (departureFound)
        departure_.readFromEntry();
    firstLeg_ = voyages::isFirstLegOfVoyage();
    // A later leg still ahead starts where the boat stands now; one that has
    // departed or arrived shows the readings it keeps, whatever the boat has run
    // since (the boat's reading now was never this leg's).
    if (!firstLeg_ && !voyages::legHasDeparted()) {
        if (VIA::KMINICIAL.get().isZero())
            VIA::KMINICIAL = BAR::KMACTUALES.get();
        if (VIA::HRSINICIAL.get().isZero())
            VIA::HRSINICIAL = BAR::HSACTUAL.get();
    }
    if (VIA::FECHALLEGADA.get() <= 0)
        arrival_.takeFrom(departure_);
    const db::KeptFile crewLists(Access::VIAJESROL);
    const bool crewListFound = voyages::readCrewListRow(asRead_, &crewListRead_);
    if (crewListFound) {
        crewList_.from = VIR::LUGEMBA.get();
        crewList_.to = VIR::LUGDEST.get();
        crewList_.outbound = VIR::ITIIDA.get();
        crewList_.inbound = VIR::ITIVTA.get();
    } else {
        // written by OK only
        crewList_.from = voyages::placeName(VIA::CODLUGPARTIDA.get());
        crewList_.to = voyages::placeName(VIA::CODLUGDESTINO.get());
    }
    departureAsRead_.takeFrom(departure_);
    arrivalAsRead_.takeFrom(arrival_);
    crewListAsRead_.takeFrom(crewList_);
}

bool LegForm::validateForm()
{
    // The readings at arrival are checked only with an arrival: without one the
    // leg keeps none (a withdrawn arrival's readings go with it). They are held to
    // their rules where the user typed them here, or the arrival that calls for
    // them: readings kept as read never refuse an OK that changed something else
    // (a temperature typed on a leg of an earlier season).
    const bool arrived = VIA::FECHALLEGADA.get() > 0;
    const bool readingsTyped =
        isInsert() || changedHere({&VIA::FECHALLEGADA, &VIA::HORALLEGADA, &VIA::KMINICIAL, &VIA::KMSUSO,
                                   &VIA::HRSINICIAL, &VIA::TOTALHRS, &VIA::LTSCOMBINI, &VIA::LTSCOMBFIN,
                                   &VIA::LTSCOMBAG, &VIA::COMBCONSUMO});
    if (arrived && readingsTyped) {
        if (VIA::HORALLEGADA.isEmpty())
            return refuse(VIA::HORALLEGADA, voyages::missingAtArrivalMessage(QStringLiteral("la hora de arribo")));
        if (VIA::TOTALHRS.isEmpty())
            return refuse(VIA::TOTALHRS,
                          voyages::missingAtArrivalMessage(QStringLiteral("el valor del cuenta hrs. al arribar")));
        if (VIA::KMSUSO.isEmpty())
            return refuse(VIA::KMSUSO, voyages::missingAtArrivalMessage(QStringLiteral("el valor del cuenta al arribar")));
        if (!voyages::isValidHours(VIA::TOTALHRS.get()))
            return refuse(VIA::TOTALHRS, voyages::minutesOverMessage());
        if (!voyages::isValidHours(engineTime_.get()))
            return refuse(engineTime_, voyages::minutesOverMessage());
        if (!voyages::addedFuelFits(fuel()))
            return refuse(VIA::LTSCOMBAG, voyages::fuelOverMessage());
    }
    // Only set, never a reason to refuse: a leg under sail, or of a boat whose fuel
    // is not kept, uses none. Worked out (VIAJESTRA:COMBCONSUMO) from the tanks, the
    // fuel added and the arrival when one of them changed here: a figure stored
    // otherwise, as the form showed it, stays.
    if (isInsert() || changedHere({&VIA::LTSCOMBINI, &VIA::LTSCOMBFIN, &VIA::LTSCOMBAG, &VIA::FECHALLEGADA}))
        recomputeUsed();
    if (!arrivalInOrder(VIA::FECHALLEGADA, VIA::HORALLEGADA))
        return false;
    if (arrived && readingsTyped) {
        if (VIA::KMINICIAL.get() > VIA::KMSUSO.get())
            return refuse(VIA::KMSUSO, voyages::counterBelowMessage());
        if (VIA::HRSINICIAL.get() > VIA::TOTALHRS.get())
            return refuse(VIA::TOTALHRS, voyages::hourMeterBelowMessage());
    }
    if (arrivalAtOpen_.date > 0 && !arrived)
        return refuse(VIA::FECHALLEGADA, voyages::arrivalKeptMessage(QStringLiteral("fecha")));
    if (arrivalAtOpen_.time > 0 && VIA::HORALLEGADA.get() <= 0)
        return refuse(VIA::HORALLEGADA, voyages::arrivalKeptMessage(QStringLiteral("hora")));
    // where the leg will depart from in the table: the moment typed, else where it stands
    const voyages::Moment key = departureKey();
    if (key.date < voyageStart_.date)
        return refuse(departureDate_, voyages::departureBeforeVoyageMessage(voyageStart_));
    if (key.date == voyageStart_.date && key.time < voyageStart_.time)
        return refuse(departureTime_, voyages::departureBeforeVoyageMessage(voyageStart_));
    return true;
}

bool LegForm::write()
{
    // the windows called meanwhile may have read other voyages and boats
    const db::Record typed = VIAJESTRA.save();
    VIAJESCAB.restore(voyage_);
    BARCOS.restore(boat_);
    voyages::LegSave s;
    s.isNew = isInsert();
    s.asRead = asRead_;
    s.legRead = versionAsRead();   // the leg as read: its OK writes over that version
    s.boatRead = boatRead_;
    s.arrivalAtOpen = arrivalAtOpen_;
    s.destinationAtOpen = destinationAtOpen_;
    s.departure = &departure_;
    s.arrival = &arrival_;
    s.distance = distance_.get();
    // the arrival entry's distance run (VIAJESDET:DISTORIG), from the counters
    s.distanceChanged = isInsert() || changedHere({&VIA::KMINICIAL, &VIA::KMSUSO});
    s.crewList = &crewList_;
    s.departureRead = departureRead_;
    s.arrivalRead = arrivalRead_;
    s.crewListRead = crewListRead_;
    s.departureAsRead = &departureAsRead_;
    s.arrivalAsRead = &arrivalAsRead_;
    s.crewListAsRead = &crewListAsRead_;
    s.boat = voyageBoat_;
    s.carryToBoat = keepBoat_ == "X";
    VIAJESTRA.restore(typed);
    putDepartureTyped();
    return voyages::saveLeg(s);
}

// What a leg's OK keeps in step with it, and the readings it leaves in its boat
// (leg_save.h).
[[maybe_unused]] const bool legFormDerives = db::derivesIn({"UpdateViajesTraNuevo"}, voyages::legSaveDerivations()) &&
                                             db::derivesIn({"UpdateViajesTraNuevo"}, voyages::legReadingsToBoat());

} // namespace

void UpdateViajesTraNuevo() { ui::run<LegForm>(); }

KELN_PROCEDURE(UpdateViajesTraNuevo)
