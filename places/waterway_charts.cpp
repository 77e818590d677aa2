// The charts, pictures, texts, sounds and videos attached to a sea, river or
// stream: the files of one waterway, the form of one of them, the files of every
// waterway and one file shown large.
#include "file_windows.h"

#include "boats/picture_path.h"
#include "data/dictionary.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>

namespace {

// What both lists of files have in common: the table, its key, the field that ties a file to its
// waterway and the path. Each window takes a copy and changes it, so an edit here reaches both.
boats::AttachmentList waterwayCharts()
{
    return {.table = &RIOSMAPA,
            .key = &RMP::PORCODIGORIO,
            .link = &RMP::CODIDENTRIO,
            .path = &RMP::FOTO,
            .shown = &RMP::OBSERVACIONES,
            .captionedOpen = true,
            .previewBox = true,
            .fileName = true,
            .zoom = QStringLiteral("VerRiosMapa")};
}

// The link is kept and paired with the owner's id, so the list belongs to the waterway in the RIOS
// buffer. The title is a function, so the name is read when it is asked for and not when the
// declaration is built.
places::FilesWindowDeclared chartsOfAWaterway()
{
    boats::AttachmentList files = waterwayCharts();
    // Names a procedure registered at the end of the file; the list of every waterway sets neither
    // this nor the remove text.
    files.form = QStringLiteral("UpdateRiosMapa");
    files.remove = QStringLiteral("Eliminar");
    files.openTip = QStringLiteral("Si es un texto, lo edita con el procesador\nde textos por defecto.");
    files.zoomTip = QStringLiteral("Si es una imagen, la muestra ampliada.");
    return {.procedure = "BrowseCartasRios",
            .title = [] { return QStringLiteral("Archivos asociados al ") + RIO::NOMBRE.get(); },
            .files = files,
            .owner = &RIO::CODIDENTRIO,
            .tab = QStringLiteral("Cartas, imágenes y textos relacionados"),
            .select = QStringLiteral("&Seleccionar"),
            .extras = [](places::FilesWindow& w) {
                w.files().rows().addDetailText(QStringLiteral("Detalle descriptivo:"), RMP::OBSERVACIONES, 4);
            }};
}

// Every chart, by waterway id: two waterways of one name stay two blocks.
places::FilesWindowDeclared chartsOfEveryWaterway()
{
    boats::AttachmentList files = waterwayCharts();
    files.shown = &RIO::NOMBRE;
    files.header = QString();
    files.picture = QStringLiteral("@s40");
    files.width = 160;
    // No single waterway owns this list, so there is no field to narrow it by, and no owner is
    // declared below.
    files.link = nullptr;
    files.openTip = QStringLiteral("Si es un archivo de imagen, se la edita usando\nel programa de imágenes por defecto");
    files.zoomTip = QStringLiteral("Si es un archivo de imagen, se la ve ampliada.");
    return {.procedure = "BrowseRiosMapa",
            .title = [] { return QStringLiteral("Cartas, imágenes y textos relacionados a cursos de agua"); },
            .files = files,
            .extras = [](places::FilesWindow& w) {
                ui::BrowseList& rows = w.files().rows();
                // The column shown is RIO::NOMBRE, which is not in the chart's table: the join
                // finds each row's waterway by its id.
                rows.addJoin(RIOS, RIO::PORCODIGO, {&RMP::CODIDENTRIO});
                rows.addDetailText(QStringLiteral("Detalle descriptivo de la carta, imágen, etc.:"), RMP::OBSERVACIONES, 4);
            }};
}

class ChartForm : public ui::FormWindow {
public:
    ChartForm() : FormWindow(QStringLiteral("UpdateRiosMapa"), RIOSMAPA)
    {
        setEnterMovesFocus(true);
        // Made before the path field, which needs it as an argument, but added to the page last,
        // so it appears below the notes.
        picture_ = new ui::ImageBox;
        picture_->setMinimumSize(360, 270);
        ui::FileRequest request;
        request.startFolder = QStringLiteral("bitacora/");
        request.filters =
            places::fileFilters({"*.jpg", "*.BMP", "*.gif", "*.pcx", "*.doc", "*.wav", "*.avi", "*.*"});
        boats::addPicturePath(*this, RMP::FOTO, QStringLiteral("Nombre de archivo:"),
                              QStringLiteral("Ingresar el nombre del archivo de la imágen"),
                              QStringLiteral("Abre la ventana de selección de archivos"), *picture_, request);
        addText(RMP::OBSERVACIONES, QStringLiteral("Observaciones:"), 5, QStringLiteral("Tipear cualquier texto explicativo"));
        currentPage()->addRow(picture_);
    }

protected:
    // The picture and title depend on the record, so they are filled in here, after the base class
    // has prepared the form, and not in the constructor.
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        picture_->showFile(RMP::FOTO);
        onRefresh();
    }

    // The waterway of the row, whose name the title carries.
    void onRefresh() override
    {
        // The id goes into the RIOS buffer as the key of the lookup, so that buffer holds this
        // chart's waterway afterwards. If the lookup fails the name is blanked, or the title could
        // carry that of a waterway read earlier.
        RIO::CODIDENTRIO = RMP::CODIDENTRIO;
        if (Access::RIOS.TryFetch(RIO::PORCODIGO) != sys::Benign)
            RIO::NOMBRE = QString();
        setWindowTitle(QStringLiteral("Carta relacionada al ") + RIO::NOMBRE.get());
    }

private:
    ui::ImageBox* picture_;
};

// Holds the addresses of buffer fields, not their values: it is built at start-up, before any
// record is read, and the window finds what the buffers hold when it opens.
const places::FileZoomDeclared chartZoom{
    .procedure = "VerRiosMapa",
    .ownerName = &RIO::NOMBRE,
    .note = &RMP::OBSERVACIONES,
    .path = &RMP::FOTO,
};

} // namespace

void BrowseCartasRios() { ui::run<places::FilesWindow>(chartsOfAWaterway()); }
void UpdateRiosMapa() { ui::run<ChartForm>(); }
void BrowseRiosMapa() { ui::run<places::FilesWindow>(chartsOfEveryWaterway()); }
void VerRiosMapa() { ui::run<places::FileZoomWindow>(chartZoom); }

// The lists refer to the form and the zoom window by these names as strings, so renaming a
// function means changing its string as well; the compiler will not notice a mismatch.
KELN_PROCEDURE(BrowseCartasRios)
KELN_PROCEDURE(UpdateRiosMapa)
KELN_PROCEDURE(BrowseRiosMapa)
KELN_PROCEDURE(VerRiosMapa)
