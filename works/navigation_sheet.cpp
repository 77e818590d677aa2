// The celestial navigation worksheet: a sight-reduction form for the H.O. 229
// tables, a picture drawn for this program and shipped with it, under the boat frame.
#include "worksheet.h"

#include "platform/ui/procedures.h"

#include <QImage>

namespace {

class NavigationSheet : public works::Worksheet {
public:
    NavigationSheet() : Worksheet(QStringLiteral("PlanilladeNavAstronomica"), QString())
    {
        const ui::Report& r = report();
        const qreal room = r.document().paperSize().height() - r.margins().top() - r.margins().bottom()
            - header().height() - report().pageFooter().height();
        addSection(room).image(0, 0, width(), room, QImage(QStringLiteral(":/sheets/navegacion_astronomica.png")));
    }
};

} // namespace

void PlanilladeNavAstronomica() { works::printSheet<NavigationSheet>(); }

KELN_PROCEDURE(PlanilladeNavAstronomica)
