// The next leg of a voyage between legs: where it leaves from and goes to, a short
// check list (engine start, weather at the departure) and "Partir", which writes
// the leg current and departed. The same window ends the voyage instead, when no
// leg follows.
#include "departure.h"
#include "keln7.h"
#include "next_leg.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "voyages/voyage_panel.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

using namespace KELN7;

class NextLegWindow : public ui::FormWindow {
public:
    NextLegWindow() : FormWindow(QStringLiteral("VentanaNuevoTramoTravesiaActual"), VIAJESTRA)
    {
        keepPositionIn(&KELN7::frame().ini());
        setServes(true, false, false);
        addNote(QStringLiteral("Descripción de la travesía"), [] { return VCB::DESCRIPCION.get().trimmed(); });
        // a plan carried out sails its own legs, one after the other
        plannedNote_ = addNote(QStringLiteral("Singladura planificada:"), [this] { return plannedName_; });
        plannedNote_->setWordWrap(true);   // its places and its moment, whatever their length
        plannedPrompt_ = currentPage()->labelForField(plannedNote_);
        embarkation_ = placeRow(VIA::CODLUGPARTIDA, QStringLiteral("Embarque:"), &embarkationName_);
        destination_ = placeRow(VIA::CODLUGDESTINO, QStringLiteral("Destino:"), &destinationName_);
        embarkation_->whenLeft = [this] { return embarkationAccepted(); };
        destination_->whenLeft = [this] { return destinationAccepted(); };
        buildSteps();
        okButton()->hide();
        cancelButton()->setText(QStringLiteral("Cancelar"));
        finishButton_ = new QPushButton(QStringLiteral("Dar por finalizada la travesía, no hay más tramos !!"), this);
        finishButton_->setAutoDefault(false);
        connect(finishButton_, &QPushButton::clicked, this, [this] { finishVoyage(); });
        currentPage()->addRow(finishButton_);
    }

protected:
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        const db::Instant now = db::now();
        voyage_ = qint32(MOD::CODIDENTVIAJE.get());
        qint64 boat = 0;
        {
            // The voyage's own boat, which need not be the current one by now.
            const db::KeptFile headers(Access::VIAJESCAB);
            const db::KeptFile boats(Access::BARCOS);
            if (underway::readHeader(voyage_)) {
                boat = VCB::CODIDENT.get();
                if (underway::readBoat(qint32(boat)) && MOD::NAFTA.get() == 0)
                    MOD::NAFTA = BAR::LTSCOMBACT.get();
            }
        }
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Nuevo tramo de travesía del "), boat));
        // The leg is keyed by the moment the window opened.
        VIA::CODLUGPARTIDA = MOD::LUGPARTIDA.get();
        VIA::FECHAPARTIDA = now.date;
        VIA::HORAPARTIDA = now.time;
        VIA::CODIDENTVIAJE = voyage_;
        MOD::FECHA = now.date;
        MOD::HORA = now.time;
        // The plan's next leg is the leg that sails now, from and to its places.
        voyages::LegKey planned;
        qint32 plannedDestination = 0;
        if (underway::nextPlannedLeg(voyage_, &planned, &plannedDestination, &plannedRead_)) {
            planned_ = planned;
            plannedName_ = voyages::legNamed(planned, plannedDestination);
            VIA::CODLUGPARTIDA = planned.place;
            MOD::LUGPARTIDA = planned.place;
            VIA::CODLUGDESTINO = plannedDestination;
            destinationName_->setText(voyages::placeName(plannedDestination).trimmed());
        }
        // The form's fields stay at their preferred width, which for a text that
        // wraps is a narrow column of more lines than its row is laid out for: the
        // note takes the width of its text, up to sixty characters, and wraps
        // beyond them into lines its row has room for.
        const QFontMetrics metrics = plannedNote_->fontMetrics();
        plannedNote_->setMinimumWidth(std::min(metrics.horizontalAdvance(plannedName_), metrics.averageCharWidth() * 60));
        plannedNote_->setVisible(planned_.has_value());
        if (plannedPrompt_)
            plannedPrompt_->setVisible(planned_.has_value());
        embarkationName_->setText(voyages::placeName(MOD::LUGPARTIDA.get()).trimmed());
        loadControls();
        showSteps();
    }

    bool validateForm() override
    {
        const QString refusal =
            underway::nextLegRefusal(qint32(VIA::CODLUGPARTIDA.get()), qint32(VIA::CODLUGDESTINO.get()));
        if (refusal.isEmpty())
            return true;
        sys::notify(refusal);
        focusControl(refusal.contains(QStringLiteral("embarque")) ? *embarkation_ : *destination_);
        return false;
    }

    bool write() override
    {
        return underway::departNextLeg({voyages::keyOfLeg(), qint32(VIA::CODLUGDESTINO.get()),
                                        qint32(MOD::NAFTA.get()), qint32(MOD::FECMOT.get()),
                                        qint32(MOD::HORMOT.get()), weatherPlaces_, planned_, plannedRead_});
    }

    // Another station changed the plan's leg meanwhile: the window shows where it
    // goes as stored now, and "Partir" writes over it.
    void readRecordsAgain() override
    {
        voyages::LegKey planned;
        qint32 destination = 0;
        if (!planned_ || !underway::nextPlannedLeg(voyage_, &planned, &destination, &plannedRead_) ||
            planned != *planned_)
            return;
        plannedName_ = voyages::legNamed(planned, destination);
        VIA::CODLUGDESTINO = destination;
        destinationName_->setText(voyages::placeName(destination).trimmed());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Left only through its buttons.
        if (event->key() == Qt::Key_Escape)
            return;
        FormWindow::keyPressEvent(event);
    }

