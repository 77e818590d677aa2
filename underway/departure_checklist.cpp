// A new voyage under way: its header and the departure check list. The owner
// works through the steps in any order (step 2, the crew-list data, gives the
// first leg its place of embarkation and unlocks the others), then "Partir"
// stamps the real departure. The voyage exists from the moment the window opens
// as an ordinary record: closing the window leaves it being prepared, and the
// entry takes it up again, its steps found in the data.
#include "departure.h"
#include "keln7.h"
#include "live_crew_list.h"
#include "live_state.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "voyages/crew_fields.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const boats::CurrentBoatRecord newVoyageUnderWay{
    "AltaTravesiaActual", VIAJESCAB, VCB::CODIDENT,
    "with no voyage under way in the whole data, \"Realizar una nueva travesía\" begins one of the current boat"};

using namespace KELN7;

const QString stepTwoFirst = QStringLiteral("Debe completar el paso 2 antes de hacer este paso!");

class DepartureChecklist : public ui::FormWindow {
public:
    explicit DepartureChecklist(underway::ChecklistKind kind) : FormWindow(kind.procedure, VIAJESCAB), kind_(std::move(kind))
    {
        keepPositionIn(&KELN7::frame().ini());
        addEntry(VCB::DESCRIPCION, QStringLiteral("Descripción de la travesía"), QStringLiteral("@s50"));
        clock_ = addNote(QStringLiteral("Fecha y hora"), [] { return clockText(); });
        voyages::keepShort(addText(VCB::NOTA, QStringLiteral("Reseña y notas:"), 5), 5);
        buildSteps();
        okButton()->setText(QStringLiteral("Partir"));
        // "Cancelar" abandons the voyage, after asking; the close box only leaves it.
        disconnect(cancelButton(), &QPushButton::clicked, this, nullptr);
        connect(cancelButton(), &QPushButton::clicked, this, [this] { abandon(); });
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { clock_->setText(clockText()); });
        timer->start(1000);
    }

protected:
    void aboutToShow() override
    {
        const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
        MOD::CODIDENTVIAJE = voyage;
        MOD::FECHA = VCB::FECHA.get();
        MOD::HORA = VCB::HORA.get();
        // The voyage's own boat, which need not be the current one by now.
        const qint64 boat = VCB::CODIDENT.get();
        {
            const db::KeptFile boats(Access::BARCOS);
            if (underway::readBoat(qint32(boat)) && MOD::NAFTA.get() == 0)
                MOD::NAFTA = BAR::LTSCOMBACT.get();
        }
        header_ = underway::headerVersion(voyage);
        FormWindow::aboutToShow();
        setWindowTitle(boats::titleNamingBoat(kind_.titlePrefix, boat));
        if (kind_.marksFromData) {
            marks_[0] = MOD::FECMOT.get() > 0;
            marks_[1] = underway::rolDone();
            marks_[2] = MOD::LUGPARTIDA.get() > 0 && underway::hasDepartureEntry();
            marks_[3] = underway::hasRouteFiles(voyage);
        }
        showMarks();
    }

    bool write() override
    {
        return kind_.depart({VCB::DESCRIPCION.get(), VCB::NOTA.get(), qint32(MOD::NAFTA.get()),
                             qint32(MOD::FECMOT.get()), qint32(MOD::HORMOT.get()), rolSaved_, header_});
    }

    // Another station changed the header meanwhile: the window shows its
    // description and notes as stored now, and "Partir" writes over them.
    void readRecordsAgain() override
    {
        const qint32 voyage = qint32(MOD::CODIDENTVIAJE.get());
        const db::Record typed = VIAJESCAB.save();
        db::VersionRead read;
        if (!underway::readHeader(voyage, &read)) {
            VIAJESCAB.restore(typed);
            return;
        }
        header_ = read;
        const QString description = VCB::DESCRIPCION.get(), notes = VCB::NOTA.get();
        VIAJESCAB.restore(typed);
        VCB::DESCRIPCION = description;
        VCB::NOTA = notes;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Esc does not abandon a voyage being prepared.
        if (event->key() == Qt::Key_Escape)
            return;
        FormWindow::keyPressEvent(event);
    }

