// A logbook entry added or corrected after the fact: its moment strictly within
// the voyage, its place, its notes and conditions, and the files attached to it
// while the form is open. And the notes of one entry, only read.
#include "leg_form_parts.h"
#include "voyage_entry_rules.h"
#include "voyage_files.h"
#include "voyage_records.h"
#include "weather_block.h"

#include "boats/attachment_panel.h"
#include "platform/db/one_transaction.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"
#include "voyages/keln3.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

namespace {

using voyages::Moment;

// The files of a voyage as they stand: where each row lies.
QSet<qint64> filesOfVoyage(qint32 voyage)
{
    // The key walk starts at the first row of the voyage: clear() zeroes the rest of the key, and
    // only the voyage number is set. In PORCODIGO order the rows of the next voyage follow
    // directly, so the loop stops at the first row with another number. A voyage without files
    // gives an empty set.
    QSet<qint64> rows;
    db::FileManager& files = Access::VIAJESFOT;
    const db::KeptFile kept(files);
    VIAJESFOT.clear();
    VFT::CODIDENTVIAJE = voyage;
    files.SetKeyFrom(VFT::PORCODIGO);
    while (files.TryNext() == sys::Benign && VFT::CODIDENTVIAJE.get() == voyage)
        rows.insert(files.GetPosition().rowid);
    return rows;
}

class EntryForm : public ui::FormWindow {
public:
    EntryForm() : FormWindow(QStringLiteral("UpdateViajesDet"), VIAJESDET)
    {
        // The constructor reads the voyage out of the VIAJESCAB buffer, so the caller must have it
        // loaded before the form is run. What the rules need later is copied into members here,
        // because calls made from the file list can change that buffer.
        setServes(true, true, true);
        setEnterMovesFocus(true);
        // Put back into VIAJESCAB by buildFiles before and after each call of the file list, so
        // that both sides of the call see this form's voyage.
        voyageRecord_ = VIAJESCAB.save();
        voyage_ = qint32(VCB::CODIDENTVIAJE.get());
        voyageId_ = voyage_;
        boat_ = qint32(VCB::CODIDENT.get());
        start_ = {qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())};
        description_ = VCB::DESCRIPCION.get().trimmed();

        // Date, time and place are bound to the form's own fields, not to VDT. They reach the
        // record in placeAccepted, for the file list, and again in write().
        date_ = &addEntry(fecha_, QStringLiteral("Fecha:"), QStringLiteral("@d06b"),
                          QStringLiteral("Ingresar la fecha, en formato ddmmaaaa"));
        time_ = &addEntry(hora_, QStringLiteral("Hora:"), QStringLiteral("@T01b"),
                          QStringLiteral("Ingresar la hora, en formato hhmm"));
        date_->keepsHistory = false;
        time_->keepsHistory = false;
        date_->widget()->setObjectName(QStringLiteral("date"));
        time_->widget()->setObjectName(QStringLiteral("time"));
        ui::Lookup place = voyages::placeLookup(lugar_, {});
        place.describe = [] { return LUG::NOMBRE.get().trimmed(); };
        // The pick list is opened with the present place in the LUG buffer; after a refusal lugar_
        // is 0.
        place.beforePick = [this] { LUG::CODINTLUG = lugar_.get(); };
        place.acceptedAfterPick = true;
        // Runs once a place has been looked up. For a new entry this is the step that opens the
        // tabs, see placeAccepted.
        place.accepted = [this](bool found) { placeAccepted(found); };
        place_ = &addLookupRow(QStringLiteral("Lugar:"), QStringLiteral("Abre la ventana de lugares definidos"),
                               std::move(place));
        place_->button->setObjectName(QStringLiteral("placeButton"));
        place_->description->setObjectName(QStringLiteral("placeName"));

