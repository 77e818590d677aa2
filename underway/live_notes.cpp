// The logbook during the voyage: the small hub the leg windows open, a note with
// the water, the weather and the wind stamped at the moment it is saved, and a
// note that points to a file, stamped within the current leg and kept under an
// entry of the logbook at its moment.
#include "live_notes.h"

#include "keln7.h"
#include "departure.h"
#include "leg_stops.h"
#include "leg_window_parts.h"
#include "rol_fields.h"
#include "wind_quadrant.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "places/leg_points_rules.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/db/fill_from_linked.h"
#include "platform/db/one_transaction.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/chosen_path.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "voyages/leg_arithmetic.h"
#include "voyages/voyage_files.h"
#include "voyages/voyage_panel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace underway {

// Moments compare by date first; the time counts only when both dates are equal. The first rule
// broken gives the message, and FileNote::validateForm() chooses the control to focus from how
// that message begins. With a real departure on day 100 at time 500, a note on day 99 at 900 gives
// "Fecha inválida!", one on day 100 at 499 gives "Hora inválida!", and one on day 100 at 500
// passes unless that is also the leg's key moment.
QString fileNoteMomentRefusal(const FileNoteBounds& b, const voyages::Moment& note)
{
    // Equality with the key is tested apart from the range: when the leg really left at its key
    // moment, the checks below would accept that same moment.
    if (note.date == b.legKey.date && note.time == b.legKey.time)
        return QStringLiteral("La fecha y hora ingresada no es válida!");
    if (note.date < b.realDeparture.date)
        return QStringLiteral("Fecha inválida!");
    if (note.date == b.realDeparture.date && note.time < b.realDeparture.time)
        return QStringLiteral("Hora inválida!");
    // While the leg has not arrived its arrival is 0, 0, and a note with a real date would look
    // later than it; the upper bound is therefore skipped.
    if (voyages::hasArrived(b.arrival.date, b.arrival.time)) {
        if (note.date > b.arrival.date)
            return QStringLiteral("Fecha inválida!");
        // A note at the very moment of arrival is accepted, as is one at the real departure.
        if (note.date == b.arrival.date && note.time > b.arrival.time)
            return QStringLiteral("Hora inválida!");
    }
    return {};
}

// The voyage, date, time and place already in the VIAJESFOT buffer drive everything here: the
// voyage finds the boat, and the four together are the key of the logbook entry.
bool writeFileNote()
{
    const qint32 voyage = qint32(VFT::CODIDENTVIAJE.get());
    // Stays 0 when the header cannot be read; the note is still written, and an entry added for it
    // then carries no boat.
    qint32 boat = 0;
    {
        // The header is needed for its boat alone. The number is copied out because the caller's
        // VIAJESCAB buffer comes back at the end of this block.
        const db::KeptFile header(Access::VIAJESCAB);
        if (readHeader(voyage))
            boat = qint32(VCB::CODIDENT.get());
    }
    const db::KeptFile entries(Access::VIAJESDET);
    // The buffer is cleared before the key goes in, so that notes or weather left there by another
    // entry cannot end up in a new one.
    const auto putEntryKey = [voyage] {
        VIAJESDET.clear();
        VDT::CODIDENTVIAJE = voyage;
        VDT::FECHA = VFT::FECHA.get();
        VDT::HORA = VFT::HORA.get();
        VDT::CODLUGAR = VFT::CODLUGAR.get();
    };
    // Returning false from the block gives up both files, so an entry added for the note does not
    // stay behind when the note itself fails.
    return db::writeTogether({&Access::VIAJESDET, &Access::VIAJESFOT}, [&] {
        putEntryKey();
        // An entry found at this key is left as it is: a second photo at the same moment and place
        // goes under the entry the first one made.
        if (Access::VIAJESDET.TryFetch(VDT::PORVIAJE) != sys::Benign) {
            // The key is put again so that the insert does not depend on what the unsuccessful
            // fetch left in the buffer.
            putEntryKey();
            VDT::CODIDENT = boat;
            if (Access::VIAJESDET.Insert() != sys::Benign)
                return false;
        }
        return Access::VIAJESFOT.Insert() == sys::Benign;
    });
}

int giveEntriesTheirVoyagesBoat()
{
    // A negative answer from the fill is given as 0, so the caller receives a count in every case.
    return std::max(0, db::fillEmptyFromLinked(VDT::CODIDENT, VDT::CODIDENTVIAJE, VCB::CODIDENTVIAJE, VCB::CODIDENT));
}

} // namespace underway

