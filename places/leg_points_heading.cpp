/*
 * Builds two labels from the current voyage and leg buffers and puts them above whatever the
 * layout already holds.
 */
#include "leg_points_heading.h"
#include "leg_points_rules.h"

#include "data/dictionary.h"

#include <QBoxLayout>
#include <QLabel>

namespace places {

void addLegHeading(QBoxLayout* layout, int width)
{
    auto* voyage = new QLabel(VCB::DESCRIPCION.get().trimmed());
    voyage->setObjectName(QStringLiteral("voyage"));
    QFont bold = voyage->font();
    bold.setBold(true);
    voyage->setFont(bold);
    auto* leg = new QLabel(legTitle(width));
    leg->setObjectName(QStringLiteral("leg"));
    // Both go in at index 0, so the voyage, inserted last, ends on top.
    layout->insertWidget(0, leg);
    layout->insertWidget(0, voyage);
}

} // namespace places
