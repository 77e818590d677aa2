// The charts, photos, texts, sounds and videos attached to places: the form of
// one file, the file shown large, the files of one place and the files of every
// place. Only the path of a file is kept, never the file.
#include "place_files.h"

#include "file_windows.h"
#include "place_rules.h"
#include "type_display.h"

#include "boats/picture_path.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"
#include "voyages/keln3.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace places {

boats::AttachmentList placeFiles(bool withForm)
{
    // The link field holds the place's number, whatever its name suggests: PlaceFileForm looks up
    // LUG::CODINTLUG with it.
    boats::AttachmentList files{.table = &LUGMAPAS,
                                .key = &LGM::PORCODIGO,
                                .link = &LGM::CODIDENTVIAJE,
                                .path = &LGM::FOTO,
                                .shown = &LGM::NOTA};
    // The form and the delete caption are set together; left empty, the list is for looking at.
    // The zoom below is offered in both cases.
    if (withForm) {
        files.form = QStringLiteral("UpdateLugmapas");
        files.remove = QStringLiteral("Eliminar");
    }
    files.captionedOpen = true;
    files.previewBox = true;
    files.zoom = QStringLiteral("VerLugMapa");
    files.zoomTip = QStringLiteral("Agrandar la imágen");
    return files;
}

} // namespace places

namespace {

// Edits one LUGMAPAS row: the path with its picture on the first tab, the explanatory text on the
// second.
class PlaceFileForm : public ui::FormWindow {
public:
    PlaceFileForm() : FormWindow(QStringLiteral("UpdateLugmapas"), LUGMAPAS)
    {
        keepPositionIn(&KELN3::frame().ini());
        setEnterMovesFocus(true);
        setTitles(QStringLiteral("Ingreso de archivos asociados"), QStringLiteral("Cambio de archivos asociados"));
        // The place as stored: a place being edited in its form keeps what is typed there.
        QLabel* place = addNote(QString(), [] {
            // Has to exist before LUG::CODINTLUG is set, since that assignment already alters the
            // place's buffer. The name is taken for the return value before this object is
            // destroyed at the end of the function.
            const db::KeptFile kept(Access::LUGARES);
            LUG::CODINTLUG = LGM::CODIDENTVIAJE;
            return Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign ? LUG::NOMBRE.get() : QString();
        });
        QFont bold = place->font();
        bold.setBold(true);
        place->setFont(bold);
        place->setObjectName(QStringLiteral("place"));
        addTab(QStringLiteral("Imagen"));
        // Created before the path row, which is handed a reference to it, but added to the page
        // after that row, so the picture sits below the path.
        picture_ = new ui::ImageBox;
        picture_->setMinimumSize(360, 270);
        ui::FileRequest request;
        request.title = QStringLiteral("Seleccione archivo asociado");
        request.startFolder = QStringLiteral("bitacora/");
        request.filters =
            places::fileFilters({"*.jpg", "*.bmp", "*.pcx", "*.gif", "*.doc", "*.wav", "*.avi", "*.*"});
        boats::addPicturePath(*this, LGM::FOTO, QStringLiteral("Nombre del archivo asociado:"),
                              QStringLiteral("Ingresar el nombre completo del archivo de imágen"),
                              QStringLiteral("Abre ventana de selección de archivos"), *picture_, request);
        currentPage()->addRow(picture_);
        addTab(QStringLiteral("Descripción"));
        addText(LGM::NOTA, QString(), 12, QStringLiteral("Tipear cualquier texto explicativo"));
    }

protected:
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        // The picture follows the record's path, so it is loaded at showing time, after the base
        // class has done its part, and not in the constructor.
        picture_->showFile(LGM::FOTO);
    }

private:
    ui::ImageBox* picture_;
};

// Holds addresses of buffer fields, not values: the name is read from LUG, the note and path from
// LGM, so the two buffers should stand on the same place.
const places::FileZoomDeclared placeFileZoom{
    .procedure = "VerLugMapa",
    .ownerName = &LUG::NOMBRE,
    .note = &LGM::NOTA,
    .path = &LGM::FOTO,
    .keepsPosition = true,
};

places::FilesWindowDeclared filesOfAPlace()
{
    boats::AttachmentList files = places::placeFiles(true);
    files.fileName = true;
    // The title is a function, so it reads the place's name when asked. It keeps 40 characters: a
    // name filling the 50 of its entry loses the last 10.
    return {.procedure = "BrowseLugFotos",
            .title = [] { return QStringLiteral("Imágenes de ") + LUG::NOMBRE.get().left(40); },
            .files = files,
            .owner = &LUG::CODINTLUG,
            .select = QStringLiteral("Seleccionar"),
            .keepsPosition = true};
}

