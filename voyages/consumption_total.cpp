/*
 * Builds the read-only total entry beside a consumption list and fills it with a sum over the
 * list's view. The entry is laid out once, while the sum is worked out anew at each call, so the
 * text is only as current as the last call.
 */
#include "consumption_total.h"

#include "data/dictionary.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/control_look.h"
#include "platform/ui/picture.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace voyages {

QLineEdit* addTotalEntry(QHBoxLayout* row)
{
    auto* label = new QLabel(QStringLiteral("Total:"));
    auto* total = new QLineEdit;
    total->setObjectName(QStringLiteral("total"));
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    total->setAlignment(Qt::AlignRight);
    // Room for the 19 characters of the picture the total is formatted with, plus 12 pixels.
    total->setFixedWidth(total->fontMetrics().averageCharWidth() * 19 + 12);
    ui::showReadOnly(total, true);
    label->setBuddy(total);
    row->addWidget(label);
    row->addWidget(total);
    return total;
}

void showConsumptionTotal(ui::BrowseList& list, QLineEdit* total)
{
    // Qt stacks override cursors, so this one has to be matched by exactly one restore.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const db::Dec sum = list.view().sum(GSA::PRECIO);
    QApplication::restoreOverrideCursor();
    db::Decimal shown(8, 2);   // LOC:TOTAL
    shown = sum;
    // a sum of what could be read is no total: none is shown
    total->setText(list.view().failed() ? QString() : ui::Picture(QStringLiteral("@n-19.2")).format(shown));
}

} // namespace voyages