namespace {

using namespace KELN7;

// A framed label that looks like a field but cannot be edited; its text can still be selected with
// the mouse. The parent owns it.
QLabel* shownValue(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 24);
    return label;
}

// A place of 0 or less means none, and gives an empty text without looking up a name.
QString clippedPlace(qint64 place) { return place > 0 ? voyages::placeName(place).trimmed() : QString(); }

// The unit is read once, when the label is made; a later change of the field does not reach a
// window already open.
QLabel* unitLabel(const db::Field& unit) { return new QLabel(unit.text().trimmed()); }

// "Trabajar con notas de bitácora": the current leg and what can be done with the
// logbook. The voyage and the leg stay in their buffers for the windows it opens.
class NotesHub : public ui::Window {
public:
    NotesHub() : Window(QStringLiteral("VentanaSelecNotasTravesiaActual"))
    {
        setWindowTitle(QStringLiteral("Trabajar con notas de bitácora"));
        keepPositionIn(&KELN7::frame().ini());
        // Done before the controls are built, because showNames() at the end of the constructor
        // takes its texts from these buffers.
        readVoyageAndLeg();
        auto* column = new QVBoxLayout(this);
        auto* voyage = new QGroupBox(QStringLiteral("Descripción de la travesía"), this);
        auto* voyageRow = new QVBoxLayout(voyage);
        description_ = shownValue(voyage);
        voyageRow->addWidget(description_);
        column->addWidget(voyage);

        auto* leg = new QGroupBox(QStringLiteral("Detalle del tramo actual "), this);
        auto* legGrid = new QGridLayout(leg);
        legGrid->addWidget(new QLabel(QStringLiteral("Embarque:"), leg), 0, 0);
        from_ = shownValue(leg);
        legGrid->addWidget(from_, 0, 1);
        legGrid->addWidget(new QLabel(QStringLiteral("Destino::"), leg), 1, 0);
        to_ = shownValue(leg);
        legGrid->addWidget(to_, 1, 1);
        legGrid->setColumnStretch(1, 1);
        column->addWidget(leg);

        auto* options = new QGroupBox(QStringLiteral("Opciones disponibles"), this);
        auto* optionGrid = new QGridLayout(options);
        // Caption and procedure name. The name is what ui::callProcedure() receives, so it must
        // stay equal to the registered one; the last two are registered at the end of this file.
        const std::pair<const char*, const char*> calls[] = {
            {"Ver notas de bitácora", "BrowseViajesDet"},
            {"Ver fotos y videos", "BrowseViajesFot"},
            {"Agregar fotos y videos", "TramoTravesiaActualFotos"},
            {"Agregar nota", "TramoTravesiaActualNotas"},
        };
        int at = 0;
        for (const auto& [caption, procedure] : calls) {
            auto* b = new QPushButton(QString::fromUtf8(caption), options);
            // In a Qt dialog an auto-default button can be pressed with Enter; these windows open
            // on a deliberate click instead.
            b->setAutoDefault(false);
            const QString called = QString::fromLatin1(procedure);
            // The name is captured by value, since the loop's variables are gone by the time the
            // button is clicked.
            connect(b, &QPushButton::clicked, this, [this, called] { call(called); });
            // Two buttons to a row: the fourth, at index 3, goes to row 1, column 1.
            optionGrid->addWidget(b, at / 2, at % 2);
            ++at;
        }
        column->addWidget(options);

        auto* bottom = new QHBoxLayout;
        bottom->addStretch();
        auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
        close->setAutoDefault(false);
        connect(close, &QPushButton::clicked, this, [this] { finish(sys::RequestCompleted); });
        bottom->addWidget(close);
        column->addLayout(bottom);
        showNames();
    }

private:
    // The header by the module voyage, the leg by the module leg key.
    void readVoyageAndLeg()
    {
        underway::readHeader(qint32(MOD::CODIDENTVIAJE.get()));
        underway::readModuleLeg();
    }

    // The place of embarkation comes from the module leg and the destination from the leg's own
    // record, so the leg has to be read before this is called.
    void showNames()
    {
        description_->setText(VCB::DESCRIPCION.get().trimmed());
        from_->setText(clippedPlace(MOD::LUGPARTIDA.get()));
        to_->setText(clippedPlace(VIA::CODLUGDESTINO.get()));
    }

