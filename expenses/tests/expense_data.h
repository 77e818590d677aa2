#pragma once

// Records the expense tests start from, written straight through the access
// objects, beside the register's and the works' own.
#include "expenses/expense_objects.h"
#include "works/tests/works_data.h"

#include <QLabel>
#include <QLineEdit>

namespace expensedata {

using regdata::dec;

struct Expense {
    qint32 boat = 0;
    expenses::ExpenseObject object = {};
    qint32 date = 0;
    const char* amount = "0";
    QString description = {};
    qint32 voyage = 0;
    qint32 obligation = 0;
    qint32 type = 0;
};

inline qint32 addExpense(const Expense& e)
{
    GASTOS.clear();
    GSA::CODIDENT = e.boat;
    expenses::putObjectOfExpense(e.object);
    GSA::FECHA = e.date;
    GSA::PRECIO = dec(e.amount);
    GSA::DESCRIPCION = e.description;
    GSA::CODIDENTVIAJE = e.voyage;
    GSA::NROREGOBL = e.obligation;
    GSA::TIPOGASTO = e.type;
    return Access::GASTOS.Insert() == sys::Benign ? qint32(GSA::NROINTGASTO.get()) : 0;
}

inline bool readExpense(qint32 id)
{
    GASTOS.clear();
    GSA::NROINTGASTO = id;
    return Access::GASTOS.TryFetch(GSA::PORNROINTGASTO) == sys::Benign;
}

// Every expense of the file, by id.
inline QList<qint32> expenseIds()
{
    QList<qint32> ids;
    const db::KeptFile kept(Access::GASTOS);
    Access::GASTOS.SetKey(GSA::PORNROINTGASTO);
    while (Access::GASTOS.TryNext() == sys::Benign)
        ids << qint32(GSA::NROINTGASTO.get());
    return ids;
}

inline qint32 addConcept(const QString& description)
{
    CENTINFO.clear();
    CEN::DESCRIPCION = description;
    return Access::CENTINFO.Insert() == sys::Benign ? qint32(CEN::TIPO.get()) : 0;
}

// The entry a prompt names (its buddy), and typing a value into it as the user
// does: the text, then leaving it.
inline QLineEdit* entryOf(QWidget& w, const QString& prompt)
{
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt)
            return qobject_cast<QLineEdit*>(label->buddy());
    return nullptr;
}

inline void typeInto(QWidget& w, const QString& prompt, const QString& text)
{
    QLineEdit* e = entryOf(w, prompt);
    QVERIFY2(e, qPrintable(prompt));
    e->setText(text);
    e->setModified(true);
    emit e->editingFinished();
}

} // namespace expensedata