        addTab(QStringLiteral("Notas"));
        addText(VDT::NOTAS, QString(), 6);
        addEntry(VDT::DISTORIG, QStringLiteral("Distancia recorrida desde la partida:"), QStringLiteral("@n-13.2b"));
        addBeside(voyages::unitLabel(GLO::UNIDISTAN.get()));
        buildConditions();
        buildFiles();
        setRules();
    }

protected:
    // A leg's departure or arrival entry goes only with its leg: a delete of it
    // alone, from whichever list, says so and deletes nothing.
    bool handledWithoutWindow() override
    {
        if (request() == sys::DeleteRecord) {
            // These four values, taken from the VDT buffer, identify the entry, so the list must
            // have the row to delete loaded. An empty answer means that no leg holds the entry,
            // and the base class carries on with the delete.
            const QString refusal =
                voyages::legEntryDeleteRefusal(qint32(VDT::CODIDENTVIAJE.get()), qint32(VDT::FECHA.get()),
                                               qint32(VDT::HORA.get()), qint32(VDT::CODLUGAR.get()));
            if (!refusal.isEmpty()) {
                sys::notify(refusal);
                setResponse(sys::RequestCancelled);
                return true;
            }
        }
        return FormWindow::handledWithoutWindow();
    }

    // Date, time, place and boat are not set here: a new record gets them when its place is
    // accepted and again in write(). The distance starts at 0 and the wind quadrant at S.
    void primeFields() override
    {
        VDT::CODIDENTVIAJE = voyage_;
        VDT::CUADVTO = "S";
        VDT::DISTORIG = 0;
    }

    void aboutToShow() override
    {
        // These shared values are where a new file starts. They begin at the voyage's departure
        // with no place, and follow the form as date, time and place are settled.
        KELN3::MOD::ULTFECHA = start_.date;
        KELN3::MOD::ULTHORA = start_.time;
        KELN3::MOD::ULTLUGAR = 0;
        if (isInsert()) {
            // The hour stays blank, so the user has to give a time before the moment can be
            // tested.
            fecha_ = start_.date;
            latestArrival_ = voyages::latestArrival(voyage_);
            // Taken before any file can be attached through this form. What the voyage holds
            // beyond this set on a cancel is what canClose removes.
            filesAtOpening_ = filesOfVoyage(voyage_);
        } else {
            fecha_ = VDT::FECHA.get();
            hora_ = VDT::HORA.get();
            lugar_ = VDT::CODLUGAR.get();
            latestArrival_ = {qint32(fecha_.get()), qint32(hora_.get())};
            KELN3::MOD::ULTFECHA = fecha_.get();
            KELN3::MOD::ULTHORA = hora_.get();
            KELN3::MOD::ULTLUGAR = lugar_.get();
            // the entry stays where it is: its files and its leg are known by it
            date_->readOnly = true;
            time_->readOnly = true;
            // A stored entry already has its moment, so its files can be listed at once; a new one
            // waits until placeAccepted.
            showFilesOf(qint32(VDT::FECHA.get()), qint32(VDT::HORA.get()));
        }
        FormWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Anotación de bitácora en ") + description_);
        // A stored entry keeps its place as well as its moment. With the button off, write() puts
        // back the values read above.
        place_->button->setEnabled(isInsert());
        tabWidget()->setCurrentIndex(0);
        // The tabs of a new entry stay hidden until its place is accepted, because the file list
        // needs a settled date and time to filter by.
        tabWidget()->setVisible(!isInsert());
        if (isInsert())
            adjustSize();
    }

    // A new entry must lie inside the voyage and must not repeat the voyage, date, time and place
    // of a stored one. The duplicate test is left out for a corrected entry, whose date, time and
    // place cannot be edited. A false return keeps the form open with the focus where the
    // correction is due.
    bool validateForm() override
    {
        if (isInsert()) {
            if (!voyages::insideVoyage(start_, latestArrival_, moment()))
                return refuseOutside(*time_);
            if (voyages::entryExists(voyage_, moment().date, moment().time, qint32(lugar_.get()))) {
                refuseDuplicate();
                return false;
            }
            return true;
        }
        // an entry corrected may stand at the voyage's start, never before it
        if (moment().date < start_.date || (moment().date == start_.date && moment().time < start_.time)) {
            // With a start at day 100 and time 3000, an entry at day 100 and time 2999 is refused,
            // and so is any moment of day 99. Day 100 at time 3000 passes, since both comparisons
            // are strict.
            sys::notify(QStringLiteral("La anotación no puede quedar antes del comienzo de la travesía!"));
            return refuse(*time_);
        }
        return true;
    }

