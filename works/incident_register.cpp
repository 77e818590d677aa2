// The incident register: the incidents of every boat, each row naming its boat,
// pending, of a period or of one problem type in the period; the works done on the
// highlighted one with their total cost, and the labour and spare-part lines of the
// highlighted work. From here the user keeps the incidents, records the work that
// solved one (on the incident's boat) and prints the list of the tab in view, every
// boat's incidents in it. The title names no boat: the list is not one boat's.
#include "incident_rules.h"
#include "keln4.h"
#include "period_bar.h"
#include "work_lines.h"
#include "works_browse.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace KELN4;

enum Tab { Pending, OfPeriod, OfType };

const works::LineList labourShown{"Mano de obra", "@s50", 150, "@n-11.2b", "", "", ""};
const works::LineList spareShown{"Repuestos utilizados", "@s42", 150, "@n-11.2b", "", "", ""};

class IncidentRegister : public ui::ListWindow {
public:
    IncidentRegister() : ListWindow(QStringLiteral("BrowseProblemasxDescri"), DETPROBL)
    {
        works::PeriodBar::startYearSoFar();
        setWindowTitle(QStringLiteral("Incidentes/problemas registrados"));
        setEnterMovesFocus(true);
        keepPositionIn(&KELN4::frame().ini());
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        period_ = new works::PeriodBar(QStringLiteral("Ocurrido entre el:"));
        layout->insertWidget(0, period_);
        layout->insertWidget(1, typeRow());
        setUpIncidents();
        setFormButtons(QStringLiteral("Probl_Incidente:Ficha"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        layout->addWidget(worksGroup());
        layout->addWidget(linesGroup());
        auto* bottom = new QHBoxLayout;
        bottom->addStretch(1);
        // the list of the tab: nothing to print while it is empty
        list().addRowButton(ui::addRowButton(bottom, this, QStringLiteral("Imprimir"), [this] { print(); }));
        ui::addRowButton(bottom, this, QStringLiteral("Cerrar"), [this] { closeCancelled(); });
        layout->addLayout(bottom);

        connect(period_, &works::PeriodBar::changed, this, [this] { rereadAll(); });
        connect(&list(), &ui::BrowseList::rowShown, this, [this] { showIncident(); });
        connect(&list(), &ui::BrowseList::tabApplied, this, [this](int tab) {
            typeRow_->setVisible(tab == OfType);
            showIncident();
        });
        resize(1000, 760);
    }

    void callForm(int request) override
    {
        const QPointer<IncidentRegister> alive(this);
        ListWindow::callForm(request);
        if (alive)
            showIncident();
    }

protected:
    void aboutToShow() override
    {
        ListWindow::aboutToShow();
        period_->showPeriod();
        typeRow_->setVisible(list().currentTab() == OfType);
    }

    void backInFront() override
    {
        period_->showPeriod();
        ListWindow::backInFront();
        showIncident();
    }

private:
    // The third tab's problem type: its button and the description it chose.
    QWidget* typeRow()
    {
        typeRow_ = new QWidget;
        auto* row = new QHBoxLayout(typeRow_);
        row->setContentsMargins(0, 0, 0, 0);
        auto* prompt = new QLabel(QStringLiteral("Seleccione el incidente/problema a consultar:"));
        QPushButton* pick = ui::FormWindow::ellipsisButton(QStringLiteral("Abre la lista de incidentes y problemas"));
        pick->setObjectName(QStringLiteral("pickType"));
        prompt->setBuddy(pick);
        typeShown_ = new QLineEdit;
        typeShown_->setObjectName(QStringLiteral("type"));
        typeShown_->setReadOnly(true);
        typeShown_->setFocusPolicy(Qt::NoFocus);
        typeShown_->setMinimumWidth(typeShown_->fontMetrics().averageCharWidth() * 52);
        row->addWidget(prompt);
        row->addWidget(pick);
        row->addWidget(typeShown_);
        row->addStretch(1);
        connect(pick, &QPushButton::clicked, this, [this] { pickType(); });
        return typeRow_;
    }

    void setUpIncidents()
    {
        ui::BrowseList& l = list();
        // Every boat's incidents, each with its boat, as the listings print them.
        ui::ListTab& pending = l.addTab(QStringLiteral("Pendientes de solucionar"), &DPB::PORPENDSOLU);
        pending.conditions = [this](db::View& v) { v.addEquals(DPB::FECSOLU, noDate_); };
        pending.locator = ui::ListTab::Locator::Step;
        pending.locatorField = &DPB::FECSOLU;
        ui::ListTab& period = l.addTab(QStringLiteral("Ocurridos en un período"), &DPB::PORFECHA);
        period.conditions = [](db::View& v) { v.addBetween(DPB::FECHA, MOD::DESDE, MOD::HASTA); };
        period.locator = ui::ListTab::Locator::Step;
        period.locatorField = &DPB::FECHA;
        // the type by the description the incidents were given, newest first: the
        // same name as the type's, as its listing selects them
        ui::ListTab& type = l.addTab(QStringLiteral("Filtrar un incidente o problema determinado"),
                                     &DPB::PORDESCRIPCIONFECHA);
        type.conditions = [this](db::View& v) {
            v.addSameName(DPB::DESCRIPROBL, chosenType_);
            v.addBetween(DPB::FECHA, MOD::DESDE, MOD::HASTA);
        };
        type.locator = ui::ListTab::Locator::Step;
        type.locatorField = &DPB::FECHA;
        l.addJoin(BARCOS, BAR::PORCODINTERNO, {&DPB::CODIDENT});
        l.addColumn(DPB::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
        l.addColumn(DPB::DESCRIPROBL, QStringLiteral("Detalle del incidente/problema"), QStringLiteral("@s50"), 200);
        l.addColumn(DPB::FECSOLU, QStringLiteral("Solucionado"), QStringLiteral("@d06b"), 44);
        l.addColumn(DPB::NROIDREPR, QString(), QStringLiteral("@n-14"), 0);
        l.addColumn(BAR::NOMBRE, QStringLiteral("Embarcación"), QStringLiteral("@s30"), 90);
        l.addDetailText(QStringLiteral("Observaciones del incidente/problema:"), DPB::OBSERVACION, 3);
    }

    QGroupBox* worksGroup()
    {
        auto* box = new QGroupBox(QStringLiteral("Detalle de trabajos realizados para solucionarlo"));
        auto* layout = new QVBoxLayout(box);
        works_ = new ui::BrowseList(RELTRPRB);
        works_->setObjectName(QStringLiteral("works"));
        works_->setOrder(&RTP::PORPROBLEMA);
        works_->setConditions([this](db::View& v) { v.addEquals(RTP::NROIDREPR, incident_); });
        works_->addJoin(TRABAJOS, TRA::PORNROINTERNO, {&RTP::NROREGTRA});
        works_->addColumn(TRA::FECHA, QStringLiteral("Fecha de\nrealización"), QStringLiteral("@d06"), 44);
        works_->addColumn(TRA::DESCRIPCION, QStringLiteral("Descripción del trabajo realizado"), QStringLiteral("@s50"),
                          200);
        works::addSupplierColumn(*works_);
        works_->addColumn(TRA::PRECIO, QStringLiteral("Costo"), QStringLiteral("@n11.2b"), 50).right();
        works_->addColumn(RTP::NROREGTRA, QString(), QStringLiteral("@n-14"), 0);
        // a few works an incident: the incidents take the room
        works_->setMinimumHeight(90);
        works_->setMaximumHeight(160);
        layout->addWidget(works_);
        auto* row = new QHBoxLayout;
        // the highlighted incident's work: none while there is none
        list().addRowButton(ui::addRowButton(row, this, QStringLiteral("Cargar trabajo relacionado"), [this] { solve(); }));
        row->addStretch(1);
        auto* totalPrompt = new QLabel(QStringLiteral("Total:"));
        total_ = new QLineEdit;
        total_->setObjectName(QStringLiteral("total"));
        total_->setReadOnly(true);
        total_->setFocusPolicy(Qt::NoFocus);
        total_->setAlignment(Qt::AlignRight);
        total_->setFixedWidth(total_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000.00")) + 16);
        totalPrompt->setBuddy(total_);
        row->addWidget(totalPrompt);
        row->addWidget(total_);
        layout->addLayout(row);
        connect(works_, &ui::BrowseList::rowShown, this, [this] { showWork(); });
        connect(works_, &ui::BrowseList::tabApplied, this, [this] {
            updateTotal();
            showWork();
        });
        return box;
    }

    QGroupBox* linesGroup()
    {
        auto* box = new QGroupBox(QStringLiteral("Detalle de mano de obra  y repuestos"));
        auto* layout = new QHBoxLayout(box);
        labour_ = new ui::ListPanel(TRABADET);
        spare_ = new ui::ListPanel(DETATRAB);
        works::setUpLabourLines(*labour_, work_, labourShown);
        works::setUpSpareLines(*spare_, work_, spareShown);
        for (ui::ListPanel* panel : {labour_, spare_}) {
            panel->setReadOnly(true);
            panel->setMinimumHeight(90);
            panel->setMaximumHeight(180);
            layout->addWidget(panel, 1);
        }
        return box;
    }

    // The incident highlighted (the buffers hold it): its works, from the first for
    // another incident, on the work highlighted for the same one.
    void showIncident()
    {
        incident_ = list().isEmpty() ? 0 : DPB::NROIDREPR.get();
        // as it first shows, the works list reads itself
        if (works_->isVisible()) {
            works_->refresh();
            updateTotal();
        }
        showWork();
    }

    void showWork()
    {
        work_ = works_->isEmpty() ? 0 : TRA::NROREGTRA.get();
        for (ui::ListPanel* panel : {labour_, spare_})
            if (panel->list().isVisible())
                panel->list().refresh();
    }

    // LOC:TOTAL: the costs of every work of the incident, exact.
    void updateTotal()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        totalValue_ = works_->view().sum(TRA::PRECIO);
        QApplication::restoreOverrideCursor();
        // a sum of what could be read is no total: none is shown
        total_->setText(works_->view().failed() ? QString()
                                                : ui::Picture(QStringLiteral("@n13.2")).format(totalValue_));
    }

    void rereadAll()
    {
        period_->showPeriod();
        if (list().isVisible())
            list().refresh();
        showIncident();
    }

    void pickType()
    {
        if (!period_->copyEntries())
            return;
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QStringLiteral("SelectMaeProble"));
        // a list closed without a choice keeps the type chosen before
        if (GLOBALRESPONSE == sys::RequestCompleted)
            chosenType_ = MPB::DESCRIPCION.get();
        typeShown_->setText(chosenType_.get());
        rereadAll();
    }

    // "Cargar trabajo relacionado": the works that solved the highlighted incident,
    // of whichever boat (each work is recorded on the incident's boat, with its
    // engines and parts), when it is still pending as stored now.
    void solve()
    {
        if (list().isEmpty() || !list().readSelection())
            return;
        const works::SolvingRefusal refusal =
            works::solvingRefusal(qint32(DPB::NROIDREPR.get()), qint32(DPB::FECSOLU.get()));
        if (refusal == works::SolvingRefusal::NoIncident)
            return;
        if (refusal != works::SolvingRefusal::None) {
            sys::notify(works::solvingMessage(refusal));
            return;
        }
        ui::callProcedure(QStringLiteral("TrabajoSoluProbWindow"));
        list().refresh();
        showIncident();
    }

    void print()
    {
        if (list().isEmpty() || !period_->copyEntries())
            return;
        switch (list().currentTab()) {
        case Pending:
            ui::callProcedure(QStringLiteral("PrintIncidentesPendientes"));
            break;
        case OfPeriod:
            ui::callProcedure(QStringLiteral("PrintIncidentesenunperiodo"));
            break;
        default:
            MOD::DESCRIPCION = chosenType_.get();
            if (MOD::DESCRIPCION.isEmpty())
                return;
            ui::callProcedure(QStringLiteral("PrintIncidenteenunperiodo"));
        }
        period_->showPeriod();
        list().refresh();
        showIncident();
    }

    works::PeriodBar* period_;
    QWidget* typeRow_;
    QLineEdit* typeShown_;
    ui::BrowseList* works_;
    QLineEdit* total_;
    ui::ListPanel* labour_;
    ui::ListPanel* spare_;
    db::Long noDate_;              // the pending ones have none
    db::String chosenType_{50};    // the third tab's problem type, by its description
    db::Long incident_;            // the highlighted incident, whose works are listed
    db::Long work_;                // the highlighted work, whose lines are listed
    db::Decimal totalValue_{7, 2};   // LOC:TOTAL
};

} // namespace

void BrowseProblemasxDescri() { ui::run<IncidentRegister>(); }

KELN_PROCEDURE(BrowseProblemasxDescri)
