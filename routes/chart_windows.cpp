// The charts and pictures that come with the system: the catalogue with its
// preview and the file opened in its own program, one chart shown large, and the
// windows that attach a chart to a place or to a waterway. The catalogue is only
// read here.
#include "boats/attachment_panel.h"
#include "data/dictionary.h"
#include "places/file_windows.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QPushButton>

namespace {

// The attach windows take the highlighted chart from the charts' buffer.
void attachChart(places::FilesWindow& w, const QString& procedure)
{
    ui::BrowseList& rows = w.files().rows();
    if (rows.isEmpty() || !rows.readSelection())
        return;
    GLOBALREQUEST = sys::NoRequest;
    ui::callProcedure(procedure);
    rows.refresh();
    emit w.files().list().listEvent();
}

places::FilesWindowDeclared chartCatalogue()
{
    boats::AttachmentList charts{.table = &CARTAS,
                                 .key = &CAR::PORNOMBRE,
                                 .path = &CAR::FOTO,
                                 .shown = &CAR::DESCRIPCION,
                                 .picture = QStringLiteral("@s100"),
                                 .width = 240,
                                 .captionedOpen = true,
                                 .previewBox = true,
                                 .fileName = true,
                                 .zoom = QStringLiteral("VerCartas")};
    return {.procedure = "BrowseCartas",
            .title = [] { return QStringLiteral("Cartas e imágenes"); },
            .files = charts,
            .select = QStringLiteral("&Seleccionar"),
            .extras = [](places::FilesWindow& w) {
                w.files().rows().addDetailText(QStringLiteral("Descripción completa:"), CAR::DESCRIPCION, 2);
                ui::ListPanel& list = w.files().list();
                list.addButtonOnRow(QStringLiteral("Asociar con lugares"),
                                    [&w] { attachChart(w, QStringLiteral("Asoimagenalugar")); });
                list.addButtonOnRow(QStringLiteral("Asociar con ríos/mares"),
                                    [&w] { attachChart(w, QStringLiteral("Asoimagenario")); });
            }};
}

const places::FileZoomDeclared chartZoom{
    .procedure = "VerCartas",
    .ownerName = nullptr,
    .note = nullptr,
    .path = &CAR::FOTO,
    .title = [] { return CAR::DESCRIPCION.get().trimmed(); },
};

} // namespace

void BrowseCartas() { ui::run<places::FilesWindow>(chartCatalogue()); }
void VerCartas() { ui::run<places::FileZoomWindow>(chartZoom); }

KELN_PROCEDURE(BrowseCartas)
KELN_PROCEDURE(VerCartas)