// The place of the highlighted file, its waterway and its type, beside the file.
void showFilePlace(places::FilesWindow& w)
{
    boats::AttachmentPanel& files = w.files();
    ui::BrowseList& rows = files.rows();
    // The order counts: the waterway is found through LUG::CODIDENTRIO, which the first join
    // supplies from the file's row.
    rows.addJoin(LUGARES, LUG::PORCODIGO, {&LGM::CODIDENTVIAJE});
    rows.addJoin(RIOS, RIO::PORCODIGO, {&LUG::CODIDENTRIO});
    // by the place's name; a place's files together, in the order they were stored
    rows.mainTab().thenBy = {&LUG::NOMBRE, &LGM::CODIDENTVIAJE};
    rows.addDetailText(QStringLiteral("Descripción del archivo asociado:"), LGM::NOTA, 4);
    rows.addDetail(QStringLiteral("Sobre el:"), RIO::NOMBRE, QStringLiteral("@s40"));

    // Built here and not with typeOptions because the captions are the FileList ones, and the
    // order is this window's own.
    QList<QPair<QString, QString>> options;
    for (const char* letter : {"C", "E", "P", "Y", "B", "R", "I", "X", "O", "Q"})
        options.append({places::typeLabel(QString::fromLatin1(letter), places::TypeLabels::FileList),
                        QString::fromLatin1(letter)});
    auto* types = new places::TypeDisplay(QStringLiteral("Tipo de Lugar"), options, 5, &w);
    types->setObjectName(QStringLiteral("types"));
    // Position 1 puts the type display after the first item of the window's layout, which the
    // unchecked cast takes to be a box layout.
    static_cast<QBoxLayout*>(w.layout())->insertWidget(1, types);
    // With no rows the type is passed as blank, because LUG may still hold the place of an earlier
    // row. Naming the display as context ends the connection when it is destroyed.
    QObject::connect(&files.list(), &ui::ListPanel::listEvent, types,
                     [&rows, types] { types->setType(rows.isEmpty() ? QString() : LUG::TIPOLUGAR.get()); });

    QPushButton* details = files.addButtonOnRow(QStringLiteral("Ver detalles del Lugar"), [&w, &rows] {
        if (rows.isEmpty())
            return;
        // The highlighted row is loaded first because the detail window reads its place from the
        // LUG buffer. The request is cleared so that VerDetalleLugar turns it into ViewRecord
        // instead of taking up one left over.
        rows.loadSelection();
        GLOBALREQUEST = 0;
        ui::callProcedure(QStringLiteral("VerDetalleLugar"));
        // The detail window's notes write to the RIO buffer, which this list's rows use too, so
        // the rows are refreshed before the event makes the type display read LUG again.
        rows.refresh();
        emit w.files().list().listEvent();
    });
    details->setObjectName(QStringLiteral("details"));
}

places::FilesWindowDeclared filesOfEveryPlace()
{
    boats::AttachmentList files = places::placeFiles(false);
    // Without link and key the list is not tied to one place, and no owner is given below.
    files.link = nullptr;
    files.key = nullptr;
    // This column comes from the joined place, not from LUGMAPAS, so it depends on the join that
    // showFilePlace adds through extras.
    files.shown = &LUG::NOMBRE;
    files.header = QStringLiteral("Nombre del lugar");
    files.picture = QStringLiteral("@s50");
    files.width = 200;
    files.fileName = true;
    return {.procedure = "BrowseFotosLugares",
            .title = [] { return QStringLiteral("Lista de imágenes, fotos y archivos asociados"); },
            .files = files,
            .keepsPosition = true,
            .extras = showFilePlace};
}

} // namespace

void UpdateLugmapas() { ui::run<PlaceFileForm>(); }
void VerLugMapa() { ui::run<places::FileZoomWindow>(placeFileZoom); }
void BrowseLugFotos() { ui::run<places::FilesWindow>(filesOfAPlace()); }
void BrowseFotosLugares() { ui::run<places::FilesWindow>(filesOfEveryPlace()); }

// These names also appear as strings: placeFiles asks for UpdateLugmapas and VerLugMapa, so a
// renaming has to cover both.
KELN_PROCEDURE(UpdateLugmapas)
KELN_PROCEDURE(VerLugMapa)
KELN_PROCEDURE(BrowseLugFotos)
KELN_PROCEDURE(BrowseFotosLugares)
