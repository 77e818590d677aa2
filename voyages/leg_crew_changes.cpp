/*
 * Lists the crew changes of one leg on a tab of a leg form and guards their removal. The leg's key
 * sits in four member values that the list's conditions hold by reference, so showing another leg
 * means setting them and then refreshing the list. Adding, changing and deleting all go through
 * the crew change form. A delete first searches the whole voyage for a later change of the same
 * person, working from the VIAMOVPA buffer.
 */
#include "leg_crew_changes.h"

#include "crew_on_board.h"
#include "voyage_write.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_record_calls.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"

#include <QFormLayout>
#include <QPushButton>

namespace voyages {

bool hasLaterCrewChange(qint32 voyage, qint32 person, const Moment& after)
{
    // The caller's own change sits in this same buffer and is still needed after the search, so
    // the file is put back on every return.
    const db::KeptFile kept(Access::VIAMOVPA);
    // Clearing leaves the key parts after the voyage empty, so the walk starts at the voyage's
    // first row and not at one leg.
    VIAMOVPA.clear();
    VMP::CODIDENTVIAJE = voyage;
    Access::VIAMOVPA.SetKeyFrom(VMP::PORVIAJEYTRAMO);
    while (Access::VIAMOVPA.TryNext() == sys::Benign && VMP::CODIDENTVIAJE.get() == voyage) {
        if (VMP::CODIDENTTRIPU.get() != person)
            continue;
        const qint64 date = VMP::FECHMOV.get(), time = VMP::HORAMOV.get();
        // Strictly later: against day 100 at time 3000, a row at that same moment does not count,
        // while day 100 at 3001 or day 101 at time 1 does. A change therefore never blocks its own
        // removal.
        if (date > after.date || (date == after.date && time > after.time))
            return true;
    }
    return false;
}

bool crewChangeMayGo()
{
    if (!hasLaterCrewChange(qint32(VMP::CODIDENTVIAJE.get()), qint32(VMP::CODIDENTTRIPU.get()),
                            {qint32(VMP::FECHMOV.get()), qint32(VMP::HORAMOV.get())}))
        return true;
    sys::notify(QStringLiteral("El tripulante tiene movimientos posteriores en la travesía|Borrelos y luego vuelva a "
                               "intentar"));
    return false;
}

void listLegCrewChanges(ui::BrowseList& l, const QString& personHeading, db::Long& voyage, db::Long& place,
                        db::Date& date, db::Time& time)
{
    l.setOrder(&VMP::PORVIAJEYTRAMO);
    // The four values are captured by reference and must outlive the list.
    l.setConditions([&voyage, &place, &date, &time](db::View& v) {
        v.addEquals(VMP::CODIDENTVIAJE, voyage);
        v.addEquals(VMP::CODLUGPARTIDA, place);
        v.addEquals(VMP::FECHAPARTIDA, date);
        v.addEquals(VMP::HORAPARTIDA, time);
    });
    l.addJoin(TRIPULANTES, TRI::PORCODIGO, {&VMP::CODIDENTTRIPU});
    l.addColumn(VMP::FECHMOV, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
    l.addColumn(VMP::HORAMOV, QStringLiteral("Hora"), QStringLiteral("@t1"), 28);
    l.addColumn(TRI::APEYNOMBRE, personHeading, QStringLiteral("@s30"), 120);
    l.addComputed(QStringLiteral("Movimiento"), QStringLiteral("@s15"), 60, [] { return moveCaption(VMP::CODMOV.get()); });
    l.addColumn(VMP::CAUSA, QStringLiteral("Causa"), QStringLiteral("@s255"), 160);
}

bool deleteCrewChanges(const LegKey& leg)
{
    const db::KeptFile kept(Access::VIAMOVPA);
    // All four parts of the leg's key must match, so the changes of the voyage's other legs stay.
    return deleteRows(Access::VIAMOVPA, rowsWith(Access::VIAMOVPA, VMP::PORVIAJEYTRAMO,
                                                 {{&VMP::CODIDENTVIAJE, leg.voyage},
                                                  {&VMP::CODLUGPARTIDA, leg.place},
                                                  {&VMP::FECHAPARTIDA, leg.date},
                                                  {&VMP::HORAPARTIDA, leg.time}}));
}

LegCrewChanges::LegCrewChanges(ui::FormWindow& form) : QObject(&form), form_(form)
{
    panel_ = new ui::ListPanel(VIAMOVPA);
    panel_->setMinimumHeight(220);
    form.currentPage()->addRow(panel_);
    listLegCrewChanges(panel_->list(), QStringLiteral("Tripulante"), voyage_, place_, date_, time_);
    panel_->setForm(QStringLiteral("CambioenTripu:Ficha"), {}, {}, {});
    panel_->addButton(QStringLiteral("Agregar"), [this] {
        // With no mayAdd set, adding is allowed.
        if (mayAdd && !mayAdd())
            return;
        panel_->callForm(sys::InsertRecord);
    });
    change_ = panel_->addButton(QStringLiteral("Cambiar"), [this] {
        if (!panel_->list().isEmpty())
            panel_->callForm(sys::ChangeRecord);
    });
    remove_ = panel_->addButton(QStringLiteral("Borrar"), [this] { remove(); });
    // the change form takes its leg from the buffer: the leg whose changes are listed
    panel_->beforeCall = [this] {
        putLegKey({qint32(voyage_.get()), qint32(place_.get()), qint32(date_.get()), qint32(time_.get())});
    };
    ui::keepFormRecordAroundCalls(*panel_, form_);
    connect(panel_, &ui::ListPanel::listEvent, this, [this] { updateButtons(); });
}

void LegCrewChanges::showLeg(const LegKey& leg)
{
    voyage_ = leg.voyage;
    place_ = leg.place;
    date_ = leg.date;
    time_ = leg.time;
    // Only after the four values are set, since the conditions take the leg from them.
    panel_->list().refresh();
    updateButtons();
}

void LegCrewChanges::setReadOnly(bool readOnly)
{
    panel_->setReadOnly(readOnly);
    // Hides every button found inside the panel, not only the three added here.
    for (QPushButton* b : panel_->findChildren<QPushButton*>())
        b->setVisible(!readOnly);
}

void LegCrewChanges::updateButtons()
{
    const bool rows = !panel_->list().isEmpty();
    change_->setEnabled(rows);
    remove_->setEnabled(rows);
}

void LegCrewChanges::remove()
{
    ui::BrowseList& l = panel_->list();
    // The selected row has to be read before crewChangeMayGo, which takes the voyage, person and
    // moment from the buffer.
    if (l.isEmpty() || !l.readSelection())
        return;
    if (crewChangeMayGo())
        panel_->callForm(sys::DeleteRecord);
}

} // namespace voyages
