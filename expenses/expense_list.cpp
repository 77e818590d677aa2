// "Gastos varios realizados en el ...": the current boat's expenses of a period, by
// type, all of them, or those of one object of the boat, with the total of what is
// listed. The object tabs follow the object of the expense last highlighted, or the
// one chosen with the tab's button.
#include "expense_objects.h"
#include "expense_rules.h"
#include "period_entries.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A tab of the list: its order, and for an object tab the expense's link to the
// object and the object's id in its table's buffer.
struct ExpenseTab {
    const char* caption;
    db::Key* order;
    db::Long* link = nullptr;         // null: the type and all-expenses tabs
    db::Long* object = nullptr;
    const char* pickCaption = nullptr;
    const char* pickList = nullptr;
};

const QList<ExpenseTab>& expenseTabs()
{
    static const QList<ExpenseTab> tabs{
        {"Por Tipo", &GSA::PORTIPOGASTO, nullptr, nullptr, "Elegir Tipo", "BrowseCenInfo"},
        {"Todos", &GSA::PORBARCOYFECHA},
        {"De motores", &GSA::PORMOTORYFECHA, &GSA::CODIDENTMOT, &MOT::CODIDENTMOT, "Elegir motor", "SelectMotores"},
        {"De la pata", &GSA::PORPATAYFECHA, &GSA::CODIDENTPAT, &PAT::CODIDENTPAT, "Elegir Pata", "SelectPatas"},
        {"De Mot. Secundarios", &GSA::PORMOTSECUNYFECHA, &GSA::CODIDENTSEC, &MTS::CODIDENTSEC,
         "Elegir Mot. Secundario", "SelectMotorSec"},
        {"De piezas", &GSA::PORPARTEYFECHA, &GSA::CODIDENTPAR, &PAR::CODIDENTPAR, "Elegir pieza", "SelectPartes"},
        {"De accesorios", &GSA::PORACCESORIOYFECHA, &GSA::CODIDENTACC, &ACC::CODIDENTACC, "Elegir accesorio",
         "SelectAccesorios"},
        {"De armamento", &GSA::POREQUIPYFECHA, &GSA::CODIDENTEQUIP, &EQU::CODIDENTEQUIP, "Elegir equipamiento",
         "BrowseEquipamientos"},
        {"De sectores", &GSA::PORSECTORYFECHA, &GSA::CODIDENTSECTO, &SEC::CODIDENTSECTO, "Elegir sector",
         "SelectSectores"},
    };
    return tabs;
}

class ExpenseList : public ui::ListWindow {
public:
    ExpenseList() : ListWindow(QStringLiteral("VerGastos"), GASTOS)
    {
        setWindowTitle(QStringLiteral("Gastos varios realizados en el ") + GLO::NOMBRE.get().trimmed());
        boats::showsCurrentBoat(*this);
        setEnterMovesFocus(true);

        period_ = new expenses::PeriodEntries(QStringLiteral("Realizados entre el:"), QStringLiteral("@d06b"),
                                              QStringLiteral("y el:"), QStringLiteral("@d06"));
        period_->set(expenses::monthToToday(db::today()).from, db::today());
        period_->addButton(QStringLiteral("En los últimos 90 días"), [this] {
            const expenses::Period p = expenses::lastNinetyDays(db::today());
            period_->set(p.from, p.to);
        });
        period_->addButton(QStringLiteral("En el último año"), [this] {
            const expenses::Period p = expenses::lastYear(db::today());
            period_->set(p.from, p.to);
        });
        period_->addStretch();
        connect(period_, &expenses::PeriodEntries::changed, this, [this] { rebuild(); });

        ui::BrowseList& l = list();
        for (const ExpenseTab& t : expenseTabs())
            addTab(t);
        l.addColumn(GSA::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 40);
        l.addColumn(GSA::DESCRIPCION, QStringLiteral("Descripción del gasto"), QStringLiteral("@s50"), 200);
        l.addColumn(GSA::PRECIO, QStringLiteral("Importe"), QStringLiteral("@n-15.2"), 60).right();
        for (db::Long* id : {&GSA::CODIDENT, &GSA::CODIDENTMOT, &GSA::CODIDENTSEC, &GSA::CODIDENTPAR,
                             &GSA::CODIDENTPAT, &GSA::CODIDENTEQUIP, &GSA::CODIDENTACC, &GSA::CODIDENTSECTO,
                             &GSA::NROINTGASTO, &GSA::TIPOGASTO})
            l.addColumn(*id, QString(), QStringLiteral("@n-14"), 0);

        // the tab's own pick button on the left, the total on the right; only the
        // button of the tab in front shows, and only it takes room from the total
        auto* below = new QHBoxLayout;
        for (const ExpenseTab& t : expenseTabs()) {
            QPushButton* b = nullptr;
            if (t.pickCaption) {
                b = new QPushButton(QString::fromUtf8(t.pickCaption));
                if (!pickButtons_.isEmpty())
                    b->hide();   // "Por Tipo" is in front as the list opens
                b->setAutoDefault(false);
                const QString pickList = QString::fromLatin1(t.pickList);
                connect(b, &QPushButton::clicked, this, [this, pickList] { choose(pickList); });
                below->addWidget(b);
            }
            pickButtons_ << b;
        }
        below->addStretch(1);
        auto* totalLabel = new QLabel(QStringLiteral("Total:"));
        total_ = new QLineEdit;
        total_->setObjectName(QStringLiteral("total"));
        total_->setReadOnly(true);
        total_->setFocusPolicy(Qt::NoFocus);
        total_->setAlignment(Qt::AlignRight);
        total_->setFixedWidth(total_->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('0'))) + 12);
        totalLabel->setBuddy(total_);
        below->addWidget(totalLabel);
        below->addWidget(total_);

        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        layout->insertWidget(0, period_);
        layout->insertLayout(2, below);

        // new expenses come only through "Agregar", which runs the series of entries
        setFormButtons(QStringLiteral("UpdateGastos"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));

        connect(&l, &ui::BrowseList::tabApplied, this, [this](int tab) {
            for (int i = 0; i < pickButtons_.size(); ++i)
                if (pickButtons_[i])
                    pickButtons_[i]->setVisible(i == tab);
            showTotal();
        });
        connect(&l, &ui::BrowseList::rowShown, this, [this] {
            if (!list().isEmpty())
                expenses::loadObjectsOfExpense();
        });
        resize(760, 520);
    }

    void callForm(int request) override
    {
        if (this->request() == sys::ViewRecord)
            return;
        if (request == sys::InsertRecord) {
            GLOBALREQUEST = 0;
            ui::callProcedure(QStringLiteral("NuevoGastoWindow"));
            list().refresh();
        } else {
            ListWindow::callForm(request);
        }
        showTotal();
    }