    // Each window finds the voyage and the leg in their buffers, whatever the one
    // before read into them.
    void call(const QString& procedure)
    {
        readVoyageAndLeg();
        // No request left over from an earlier window reaches the one called; the two note
        // procedures below set their own.
        GLOBALREQUEST = 0;
        ui::callProcedure(procedure);
        // The window called may have moved these buffers or changed what they hold, so both
        // records are read again before the labels are refreshed.
        readVoyageAndLeg();
        showNames();
    }

    QLabel* description_ = nullptr;
    QLabel* from_ = nullptr;
    QLabel* to_ = nullptr;
};

// "Registro de bitácora": a note of the logbook stamped with the moment it is
// saved, which the window shows running.
class NoteWindow : public ui::FormWindow {
public:
    NoteWindow() : FormWindow(QStringLiteral("TramoTravesiaActualNotas"), VIAJESDET)
    {
        setWindowTitle(QStringLiteral("Registro de bitácora"));
        keepPositionIn(&KELN7::frame().ini());
        addNote(QStringLiteral("Descripción de la travesía"), [] { return VCB::DESCRIPCION.get().trimmed(); });
        moment_ = addNote(QStringLiteral("Fecha y hora"), [this] { return shownMoment(); });
        QFormLayout* outer = currentPage();
        setCurrentPage(underway::openGroup(*this, QStringLiteral("Tramo")));
        // Copied while the window is built, so the two places shown stay the same even if the
        // module fields change while it is open.
        const QString from = clippedPlace(MOD::LUGPARTIDA.get()), to = clippedPlace(MOD::LUGDESTINO.get());
        addNote(QStringLiteral("Embarque:"), [from] { return from; });
        addNote(QStringLiteral("Destino:"), [to] { return to; });
        setCurrentPage(outer);

        addTab(QStringLiteral("Registro de bitácora"));
        addText(VDT::NOTAS, QString(), 8);
        addEntry(VDT::DISTORIG, QStringLiteral("Distancia recorrida:"), QStringLiteral("@n-13.2b"),
                 QStringLiteral("Km. uso actuales"));
        addBeside(unitLabel(GLO::UNIDISTAN));
        addButtonRow(QStringLiteral("Cargar datos del agua y del tiempo"), [this] { showWeather(); });

        weatherTab_ = addTab(QStringLiteral("Datos del agua y del tiempo"));
        const underway::WeatherEntries weather = underway::addWeatherEntries(
            *this, {QStringLiteral("Estado del agua y del tiempo"), QStringLiteral("Datos del tiempo "),
                    QStringLiteral("Datos del viento ")});
        water_ = weather.water;
        quadrant_ = weather.quadrant;
        // Hidden, not left out: the weather controls belong to the form from the start, and
        // showWeather() has nothing to build.
        tabWidget()->setTabVisible(tabWidget()->indexOf(weatherTab_), false);

        okButton()->setText(QStringLiteral("Grabar registro"));
        {
            // the voyage's own boat, which need not be the current one
            const db::KeptFile header(Access::VIAJESCAB);
            // When the header cannot be read boat_ stays 0, and the entry is saved without a boat.
            if (underway::readHeader(qint32(MOD::CODIDENTVIAJE.get())))
                boat_ = qint32(VCB::CODIDENT.get());
        }
        // The first tick comes a second later, and primeFields() needs a date and time before
        // that.
        takeTheClock();
        // The window is the timer's parent, so the timer ends with it and cannot call back into a
        // window already destroyed.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            takeTheClock();
            moment_->setText(shownMoment());
        });
        timer->start(1000);
    }