    bool write() override
    {
        // Everything that identifies the entry is copied again just before saving, so the record
        // holds the form's values even if the buffer changed since the place was accepted.
        VDT::FECHA = fecha_.get();
        VDT::HORA = hora_.get();
        VDT::CODLUGAR = lugar_.get();
        VDT::CODIDENTVIAJE = voyage_;
        VDT::CODIDENT = boat_;
        return FormWindow::write();
    }

    // A new entry cancelled takes with it the files attached through its form,
    // which no entry would show; files the voyage had before stay.
    bool canClose() override
    {
        // The base class decides first. If it keeps the form open, the attached files must stay,
        // since the entry may still be saved.
        if (!FormWindow::canClose())
            return false;
        // When the files cannot be removed the form stays open, so the user can try again or save
        // the entry with them.
        if (isInsert() && response() != sys::RequestCompleted && !removeFilesAddedHere())
            return false;
        return true;
    }

private:
    void buildConditions();
    void buildFiles();
    void setRules();

    Moment moment() const { return {qint32(fecha_.get()), qint32(hora_.get())}; }

    // Returns false in each case, so that a check can move the focus and refuse in one return
    // statement.
    bool refuse(const ui::FieldControl& control)
    {
        focusControl(control);
        return false;
    }

    // A moment outside the voyage: the user is told where the voyage lies.
    bool refuseOutside(const ui::FieldControl& control)
    {
        sys::notify(voyages::outsideVoyageMessage(start_, latestArrival_));
        return refuse(control);
    }

    // Clears the place so that a refused one cannot be saved by pressing OK, redraws the window to
    // show it blank, and leaves the focus on the button that picks another.
    void refusePlace()
    {
        lugar_ = 0;
        refreshWindow();
        place_->button->setFocus();
    }

    void refuseDuplicate()
    {
        sys::notify(QStringLiteral("Ya existe punto relevado en el lugar, fecha y hora ingresados"));
        refusePlace();
    }

    void placeAccepted(bool found)
    {
        // the OK pass has its own checks
        if (!found || !isInsert() || inFinalCheck())
            return;
        // moment() reads fecha_ and hora_, not the controls, so what has been typed must be stored
        // before it is tested.
        storeControls();
        if (!voyages::insideVoyage(start_, latestArrival_, moment())) {
            sys::notify(voyages::outsideVoyageMessage(start_, latestArrival_));
            refusePlace();
            return;
        }
        if (voyages::entryExists(voyage_, moment().date, moment().time, qint32(lugar_.get()))) {
            refuseDuplicate();
            return;
        }
        // The record gets its moment and place now, well before write(), because beforeCall in
        // buildFiles reads them from VDT to give a new file its starting values.
        VDT::FECHA = fecha_.get();
        VDT::HORA = hora_.get();
        VDT::CODLUGAR = lugar_.get();
        VDT::CODIDENTVIAJE = voyage_;
        VDT::CODIDENT = boat_;
        KELN3::MOD::ULTFECHA = fecha_.get();
        KELN3::MOD::ULTHORA = hora_.get();
        KELN3::MOD::ULTLUGAR = lugar_.get();
        showFilesOf(moment().date, moment().time);
        if (!tabWidget()->isVisible()) {
            tabWidget()->setVisible(true);
            // Grows the window for the tabs without shrinking it in either direction: a window of
            // 600 x 300 with a size hint of 500 x 450 becomes 600 x 450.
            resize(size().expandedTo(sizeHint()));
        }
    }

    void showFilesOf(qint32 date, qint32 time)
    {
        // The list's condition reads these two members each time it is applied, so they must be
        // set before the list is read again.
        filesDate_ = date;
        filesTime_ = time;
        ui::BrowseList& files = files_->rows();
        // A list already shown is refreshed; one not shown yet is read from its first row. The
        // event after it lets listeners follow the new rows.
        files.hasShown() ? files.refresh() : files.top();
        emit files_->list().listEvent();
    }

