// An expense already recorded, as the expense list changes and deletes it: what it
// is charged to is shown, never changed; its date, description, amount and type are.
// A payment of an obligation changed in amount changes what the obligation owes.
#include "expense_objects.h"
#include "expense_type.h"
#include "obligation_balance.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

class ExpenseChangeForm : public ui::FormWindow {
public:
    ExpenseChangeForm() : FormWindow(QStringLiteral("UpdateGastos"), GASTOS)
    {
        setServes(false, true, true);
        setTitles(QStringLiteral("Gasto realizado"), QStringLiteral("Gasto realizado"));
        group_ = new QGroupBox(QStringLiteral("Gasto relacionado a:"));
        auto* lines = new QVBoxLayout(group_);
        for (int i = 0; i < 5; ++i) {
            auto* line = new QLabel;
            line->setTextInteractionFlags(Qt::TextSelectableByMouse);
            line->setMinimumWidth(line->fontMetrics().averageCharWidth() * 70);
            lines->addWidget(line);
            objectLines_ << line;
        }
        currentPage()->addRow(group_);

        addEntry(GSA::FECHA, QStringLiteral("Fecha:"), QStringLiteral("@d06"),
                 QStringLiteral("Ingrese la fecha del gasto, en formato ddmmaaaa"));
        addEntry(GSA::DESCRIPCION, QStringLiteral("Descripción del gasto:"), QStringLiteral("@s50"),
                 QStringLiteral("Ingrese la descripción del gasto"));
        addEntry(GSA::PRECIO, QStringLiteral("Precio:"), QStringLiteral("@n-15.2"),
                 QStringLiteral("Ingrese el importe del gasto"));
        addLookupRow(QStringLiteral("Tipo de Gasto:"), QStringLiteral("Abre ventana de tipos de gastos"),
                     expenses::expenseTypeLookup());
    }

protected:
    void aboutToShow() override
    {
        // built once as the form opens, before it takes its size: the links never
        // change here
        const QStringList lines = expenses::objectLinesOfExpense(expenses::objectOfExpense());
        bool any = false;
        for (int i = 0; i < objectLines_.size(); ++i) {
            objectLines_[i]->setText(lines.value(i));
            objectLines_[i]->setVisible(!lines.value(i).isEmpty());
            any = any || !lines.value(i).isEmpty();
        }
        group_->setVisible(any);   // an expense of the boat itself
        FormWindow::aboutToShow();
        // the expense's own boat, whichever is current
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Gasto realizado en el "), GSA::CODIDENT.get()));
    }

    // A payment is held to its obligation as stored now: more than nothing, never
    // more than is owed. An obligation that cannot be read refuses the change (the
    // read said why): what it owes cannot be put right.
    bool validateForm() override
    {
        QString refusal;
        if (holdsToObligation() && !expenses::mayRepay(obligation(), paidAsRead(), GSA::PRECIO.get(), &refusal)) {
            if (!refusal.isEmpty())
                sys::notify(refusal, windowTitle());
            focusControl(*control(GSA::PRECIO));
            return false;
        }
        return true;
    }

    // The payment and its obligation's balance in one transaction: a change that
    // cannot be written leaves both as they were.
    bool write() override
    {
        if (!changesPayment())
            return FormWindow::write();
        return db::writeTogether({&Access::GASTOS}, [this] {
            return expenses::repay(obligation(), paidAsRead(), GSA::PRECIO.get(), windowTitle()) && FormWindow::write();
        });
    }

private:
    static qint32 obligation() { return qint32(GSA::NROREGOBL.get()); }
    db::Dec paidAsRead() const
    {
        return db::Dec::fromUnits(recordAsRead()[GASTOS.fields().indexOf(&GSA::PRECIO)].number, GSA::PRECIO.places());
    }
    bool isPayment() const { return isChange() && obligation() != 0; }
    bool changesPayment() const { return isPayment() && GSA::PRECIO.get() != paidAsRead(); }
    // A payment whose amount changes, or that pays nothing or less as it stands.
    bool holdsToObligation() const { return changesPayment() || (isPayment() && GSA::PRECIO.get() <= db::Dec(0)); }

    QGroupBox* group_;
    QList<QLabel*> objectLines_;
};

// The obligation a payment repays moves with it (obligation_balance.h).
[[maybe_unused]] const bool expenseChangeDerives = db::derivesIn({"UpdateGastos"}, expenses::balanceDerivations());

} // namespace

void UpdateGastos() { ui::run<ExpenseChangeForm>(); }

KELN_PROCEDURE(UpdateGastos)
