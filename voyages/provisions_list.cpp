// "Plan de provisiones" of the voyage in the VIAJESCAB buffer: what was bought for
// it, all of it by the crew member responsible, or that of one crew member, with
// the total of every row the tab lists and the printed list per crew member.
#include "consumption_total.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum TabIndex { Complete = 0, ByPerson = 1 };

class ProvisionsList : public ui::ListWindow {
public:
    ProvisionsList() : ListWindow(QStringLiteral("VerConsumosTrav"), GASTOS)
    {
        // The voyage's own boat, whichever is current: the voyage may come from the
        // voyages of every boat or from a query.
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Consumos realizados en el "), VCB::CODIDENT.get()));
        setEnterMovesFocus(true);
        // The voyage the caller left in the buffer, kept for the window's life: the
        // forms and the report find it there again whatever was read meanwhile.
        voyageRecord_ = VIAJESCAB.save();
        voyage_ = VCB::CODIDENTVIAJE.get();

        ui::BrowseList& l = list();
        ui::ListTab& complete = l.addTab(QStringLiteral("Completo"), &GSA::PORVIAJEYTRIPU);
        complete.conditions = [this](db::View& v) {
            v.addEquals(GSA::CODIDENTVIAJE, voyage_);
            v.addAtLeast(GSA::CODIDENTVIAJE, one_);
        };
        complete.locator = ui::ListTab::Locator::Step;
        complete.locatorField = &GSA::CODIDENTTRIPU;
        ui::ListTab& byPerson = l.addTab(QStringLiteral("Por Tripulante"), &GSA::PORTRIPULANTE);
        byPerson.conditions = [this](db::View& v) {
            v.addEquals(GSA::CODIDENTTRIPU, person_);
            v.addAtLeast(GSA::CODIDENTTRIPU, one_);
            v.addEquals(GSA::CODIDENTVIAJE, voyage_);
        };
        byPerson.locator = ui::ListTab::Locator::Step;
        byPerson.locatorField = &GSA::FECHA;
        l.addJoin(TRIPULANTES, TRI::PORCODIGO, {&GSA::CODIDENTTRIPU});
        l.addJoin(CENTINFO, CEN::PORTIPO, {&GSA::TIPOGASTO});
        l.addColumn(TRI::APEYNOMBRE, QStringLiteral("Responsable"), QStringLiteral("@s30"), 120);
        l.addColumn(GSA::DESCRIPCION, QStringLiteral("Provisiones"), QStringLiteral("@s50"), 200);
        l.addColumn(GSA::PRECIO, QStringLiteral("Importe"), QStringLiteral("@n-15.2"), 60).right();
        for (db::Long* id : {&GSA::CODIDENTTRIPU, &GSA::NROINTGASTO, &GSA::TIPOGASTO})
            l.addColumn(*id, QString(), QStringLiteral("@n-14"), 0);
        l.addDetail(QStringLiteral("Clase de consumo:"), CEN::DESCRIPCION, QStringLiteral("@s30"));

        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        layout->insertLayout(0, makeHeading());
        layout->insertLayout(2, makeTabButtonAndTotal());

        setFormButtons(QStringLiteral("UpdateConsumosxTrav"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        QPushButton* print = addButton(QString(), [this] { printProvisions(); });
        print->setObjectName(QStringLiteral("print"));
        print->setToolTip(QStringLiteral("Imprimir"));
        const QIcon printer = QIcon::fromTheme(QStringLiteral("document-print"));
        if (printer.isNull())
            print->setText(QStringLiteral("Imprimir"));
        else
            print->setIcon(printer);
        setCloseButton(QStringLiteral("Cerrar"));

        connect(&l, &ui::BrowseList::tabApplied, this, [this](int tab) {
            choosePerson_->setVisible(tab == ByPerson);
            showTotal();
        });
        // the "Por Tripulante" tab lists the person of the row highlighted last
        connect(&l, &ui::BrowseList::rowShown, this, [this] {
            if (!list().isEmpty())
                person_ = GSA::CODIDENTTRIPU.get();
        });
        resize(720, 480);
    }

    void callForm(int request) override
    {
        VIAJESCAB.restore(voyageRecord_);
        if (request == sys::InsertRecord) {
            // A provision added under "Por Tripulante" starts with that tab's person
            // as its responsible; one added under "Completo" with nobody.
            TRIPULANTES.clear();
            if (list().currentTab() == ByPerson && person_.get() > 0) {
                TRI::CODIDENTTRIPU = person_.get();
                if (Access::TRIPULANTES.TryFetch(TRI::PORCODIGO) != sys::Benign)
                    TRIPULANTES.clear();
            }
            ui::callProcedure(QStringLiteral("NuevoConsumoxTrav"));
            if (GLOBALRESPONSE != sys::RequestCompleted || !list().positionOnBuffer())
                list().refresh();
        } else {
            ListWindow::callForm(request);
        }
        VIAJESCAB.restore(voyageRecord_);
        showTotal();
    }

protected:
    void backInFront() override
    {
        ListWindow::backInFront();
        showTotal();
    }

private:
    QLayout* makeHeading()
    {
        auto* row = new QHBoxLayout;
        auto* prompt = new QLabel(QStringLiteral("Plan de provisiones para la travesía del:"));
        QFont bold = prompt->font();
        bold.setBold(true);
        prompt->setFont(bold);
        auto* heading = new QLabel(ui::Picture(QStringLiteral("@d06")).format(VCB::FECHA) + QStringLiteral("   ") +
                                   VCB::DESCRIPCION.get().trimmed());
        heading->setObjectName(QStringLiteral("heading"));
        heading->setFont(bold);
        row->addWidget(prompt);
        row->addWidget(heading, 1);
        return row;
    }

    QLayout* makeTabButtonAndTotal()
    {
        auto* below = new QHBoxLayout;
        choosePerson_ = new QPushButton(QStringLiteral("Seleccionar Tripulante"));
        choosePerson_->setAutoDefault(false);
        choosePerson_->setVisible(false);
        connect(choosePerson_, &QPushButton::clicked, this, [this] { choosePerson(); });
        below->addWidget(choosePerson_);
        below->addStretch(1);
        total_ = voyages::addTotalEntry(below);
        return below;
    }

    // A crew member of this voyage, picked from its crew.
    void choosePerson()
    {
        VIAJESCAB.restore(voyageRecord_);
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QStringLiteral("BrowseViajesPasa"));
        if (GLOBALRESPONSE == sys::RequestCompleted)
            person_ = PAS::CODIDENTTRIPU.get();
        VIAJESCAB.restore(voyageRecord_);
        list().top();
        showTotal();
    }

    void printProvisions()
    {
        VIAJESCAB.restore(voyageRecord_);
        ui::callProcedure(QStringLiteral("ProvisionesxTravesia"));
        VIAJESCAB.restore(voyageRecord_);
        list().refresh();
        showTotal();
    }

    void showTotal() { voyages::showConsumptionTotal(list(), total_); }

    db::Record voyageRecord_;
    db::Long voyage_;
    db::Long person_;
    db::Long one_{1};
    QPushButton* choosePerson_ = nullptr;
    QLineEdit* total_ = nullptr;
};

} // namespace

void VerConsumosTrav() { ui::run<ProvisionsList>(); }

KELN_PROCEDURE(VerConsumosTrav)