    bool removeFilesAddedHere()
    {
        // The files to remove are found by difference: with rows 4 and 7 at opening and 4, 7 and 9
        // now, row 9 goes. Nothing added counts as success, and no transaction is opened.
        QList<qint64> added;
        for (qint64 row : filesOfVoyage(voyage_))
            if (!filesAtOpening_.contains(row))
                added << row;
        if (added.isEmpty())
            return true;
        db::FileManager& files = Access::VIAJESFOT;
        const db::KeptFile kept(files);
        return db::inOneTransaction(files, [&] {
            // Rows are read again by their position and then deleted. The first one that cannot be
            // read or deleted ends the work with false, which canClose turns into a form that
            // stays open.
            for (qint64 row : added)
                if (files.Reget(db::Position{row, {}}) != sys::Benign || files.DeleteRecord() != sys::Benign)
                    return false;
            return true;
        });
    }

    db::Record voyageRecord_;
    qint32 voyage_ = 0;
    // The same number as voyage_, held as a database field for the file list's condition.
    db::Long voyageId_;
    qint32 boat_ = 0;
    Moment start_;
    // The upper limit for a new entry, from voyages::latestArrival. For a stored entry it is the
    // entry's own moment, and no check of a stored entry reads it.
    Moment latestArrival_;
    QString description_;
    db::Date fecha_;   // LOC:FECHA
    db::Time hora_;    // LOC:HORA
    db::Long lugar_;   // LOC:LUGAR
    // The moment whose files are listed; changed through showFilesOf, which also reads the list
    // again.
    db::Date filesDate_;
    db::Time filesTime_;
    ui::FieldControl* date_ = nullptr;
    ui::FieldControl* time_ = nullptr;
    ui::Lookup* place_ = nullptr;
    boats::AttachmentPanel* files_ = nullptr;
    // Filled for a new entry only, the one case in which canClose uses it.
    QSet<qint64> filesAtOpening_;
};

void EntryForm::buildConditions()
{
    addTab(QStringLiteral("Datos Metereológicos"));
    // Each row gives a condition, its prompt and, where it is a measure, its unit. The units are
    // read from the GLO settings while the form is built.
    voyages::addWeatherBlock(*this, voyages::WeatherFields::ofEntry(),
                             {{{voyages::Condition::Water, QStringLiteral("Estado del agua:")},
                               {voyages::Condition::Depth, QStringLiteral("Profundidad:"), GLO::UNIPROFUND.get()},
                               {voyages::Condition::Weather, QStringLiteral("Estado del tiempo:")},
                               {voyages::Condition::Temperature, QStringLiteral("Temperatura:"), GLO::UNITEMP.get()},
                               {voyages::Condition::Humidity, QStringLiteral("Humedad:"), QStringLiteral(" % ")},
                               {voyages::Condition::Pressure, QStringLiteral("Presión:"), GLO::UNIPRE.get()},
                               {voyages::Condition::Wind, QStringLiteral("Condición del viento:")},
                               {voyages::Condition::WindSpeed, QStringLiteral("Velocidad:"), GLO::UNIVELOC.get()},
                               {voyages::Condition::Quadrant, QStringLiteral("Cuadrante")}},
                              voyages::quadrantsClockwise()});
}