private:
    static QString clockText()
    {
        const db::Instant now = db::now();
        return ui::Picture(QStringLiteral("@d06")).formatDate(now.date) + QStringLiteral("  ") +
               ui::Picture(QStringLiteral("@T04")).formatTime(now.time);
    }

    void buildSteps()
    {
        auto* group = new QGroupBox(QStringLiteral("Check list de partida"), this);
        auto* grid = new QGridLayout(group);
        const QStringList ordinals{"1er. paso", "2do. paso", "3er. paso", "4to. paso"};
        const QStringList captions{"Arranque del motor", "Hacer ROL", "Datos Meteorológicos", "Derrotero a seguir"};
        const std::function<void()> steps[] = {[this] { engineStart(); }, [this] { rolData(); },
                                               [this] { weather(); }, [this] { route(); }};
        for (int i = 0; i < 4; ++i) {
            grid->addWidget(new QLabel(ordinals[i], group), i, 0);
            auto* button = new QPushButton(captions[i], group);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, steps[i]);
            grid->addWidget(button, i, 1);
            markLabels_[i] = new QLabel(group);
            grid->addWidget(markLabels_[i], i, 2);
        }
        grid->setColumnStretch(1, 1);
        currentPage()->addRow(group);
    }

    void showMarks()
    {
        for (int i = 0; i < 4; ++i) {
            markLabels_[i]->setText(marks_[i] ? QStringLiteral("Hecho") : QStringLiteral("Pendiente"));
            markLabels_[i]->setStyleSheet(marks_[i] ? QStringLiteral("color: #1a7f37; font-weight: bold;")
                                                    : QStringLiteral("color: #b42318;"));
        }
    }

    // A step's window works on the header as typed so far. What it writes of the
    // header (step 2 writes the equipment and the estimated return) is the
    // window's own doing: the description and notes shown are then written over
    // that version. A header another station had changed before stays a change
    // made elsewhere.
    void call(const QString& procedure)
    {
        storeControls();
        const db::Record typed = VIAJESCAB.save();
        const qint32 voyage = qint32(MOD::CODIDENTVIAJE.get());
        const bool asShown = underway::headerVersion(voyage) == header_;
        GLOBALREQUEST = 0;
        ui::callProcedure(procedure);
        VIAJESCAB.restore(typed);
        if (asShown)
            header_ = underway::headerVersion(voyage);
        loadControls();
    }


    void engineStart()
    {
        call(QStringLiteral("TravesiaActualPaso1"));
        marks_[0] = MOD::FECMOT.get() > 0;
        showMarks();
    }

    void rolData()
    {
        call(QStringLiteral("TravesiaActualPaso2"));
        if (GLOBALRESPONSE.get() == sys::RequestCompleted) {
            rolSaved_ = true;
            // What "Rol listo" stored of the header is what step 2 finds when it
            // opens again, and edits.
            underway::HeaderFields::ofVoyage(qint32(MOD::CODIDENTVIAJE.get())).putInBuffer();
        }
        marks_[1] = underway::rolDone();
        showMarks();
        if (marks_[1] && sys::ask(QStringLiteral("Desea imprimir la planilla de rol oficial?"),
                                  QStringLiteral("Confirmación de impresión"))) {
            // The module leg names the leg being prepared, so the print finds it.
            if (kind_.crewListHeadAt)
                underway::printLiveCrewList(underway::liveCrewListLeg(), kind_.crewListHeadAt);
            else
                call(QStringLiteral("PlanilladeRolOficialTramoActual"));
        }
    }

    void weather()
    {
        if (MOD::LUGPARTIDA.get() == 0) {
            sys::notify(stepTwoFirst);
            return;
        }
        call(QStringLiteral("TravesiaActualPaso3"));
        marks_[2] = underway::hasDepartureEntry();
        showMarks();
    }

    void route()
    {
        if (MOD::LUGPARTIDA.get() == 0) {
            sys::notify(stepTwoFirst);
            return;
        }
        storeControls();
        VIAJESTRA.clear();
        voyages::putLegKey(underway::legBeingPrepared());
        if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) != sys::Benign) {
            sys::notify(QStringLiteral("Verifique el paso 2, hay un inconveniente con el tramo!"));
            return;
        }
        call(QStringLiteral("BrowseViajesMpxTramoTravActual"));
        marks_[3] = underway::hasRouteFiles(qint32(MOD::CODIDENTVIAJE.get()));
        showMarks();
    }

    void abandon()
    {
        if (!sys::ask(QStringLiteral("Cancela la travesía?|Se perderán los datos cargados."),
                      QStringLiteral("Cancelar travesía actual")))
            return;
        if (!kind_.abandon())
            return;
        underway::clearModuleLeg();
        cancel();
    }

    underway::ChecklistKind kind_;
    db::VersionRead header_;   // the header as its description and notes are shown
    bool rolSaved_ = false;
    QLabel* clock_;
    QLabel* markLabels_[4] = {};
    bool marks_[4] = {};
};

} // namespace

// The check list of the voyage being prepared; a new voyage of the current boat
// when none is.
void AltaTravesiaActual()
{
    const underway::LiveVoyage live = underway::readLiveVoyage();
    // A voyage taken up (a plan made current, a check list left before) departs at
    // the moment of "Partir"; the one opened here keeps the moment it was opened.
    const bool takenUp = live.state == underway::LiveState::Preparing;
    if (live.state == underway::LiveState::None) {
        underway::clearModuleLeg();
        if (underway::addVoyageUnderWay(newVoyageUnderWay.boat()) == 0) {
            GLOBALRESPONSE = sys::RequestCancelled;
            return;
        }
    } else if (live.state == underway::LiveState::Preparing) {
        if (MOD::CODIDENTVIAJE.get() != live.voyage)
            underway::loadModuleLeg(live);
        underway::readHeader(live.voyage);
    } else {
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    underway::runDepartureChecklist({QStringLiteral("AltaTravesiaActual"), QStringLiteral("Nueva travesía del "),
                                     [takenUp](const underway::Departure& d) { return underway::depart(d, takenUp); },
                                     [] { return underway::cancelVoyage(qint32(MOD::CODIDENTVIAJE.get())); }, true});
}

void underway::runDepartureChecklist(const ChecklistKind& kind)
{
    GLOBALREQUEST = sys::ChangeRecord;
    ui::run<DepartureChecklist>(kind);
}

KELN_PROCEDURE(AltaTravesiaActual)