protected:
    // Gives the new entry its key as of the opening of the window; write() stamps it again with
    // the later clock.
    void primeFields() override
    {
        VDT::CODIDENTVIAJE = MOD::CODIDENTVIAJE.get();
        VDT::FECHA = date_;
        VDT::HORA = time_;
        VDT::CODLUGAR = 0;
        VDT::CODIDENT = boat_;
    }

    // The wind quadrant is the one value checked here. A refusal returns the focus to its control
    // and the entry is not written.
    bool validateForm() override
    {
        if (underway::isWindQuadrant(VDT::CUADVTO.get()))
            return true;
        sys::notify(QString::fromUtf8(underway::kBadQuadrant));
        focusControl(*quadrant_);
        return false;
    }

    // At the moment the window shows: a note is the logbook of that moment. Notes
    // of the voyage under way belong to no place, and to the voyage's boat (the
    // boat's logbook lists its entries by it).
    bool write() override
    {
        // The key is put again because the clock has run since primeFields(): a window opened at
        // 10:00 and saved at 10:07 files its note at 10:07.
        VDT::CODIDENTVIAJE = MOD::CODIDENTVIAJE.get();
        VDT::FECHA = date_;
        VDT::HORA = time_;
        VDT::CODLUGAR = 0;
        VDT::CODIDENT = boat_;
        return FormWindow::write();
    }

private:
    // LOC:FECMOT, LOC:HORMOT: today and the clock.
    void takeTheClock()
    {
        // Date and time come from one reading, so around midnight the date of one day is not
        // paired with the time of the next.
        const db::Instant now = db::now();
        date_ = now.date;
        time_ = now.time;
    }

    // Formats the last reading instead of taking a new one, so that the text shown and the moment
    // write() stores come from the same fields.
    QString shownMoment() const
    {
        return ui::Picture(QStringLiteral("@d06")).formatDate(date_) + QStringLiteral("  ") +
               ui::Picture(QStringLiteral("@T04")).formatTime(time_);
    }

    void showWeather()
    {
        // The tab is made visible first, because a control on a hidden tab cannot take the focus.
        tabWidget()->setTabVisible(tabWidget()->indexOf(weatherTab_), true);
        focusControl(*water_);
    }

    qint32 boat_ = 0;
    // date_ and time_ hold the last clock reading, shared by the label, primeFields() and write().
    qint32 date_ = 0;
    qint32 time_ = 0;
    QLabel* moment_ = nullptr;
    QWidget* weatherTab_ = nullptr;
    ui::FieldControl* water_ = nullptr;
    ui::FieldControl* quadrant_ = nullptr;
};

// A note of the logbook that points to a file (a photo, a video), at a moment of
// the current leg and, when told, at a place.
class FileNote : public ui::FormWindow {
public:
    FileNote() : FormWindow(QStringLiteral("TramoTravesiaActualFotos"), VIAJESFOT)
    {
        keepPositionIn(&KELN7::frame().ini());
        // The boat named is the one in the header the hub left in the buffer, which is the
        // voyage's.
        setTitles(boats::titleNamingBoat(QStringLiteral("Ingreso de anotación de bitácora del "), VCB::CODIDENT.get()),
                  QString());
        // the leg the hub read: its key, its real departure and, once arrived, its arrival
        bounds_.legKey = {qint32(MOD::FECHA.get()), qint32(MOD::HORA.get())};
        bounds_.realDeparture = {qint32(VIA::FECREAPAR.get()), qint32(VIA::HORREAPAR.get())};
        bounds_.arrival = {qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())};

        addText(VFT::NOTA, QStringLiteral("Nota:"), 5);
        QFormLayout* outer = currentPage();
        setCurrentPage(underway::openGroup(*this, QStringLiteral("Fecha y hora")));
        date_ = &addEntry(VFT::FECHA, QStringLiteral("Fecha:"), QStringLiteral("@d06"));
        time_ = &addEntry(VFT::HORA, QStringLiteral("Hora:"), QStringLiteral("@T04"));
        setCurrentPage(outer);
        // The line that follows takes the last lookup of the form to be the one added here;
        // another lookup added in between would receive its setting instead.
        place_ = &voyages::addFilePlace(*this);
        // an unknown place is refused by the form's own check, in its order
        lookups().last()->acceptedOnSave = false;
        file_ = &addEntry(VFT::FOTO, QStringLiteral("Archivo relacionado:"), QStringLiteral("@s255"));
        file_->widget()->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
        QPushButton* browse = ellipsisButton(QStringLiteral("Abre ventana de selección de archivos"));
        browse->setObjectName(QStringLiteral("fileButton"));
        addBeside(browse);
        connect(browse, &QPushButton::clicked, this, [this] { chooseFile(); });
        okButton()->setText(QStringLiteral("Grabar nota"));
    }