// The files of the entry's moment, whatever their place; written by their own
// form at once, whatever becomes of the entry.
void EntryForm::buildFiles()
{
    QWidget* tab = addTab(QStringLiteral("Fotos, imágenes y textos relacionados"));
    // No link field is declared: the rows are chosen by the conditions below, on voyage, date and
    // time together.
    boats::AttachmentList declared{.table = &VIAJESFOT,
                                   .key = &VFT::PORVIAJEYLUGAR,
                                   .link = nullptr,
                                   .path = &VFT::FOTO,
                                   .shown = &VFT::NOTA};
    declared.form = QStringLiteral("UpdateViajesFot");
    declared.remove = QStringLiteral("Eliminar");
    declared.captionedOpen = true;
    declared.preview = false;
    declared.openTip = voyages::voyageFiles(false).openTip;
    files_ = new boats::AttachmentPanel(declared, tab);
    files_->setObjectName(QStringLiteral("entryFiles"));
    currentPage()->addRow(files_);
    // Captures the form and not the values, so one condition serves for the life of the form while
    // showFilesOf changes the moment.
    const auto ofTheMoment = [this](db::View& v) {
        v.addEquals(VFT::CODIDENTVIAJE, voyageId_);
        v.addEquals(VFT::FECHA, filesDate_);
        v.addEquals(VFT::HORA, filesTime_);
    };
    files_->rows().setConditions(ofTheMoment);
    // read before the tab first shows too
    ofTheMoment(files_->rows().view());
    ui::ListPanel& list = files_->list();
    list.beforeCall = [this] {
        // a new file starts at the entry's moment and place, within its voyage
        VIAJESCAB.restore(voyageRecord_);
        // The record's date and time are 0 until a place has been accepted, and then the voyage's
        // departure stands in. This is why VIAJESCAB is restored first. A place of 0 leaves
        // ULTLUGAR as it was.
        KELN3::MOD::ULTFECHA = VDT::FECHA.get() != 0 ? VDT::FECHA.get() : VCB::FECHA.get();
        KELN3::MOD::ULTHORA = VDT::HORA.get() != 0 ? VDT::HORA.get() : VCB::HORA.get();
        if (VDT::CODLUGAR.get() != 0)
            KELN3::MOD::ULTLUGAR = VDT::CODLUGAR.get();
    };
    list.afterCall = [this] { VIAJESCAB.restore(voyageRecord_); };
    ui::keepFormRecordAroundCalls(list, *this);
}

// The moment of a new entry, tested as each part is typed: a moment outside the
// voyage says so, and the cleared field shows what to correct.
void EntryForm::setRules()
{
    // Checks are for new entries; a stored one passes straight through. The hour is handed over
    // with the date, though it may still be blank at this point. An accepted date is shared
    // through ULTFECHA and the focus goes on to the time.
    date_->whenLeft = [this] {
        if (isInsert() && !voyages::dateInsideVoyage(start_, latestArrival_, qint32(fecha_.get()), qint32(hora_.get()))) {
            fecha_ = 0;
            return refuseOutside(*date_);
        }
        KELN3::MOD::ULTFECHA = fecha_.get();
        focusControl(*time_);
        return true;
    };
    time_->whenLeft = [this] {
        if (isInsert() && !voyages::insideVoyage(start_, latestArrival_, moment())) {
            // Only the hour is cleared here: the date was tested when its own field was left.
            hora_ = 0;
            return refuseOutside(*time_);
        }
        KELN3::MOD::ULTHORA = hora_.get();
        return true;
    };
}

// The notes of one entry, shown to be read: the window keeps nothing, so the box
// takes no typing that would be lost without a word (its text can be selected and
// copied).
class EntryNotes : public ui::FormWindow {
public:
    EntryNotes() : FormWindow(QStringLiteral("VerNotasViaje"), VIAJESDET)
    {
        setServes(false, false, false);
        // The box works on a copy, so nothing done in it can reach the VDT record. The entry must
        // be in the buffer before the window is built.
        notes_ = VDT::NOTAS.get();
        ui::FieldControl& notes = addText(notes_, QString(), 10);
        notes.keepsHistory = false;
        notes.readOnly = true;
    }

protected:
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        // The title comes from the VIAJESCAB buffer, so the caller must have the voyage loaded as
        // well as the entry.
        setWindowTitle(QStringLiteral("Notas de ") + VCB::DESCRIPCION.get().trimmed());
    }

    // Reports success without saving, so OK simply closes the window.
    bool write() override { return true; }

private:
    db::String notes_{1000};
};

} // namespace

void UpdateViajesDet() { ui::run<EntryForm>(); }
void VerNotasViaje() { ui::run<EntryNotes>(); }

KELN_PROCEDURE(UpdateViajesDet)
KELN_PROCEDURE(VerNotasViaje)