protected:
    void aboutToShow() override
    {
        readFirstEngineAndLeg();
        ListWindow::aboutToShow();
    }

    void backInFront() override
    {
        ListWindow::backInFront();
        showTotal();
    }

private:
    void addTab(const ExpenseTab& t)
    {
        ui::ListTab& tab = list().addTab(QString::fromUtf8(t.caption), t.order);
        db::Long* link = t.link;
        db::Long* object = t.object;
        // "Por Tipo" and "Todos" are the boat's sundry expenses; an object's tab also
        // lists what its voyages spent on it.
        tab.conditions = [this, link, object](db::View& v) {
            v.addEquals(GSA::CODIDENT, GLO::NROINTERNO);
            if (link) {
                v.addEquals(*link, *object);
                v.addAtLeast(*link, one_);   // no object chosen: nothing listed
            } else {
                v.addEquals(GSA::CODIDENTVIAJE, zero_);
            }
            v.addBetween(GSA::FECHA, period_->from(), period_->to());
        };
        tab.locator = ui::ListTab::Locator::Step;
        if (t.order == &GSA::PORTIPOGASTO)
            tab.locatorField = &GSA::TIPOGASTO;
        else
            tab.locatorField = &GSA::FECHA;
    }

    // The engine tab opens on the boat's first engine, the leg tab on its first leg.
    void readFirstEngineAndLeg()
    {
        MOTORES.clear();
        MOT::CODIDENT = GLO::NROINTERNO.get();
        Access::MOTORES.SetKeyFrom(MOT::PORBARCO);
        if (Access::MOTORES.TryNext() != sys::Benign || MOT::CODIDENT.get() != GLO::NROINTERNO.get()) {
            MOTORES.clear();
            return;
        }
        const qint32 engine = qint32(MOT::CODIDENTMOT.get());
        PAT::CODIDENTMOT = engine;
        Access::PATAS.SetKeyFrom(PAT::PORMOTOR);
        if (Access::PATAS.TryNext() != sys::Benign || PAT::CODIDENTMOT.get() != engine)
            PATAS.clear();
    }

    void choose(const QString& pickList)
    {
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(pickList);
        rebuild();
    }

    // The rows read again: another tab object or period lists from its first row,
    // the same ones keep the row highlighted.
    void rebuild()
    {
        list().refresh();
        showTotal();
    }

    // The total of every row the tab, its object and the period list, not only those
    // on show.
    void showTotal()
    {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // over every row of the period, not only those on show
        const db::Dec sum = list().view().sum(GSA::PRECIO);
        QApplication::restoreOverrideCursor();
        db::Decimal total(8, 2);
        total = sum;
        // a sum of what could be read is no total: none is shown
        total_->setText(list().view().failed() ? QString() : ui::Picture(QStringLiteral("@n-19.2")).format(total));
    }

    expenses::PeriodEntries* period_;
    QList<QPushButton*> pickButtons_;
    QLineEdit* total_;
    db::Long zero_;
    db::Long one_{1};
};

} // namespace

void VerGastos() { boats::runOnCurrentBoat<ExpenseList>(); }

KELN_PROCEDURE(VerGastos)