protected:
    // Date and time are left at 0 here and receive the clock in aboutToShow(); from then on the
    // user may change them, unlike the running moment of NoteWindow.
    void primeFields() override
    {
        VFT::CODIDENTVIAJE = MOD::CODIDENTVIAJE.get();
        VFT::FECHA = 0;
        VFT::HORA = 0;
        VFT::CODLUGAR = 0;
        VFT::FOTO.clear();
        VFT::NOTA.clear();
    }

    void aboutToShow() override
    {
        const db::Instant now = db::now();
        // Set before the base class prepares the window, so that it already finds the moment in
        // the buffer.
        VFT::FECHA = now.date;
        VFT::HORA = now.time;
        FormWindow::aboutToShow();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // A Qt dialog takes Escape as a cancel; returning without calling the base class swallows
        // the key.
        if (event->key() == Qt::Key_Escape)
            return;   // only "Cancelar" leaves without the note
        FormWindow::keyPressEvent(event);
    }

    // File, place and moment are checked in that order, and the first one that fails shows its
    // message and takes the focus.
    bool validateForm() override
    {
        // An empty path passes: the note may be saved without a file.
        if (!VFT::FOTO.isEmpty() && !places::linkedFileExists(VFT::FOTO.get()))
            return refuse(*file_, QStringLiteral("No existe un archivo con el nombre ingresado!"));
        // A place of 0 passes as "no place"; a number above 0 must exist in LUGARES.
        if (VFT::CODLUGAR.get() > 0 && !placeExists())
            return refuse(*place_, QStringLiteral("No existe el lugar ingresado!"));
        const QString refusal =
            underway::fileNoteMomentRefusal(bounds_, {qint32(VFT::FECHA.get()), qint32(VFT::HORA.get())});
        // Of the refusal texts only "Hora inválida!" begins with "Hora", so the other two focus
        // the date. Rewording them in fileNoteMomentRefusal() can change which control is focused.
        if (!refusal.isEmpty())
            return refuse(refusal.startsWith(QStringLiteral("Hora")) ? *time_ : *date_, refusal);
        // writeFileNote() finds the boat and keys the logbook entry by this field, so it must hold
        // the module voyage before the write.
        VFT::CODIDENTVIAJE = MOD::CODIDENTVIAJE.get();
        return true;
    }

    // Replaces the form's own write, since the note and its logbook entry have to go in together.
    bool write() override { return underway::writeFileNote(); }

private:
    bool placeExists() const
    {
        // The search overwrites the LUGARES buffer, which is put back on return.
        const db::KeptFile kept(Access::LUGARES);
        LUGARES.clear();
        LUG::CODINTLUG = VFT::CODLUGAR.get();
        return Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign;
    }

    // Answers false in every case, so that validateForm() can return it directly.
    bool refuse(ui::FieldControl& control, const QString& message)
    {
        sys::notify(message);
        focusControl(control);
        return false;
    }

    // A cancelled dialog keeps the path already there.
    void chooseFile()
    {
        // What is typed goes to the buffers first; otherwise the chooser would start from an older
        // path than the one on screen.
        storeControls();
        ui::FileRequest request;
        request.startFolder = QStringLiteral("bitacora/");
        request.current = VFT::FOTO.get().trimmed();
        request.filters = {{QStringLiteral("Todos los archivos"), QStringLiteral("*.*")}};
        request.parent = this;
        const QString chosen = ui::chooseFile(request);
        if (chosen.isEmpty() || !ui::takeChosenPath(VFT::FOTO, chosen))
            return;
        // The new path is in the buffer only; loading the control brings it to the screen.
        file_->load();
    }

    underway::FileNoteBounds bounds_;
    ui::FieldControl* date_ = nullptr;
    ui::FieldControl* time_ = nullptr;
    ui::FieldControl* place_ = nullptr;
    ui::FieldControl* file_ = nullptr;
};

} // namespace

void VentanaSelecNotasTravesiaActual() { ui::run<NotesHub>(); }

void TramoTravesiaActualNotas()
{
    // The hub hands over a request of 0, so the insert is set here, before the window runs.
    GLOBALREQUEST = sys::InsertRecord;
    ui::run<NoteWindow>();
}

// A new note whatever the caller asked.
void TramoTravesiaActualFotos()
{
    GLOBALREQUEST = sys::InsertRecord;
    ui::run<FileNote>();
}

KELN_PROCEDURE(VentanaSelecNotasTravesiaActual)
KELN_PROCEDURE(TramoTravesiaActualNotas)
KELN_PROCEDURE(TramoTravesiaActualFotos)
