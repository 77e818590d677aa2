// "Vencimientos y obligaciones pendientes": the obligations of every boat, each
// row naming its boat, either all still open or all due in a period, with their
// payment. The title names no boat: the list is not one boat's.
#include "obligations.h"
#include "period_entries.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QVBoxLayout>

namespace {

// The values are the tabs' positions in the order the constructor adds them, since tabApplied
// hands over an index that is compared with All: reordering the addTab calls means reordering
// these too.
enum Tab { Open, All };

// Adding, changing and deleting go through UpdateObligaciones. A payment goes through
// CancelarObligacion, which is given the obligation's number and reads the record again itself, so
// it does not depend on what the list left in the buffer.
class ObligationList : public ui::ListWindow {
public:
    ObligationList() : ListWindow(QStringLiteral("VerObligaciones"), OBLIGACI)
    {
        setWindowTitle(QStringLiteral("Vencimientos y obligaciones pendientes"));
        setEnterMovesFocus(true);
        period_ = new expenses::PeriodEntries(QStringLiteral("Entre el"), QStringLiteral("@d06b"),
                                              QStringLiteral("y el"), QStringLiteral("@d06b"));
        // Both dates start as today, so the second tab first covers just what falls due today.
        period_->set(db::today(), db::today());
        period_->addStretch();
        connect(period_, &expenses::PeriodEntries::changed, this, [this] { list().refresh(); });
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, period_);

        ui::BrowseList& l = list();
        // Not limited to the current boat: what falls due falls due whatever boat is
        // being worked on.
        const auto byDueDate = [](ui::ListTab& tab) {
            // The tab is returned by pointer so that its conditions can be assigned in the same
            // statement that adds it.
            tab.locator = ui::ListTab::Locator::Step;
            tab.locatorField = &OBL::FECHA;
            return &tab;
        };
        // A blank state marks an obligation as open; pay() goes by the same mark.
        byDueDate(l.addTab(QStringLiteral("Pendientes a la fecha"), &OBL::PORESTADO))->conditions =
            [this](db::View& v) { v.addEquals(OBL::ESTADO, blank_); };
        // The dates are read through period_ each time the condition runs, not copied here, so
        // dates typed later count.
        byDueDate(l.addTab(QStringLiteral("Todas "), &OBL::PORFECHA))->conditions = [this](db::View& v) {
            v.addBetween(OBL::FECHA, period_->from(), period_->to());
        };
        l.addJoin(CENTINFO, CEN::PORTIPO, {&OBL::TIPO});
        l.addJoin(BARCOS, BAR::PORCODINTERNO, {&OBL::CODIDENT});
        l.addColumn(CEN::DESCRIPCION, QStringLiteral("Descripción"), QStringLiteral("@s30"), 120);
        l.addColumn(BAR::NOMBRE, QStringLiteral("Embarcación"), QStringLiteral("@s30"), 90);
        l.addColumn(OBL::FECHA, QStringLiteral("Fecha Vto."), QStringLiteral("@d06"), 44);
        l.addColumn(OBL::PRECIO, QStringLiteral("Importe"), QStringLiteral("@n-17.2"), 64).right();
        l.addColumn(OBL::SALDO, QStringLiteral("Saldo actual"), QStringLiteral("@n-17.2"), 64).right();
        // Cut first, then simplified: line breaks and runs of spaces become single spaces, so
        // notes of several lines fit one row and may end up shorter than 255 characters.
        l.addComputed(QStringLiteral("Observaciones"), QStringLiteral("@s255"), 200,
                      [] { return OBL::OBSERVACION.get().left(255).simplified(); });
        l.addColumn(OBL::NROREGOBL, QStringLiteral("Nro Reg Obl"), QStringLiteral("@n-14"), 0);
        l.addColumn(OBL::ESTADO, QStringLiteral("Estado"), QStringLiteral("@s1"), 0);
        // The first tab takes no account of the period, so its dates are hidden there.
        connect(&l, &ui::BrowseList::tabApplied, this, [this](int tab) { period_->setVisible(tab == All); });

        setFormButtons(QStringLiteral("UpdateObligaciones"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        pay_ = addButtonOnRow(QStringLiteral("Cancelar / Renovar obligación"), [this] { pay(); });
        setCloseButton(QStringLiteral("Cerrar"));
        resize(900, 440);
    }

private:
    // Only an open obligation is paid; on a closed one the button does nothing.
    void pay()
    {
        if (request() == sys::ViewRecord || list().isEmpty())
            return;
        // Brings the selected row into the OBLIGACI buffer, which the tests below and the number
        // handed over are read from.
        list().loadSelection();
        if (OBL::NROREGOBL.get() <= 0 || !OBL::ESTADO.isEmpty())
            return;
        expenses::obligationToPay() = qint32(OBL::NROREGOBL.get());
        GLOBALREQUEST = sys::InsertRecord;
        ui::callProcedure(QStringLiteral("CancelarObligacion"));
        // Runs whether the payment was saved or cancelled. With 400 owed, paying 150 leaves the
        // row with 250; paying 400 closes the obligation, which then leaves the first tab.
        list().refresh();
    }

    expenses::PeriodEntries* period_;
    QPushButton* pay_;
    db::String blank_{1};
};

} // namespace

void VerObligaciones() { ui::run<ObligationList>(); }

KELN_PROCEDURE(VerObligaciones)