private:
    ui::FieldControl* placeRow(db::Long& code, const QString& prompt, QLabel** name)
    {
        ui::FieldControl& entry =
            addEntry(code, prompt, QStringLiteral("@n-14"), QStringLiteral("Código Identificación Interno"));
        QPushButton* pick = ellipsisButton(QStringLiteral("Abre la ventana de lugares"));
        addBeside(pick);
        *name = new QLabel(this);
        (*name)->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30);
        addBeside(*name);
        connect(pick, &QPushButton::clicked, this, [this, &code] { pickPlace(code); });
        return &entry;
    }

    void buildSteps()
    {
        steps_ = new QGroupBox(QStringLiteral("Check list de partida"), this);
        auto* grid = new QGridLayout(steps_);
        const QStringList ordinals{"1er. paso", "2do. paso", "3er. paso"};
        for (int i = 0; i < 3; ++i)
            grid->addWidget(new QLabel(ordinals[i], steps_), i, 0);
        auto* engine = new QPushButton(QStringLiteral("Arranque del motor"), steps_);
        auto* weather = new QPushButton(QStringLiteral("Datos Meteorológicos"), steps_);
        auto* depart = new QPushButton(QStringLiteral("Partir"), steps_);
        int row = 0;
        for (QPushButton* b : {engine, weather, depart}) {
            b->setAutoDefault(false);
            grid->addWidget(b, row++, 1);
        }
        connect(engine, &QPushButton::clicked, this, [this] { engineStart(); });
        connect(weather, &QPushButton::clicked, this, [this] { takeWeather(); });
        connect(depart, &QPushButton::clicked, this, [this] { save(); });
        for (int i = 0; i < 2; ++i) {
            marks_[i] = new QLabel(steps_);
            grid->addWidget(marks_[i], i, 2);
        }
        grid->setColumnStretch(1, 1);
        currentPage()->addRow(steps_);
    }

    void showSteps()
    {
        for (int i = 0; i < 2; ++i) {
            marks_[i]->setText(done_[i] ? QStringLiteral("Hecho") : QStringLiteral("Pendiente"));
            marks_[i]->setStyleSheet(done_[i] ? QStringLiteral("color: #1a7f37; font-weight: bold;")
                                              : QStringLiteral("color: #b42318;"));
        }
        // The check list is offered once the leg has both its places.
        steps_->setVisible(VIA::CODLUGPARTIDA.get() >= 1 && VIA::CODLUGDESTINO.get() >= 1);
        finishButton_->setVisible(MOD::FECMOT.get() <= 0);
    }

    // A place code accepted: its name beside it when it names a place, blank
    // otherwise (a code that names nothing offers no pick list: the button does).
    static bool placeAccepted(qint64 code, QLabel* name)
    {
        const QString found = code >= 1 ? voyages::placeName(code).trimmed() : QString();
        name->setText(found);
        return !found.isEmpty();
    }

    bool embarkationAccepted()
    {
        MOD::LUGPARTIDA = 0;
        if (placeAccepted(VIA::CODLUGPARTIDA.get(), embarkationName_))
            MOD::LUGPARTIDA = VIA::CODLUGPARTIDA.get();
        showSteps();
        return true;
    }

    bool destinationAccepted()
    {
        placeAccepted(VIA::CODLUGDESTINO.get(), destinationName_);
        showSteps();
        return true;
    }

    void pickPlace(db::Long& code)
    {
        storeControls();
        const db::Record typed = VIAJESTRA.save();
        const db::KeptFile places(Access::LUGARES);
        LUGARES.clear();
        LUG::CODINTLUG = code.get();
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QStringLiteral("BrowseLugares"));
        const bool chosen = GLOBALRESPONSE.get() == sys::RequestCompleted;
        const qint64 place = LUG::CODINTLUG.get();
        VIAJESTRA.restore(typed);
        if (chosen)
            code = place;
        loadControls();
        if (&code == &VIA::CODLUGPARTIDA)
            embarkationAccepted();
        else
            destinationAccepted();
    }

    // A window of the check list works on the leg as typed so far.
    void call(const QString& procedure)
    {
        storeControls();
        const db::Record typed = VIAJESTRA.save();
        const db::KeptFile headers(Access::VIAJESCAB);
        underway::readHeader(voyage_);
        GLOBALREQUEST = 0;
        ui::callProcedure(procedure);
        VIAJESTRA.restore(typed);
        loadControls();
    }

    void engineStart()
    {
        call(QStringLiteral("TravesiaActualPaso1"));
        done_[0] = MOD::FECMOT.get() > 0;
        showSteps();
    }

    void takeWeather()
    {
        storeControls();
        const qint32 place = qint32(VIA::CODLUGPARTIDA.get());
        if (!underway::placeExists(place)) {
            sys::notify(QStringLiteral("Debe completar el lugar de embarque antes de hacer este paso!"));
            return;
        }
        MOD::LUGPARTIDA = place;
        weatherPlaces_.removeAll(place);
        weatherPlaces_ << place;
        const voyages::LegKey leg = voyages::keyOfLeg();
        call(QStringLiteral("TravesiaActualPaso2NuevoTramo"));
        done_[1] = underway::hasLogbookEntry(leg);
        showSteps();
    }

    void finishVoyage()
    {
        if (!sys::ask(QStringLiteral("Confirma la finalización de la travesía? Ya no se podrán agregar tramos a la "
                                     "misma."),
                      QStringLiteral("Confirmación de finalización de la travesía")))
            return;
        // a refusal has been shown: the window stays, the voyage still between legs
        if (underway::finishVoyageBetweenLegs(voyage_))
            cancel();
    }

    qint32 voyage_ = 0;
    ui::FieldControl* embarkation_ = nullptr;
    ui::FieldControl* destination_ = nullptr;
    QLabel* embarkationName_ = nullptr;
    QLabel* destinationName_ = nullptr;
    QGroupBox* steps_ = nullptr;
    QLabel* marks_[2] = {};
    bool done_[2] = {};
    QPushButton* finishButton_ = nullptr;
    QList<qint32> weatherPlaces_;
    std::optional<voyages::LegKey> planned_;   // the plan's leg that sails now
    db::VersionRead plannedRead_;               // as the window read it
    QString plannedName_;
    QLabel* plannedNote_ = nullptr;
    QWidget* plannedPrompt_ = nullptr;
};

} // namespace

void VentanaNuevoTramoTravesiaActual()
{
    GLOBALREQUEST = sys::InsertRecord;
    ui::run<NextLegWindow>();
}

// The weather at the next leg's departure, on the logbook row of the module leg,
// which exists from the moment the window opens.
void TravesiaActualPaso2NuevoTramo()
{
    const voyages::LegKey at{qint32(MOD::CODIDENTVIAJE.get()), qint32(MOD::LUGPARTIDA.get()),
                             qint32(MOD::FECHA.get()), qint32(MOD::HORA.get())};
    if (!underway::openLogbookEntry(at, qint32(VCB::CODIDENT.get()))) {
        sys::clearRequests();
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    underway::runWeatherWindow(QStringLiteral("TravesiaActualPaso2NuevoTramo"));
}

KELN_PROCEDURE(VentanaNuevoTramoTravesiaActual)
KELN_PROCEDURE(TravesiaActualPaso2NuevoTramo)
