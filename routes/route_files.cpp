// The charts, texts, pictures and videos attached to a stored route: what the
// route window lists of them and the form of one. Only the path of a file is kept.
#include "route_files.h"

#include "data/dictionary.h"
#include "platform/ui/chosen_path.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QLineEdit>
#include <QPushButton>

namespace routes {

// Describes to the attachment panel how the files of a route are stored, and provides the form
// that edits one of them. The description links FOTDERROTEROS rows to their route by
// IMD::NROREGISTRO and names the form by a string, which must match the procedure registered at
// the end. In the form a path is typed or picked, and either way it ends up in IMD::FOTO.
boats::AttachmentList routeFiles()
{
    boats::AttachmentList files{.table = &FOTDERROTEROS,
                                .key = &IMD::PORCODIGO,
                                .link = &IMD::NROREGISTRO,
                                .path = &IMD::FOTO,
                                .shown = &IMD::NOTAS};
    files.header = QStringLiteral("Descripción del objeto relacionado");
    files.picture = QStringLiteral("@s80");
    files.width = 300;
    files.form = QStringLiteral("UpdateFotDerroteros");
    files.remove = QStringLiteral("Eliminar");
    files.captionedOpen = true;
    files.preview = false;
    return files;
}

QList<QPair<QString, QString>> documentFilters(const QString& everyFile)
{
    return {{QStringLiteral("Textos"), QStringLiteral("*.doc")},
            {QStringLiteral("Documentos de word"), QStringLiteral("*.doc")},
            {QStringLiteral("Documentos de lotus"), QStringLiteral("*.lwp")},
            {QStringLiteral("Textos de adobe"), QStringLiteral("*.pdf")},
            {QStringLiteral("Imagenes JPG"), QStringLiteral("*.jpg")},
            {QStringLiteral("Imagenes BMP"), QStringLiteral("*.bmp")},
            {QStringLiteral("Imagenes GIF"), QStringLiteral("*.GIF")},
            {everyFile, QStringLiteral("*.*")}};
}

} // namespace routes

namespace {

class RouteFileForm : public ui::FormWindow {
public:
    RouteFileForm() : FormWindow(QStringLiteral("UpdateFotDerroteros"), FOTDERROTEROS)
    {
        setEnterMovesFocus(true);
        // The number ties the file to its route, so it is shown but cannot be typed over.
        addEntry(IMD::NROREGISTRO, QStringLiteral("Nro. de derrotero:"), QStringLiteral("@n-14")).readOnly = true;
        ui::FieldControl& path = addEntry(IMD::FOTO, QStringLiteral("Ubicación del objeto:"), QStringLiteral("@s255"));
        path.widget()->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
        QPushButton* browse = ellipsisButton(QStringLiteral("Abre ventana de selección de archivos"));
        addBeside(browse);
        // The capture refers to the control itself, not to the local name, so it outlasts the
        // constructor for as long as the form keeps that control.
        connect(browse, &QPushButton::clicked, this, [this, &path] { choose(path); });
        addText(IMD::NOTAS, QStringLiteral("Descripción:"), 6);
    }

protected:
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        // The name comes from the CDT buffer, so the route must be loaded before this form opens;
        // the route list does that in the beforeCall of its files panel.
        setWindowTitle(QStringLiteral("Objeto relacioando al derrotero ") + CDT::DESCRISINTETICA.get().trimmed());
    }

private:
    void choose(ui::FieldControl& path)
    {
        if (static_cast<QLineEdit*>(path.widget())->isReadOnly())
            return;   // viewed, not changed
        // Stores what is typed first, so that the picker gets the path as it now stands in the
        // field.
        storeControls();
        ui::FileRequest request;
        request.current = IMD::FOTO.get().trimmed();
        request.startFolder = QStringLiteral("bitacora/");
        request.filters = routes::documentFilters(QStringLiteral("Todos los objetos"));
        request.fallback = QStandardPaths::DocumentsLocation;
        request.parent = this;
        const QString chosen = ui::chooseFile(request);
        // a cancelled picker answers no name: the path stays as it was
        if (chosen.isEmpty() || !ui::takeChosenPath(IMD::FOTO, chosen))
            return;
        // The new path has so far gone only into the record's field; this shows it in the control.
        path.load();
    }
};

} // namespace

void UpdateFotDerroteros() { ui::run<RouteFileForm>(); }

KELN_PROCEDURE(UpdateFotDerroteros)
