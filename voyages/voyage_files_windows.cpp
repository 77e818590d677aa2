// The lists of the files attached to voyages: the files of one voyage (kept or
// only viewed), one file shown large, and the files of every voyage that began
// within a period, whatever its boat or state.
#include "voyage_files.h"

#include "data/dictionary.h"
#include "places/file_windows.h"
#include "platform/db/calendar.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"
#include "voyages/keln3.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

QString voyageTitle(const QString& prefix)
{
    return prefix + VCB::DESCRIPCION.get().trimmed();
}

// What the lists of one voyage's files show besides the date: the time, the
// place's name, and below the list the note and path of the highlighted file.
void showTimePlaceAndNote(boats::AttachmentPanel& files)
{
    ui::BrowseList& rows = files.rows();
    rows.addJoin(LUGARES, LUG::PORCODIGO, {&VFT::CODLUGAR});
    rows.addColumn(VFT::HORA, QStringLiteral("Hora"), QStringLiteral("@T01"), 30);
    rows.addColumn(LUG::NOMBRE, QStringLiteral("Lugar"), QStringLiteral("@s50"), 160);
    rows.addDetailText(QStringLiteral("Texto completo relacionado"), VFT::NOTA, 4);
    rows.addDetail(QStringLiteral("Archivo:"), VFT::FOTO, QStringLiteral("@s255"));
}

// A voyage's files kept from its list: a new file starts at the voyage's start,
// at no place; a whole folder can be attached at once.
void keepVoyageFiles(places::FilesWindow& w)
{
    KELN3::MOD::ULTFECHA = VCB::FECHA.get();
    KELN3::MOD::ULTHORA = VCB::HORA.get();
    KELN3::MOD::ULTLUGAR = 0;
    boats::AttachmentPanel& files = w.files();
    showTimePlaceAndNote(files);
    files.noPreviewBox()->setText(QStringLiteral("No visualizar imágenes"));
    QPushButton* many = files.addButton(QStringLiteral("Agregar varias fotos simultáneamente"), [&files] {
        GLOBALREQUEST = sys::NoRequest;
        ui::callProcedure(QStringLiteral("UpdateViajesFotVarias"));
        files.rows().refresh();
        emit files.list().listEvent();
    });
    many->setObjectName(QStringLiteral("many"));
    many->setEnabled(w.request() != sys::ViewRecord);
}

void viewVoyageFiles(places::FilesWindow& w)
{
    showTimePlaceAndNote(w.files());
    w.files().rows().addColumn(VFT::CODLUGAR, QStringLiteral("Cod Ident"), QStringLiteral("@n-14"), 0);
}

places::FilesWindowDeclared filesOfAVoyage(bool kept)
{
    return {.procedure = kept ? "BrowseViajesFot" : "VerViajesFot",
            .title = [] { return voyageTitle(QStringLiteral("Recuerdos de ")); },
            .files = voyages::voyageFiles(kept),
            .owner = &VCB::CODIDENTVIAJE,
            .extras = kept ? keepVoyageFiles : viewVoyageFiles};
}

const places::FileZoomDeclared voyageFileZoom{
    .procedure = "VerFotosTravesia",
    .ownerName = &VCB::DESCRIPCION,
    .note = &VFT::NOTA,
    .path = &VFT::FOTO,
    .title = [] { return voyageTitle(QStringLiteral("Foto de la travesía ")); },
    .opensFile = false,
};

// The period of the voyages whose files are listed, both days included: from the
// first of this month to today as the window opens.
class VoyagePeriodBar : public QWidget {
public:
    VoyagePeriodBar(ui::BrowseList& rows, boats::AttachmentPanel& files)
    {
        const qint32 today = db::today();
        from_ = db::dayNumber(db::yearOf(today), db::monthOf(today), 1);
        to_ = today;
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        const auto add = [&](const QString& prompt, db::Date& date, const char* name) {
            auto* label = new QLabel(prompt, this);
            auto* entry = new ui::VariableEntry(date, QStringLiteral("@d06b"), this);
            entry->setObjectName(QString::fromLatin1(name));
            entry->setFixedWidth(entry->fontMetrics().averageCharWidth() * 12 + 12);
            label->setBuddy(entry);
            row->addWidget(label);
            row->addWidget(entry);
            connect(entry, &ui::VariableEntry::accepted, this, [&rows, &files] {
                rows.refresh();
                emit files.list().listEvent();
            });
        };
        add(QStringLiteral("Travesías realizadas entre el"), from_, "from");
        add(QStringLiteral("y el"), to_, "to");
        row->addStretch(1);
        rows.setConditions([this](db::View& v) { v.addBetween(VCB::FECHA, from_, to_); });
    }

private:
    db::Date from_;   // LOC:FECDES
    db::Date to_;     // LOC:FECHAS
};

// Each line is one file with its voyage: a voyage without files has none, a file
// whose voyage is gone neither. By the voyages' start, a voyage's files together
// in the order they were stored. Every boat's voyages: each line names its boat.
void filesOfThePeriod(places::FilesWindow& w)
{
    boats::AttachmentPanel& files = w.files();
    ui::BrowseList& rows = files.rows();
    rows.addJoin(VIAJESCAB, VCB::PORVIAJE, {&VFT::CODIDENTVIAJE});
    rows.addJoin(BARCOS, BAR::PORCODINTERNO, {&VCB::CODIDENT});
    rows.mainTab().thenBy = {&VCB::FECHA, &VCB::HORA, &VFT::CODIDENTVIAJE};
    rows.addColumn(VCB::DESCRIPCION, QStringLiteral("Travesía"), QStringLiteral("@s50"), 150);
    rows.addColumn(BAR::NOMBRE, QStringLiteral("Embarcación"), QStringLiteral("@s30"), 90);
    rows.addColumn(VFT::FOTO, QStringLiteral("Fotos, notas, imágenes registradas"), QStringLiteral("@s255"), 200);
    rows.addDetailText(QStringLiteral("Texto completo relacionado"), VFT::NOTA, 4);
    auto* period = new VoyagePeriodBar(rows, files);
    period->setObjectName(QStringLiteral("period"));
    static_cast<QBoxLayout*>(w.layout())->insertWidget(0, period);
    files.zoomButton()->setText(QStringLiteral("Zoom de la foto"));
}

places::FilesWindowDeclared filesOfEveryVoyage()
{
    boats::AttachmentList files = voyages::voyageFiles(false);
    files.key = nullptr;
    files.link = nullptr;
    files.shown = &VCB::FECHA;
    files.zoom = QStringLiteral("VerFotosTravesia");
    return {.procedure = "BrowseFotosViajes",
            .title = [] { return QStringLiteral("Recuerdos de travesías realizadas"); },
            .files = files,
            .extras = filesOfThePeriod};
}

} // namespace

void BrowseViajesFot() { ui::run<places::FilesWindow>(filesOfAVoyage(true)); }
void VerViajesFot() { ui::run<places::FilesWindow>(filesOfAVoyage(false)); }
void VerFotosTravesia() { ui::run<places::FileZoomWindow>(voyageFileZoom); }
void BrowseFotosViajes() { ui::run<places::FilesWindow>(filesOfEveryVoyage()); }

KELN_PROCEDURE(BrowseViajesFot)
KELN_PROCEDURE(VerViajesFot)
KELN_PROCEDURE(VerFotosTravesia)
KELN_PROCEDURE(BrowseFotosViajes)
