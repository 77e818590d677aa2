// Attaching every file of a folder that has one extension to the voyage in the
// VIAJESCAB buffer, all at the same moment, place and note, optionally copying
// them to another folder first. Called from the voyage's files list.
#include "folder_attach.h"
#include "voyage_files.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/ui/chosen_path.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "voyages/keln3.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown while the files are listed and copied, which may take a while on a
// camera's card; the batch cannot be stopped.
class FilesInProgress : public QWidget {
public:
    explicit FilesInProgress(QWidget* over) : QWidget(over, Qt::Dialog)
    {
        setObjectName(QStringLiteral("VentanaProcesandoArchivos"));
        setWindowTitle(QStringLiteral("Procesando archivos"));
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Este proceso puede demorar un rato")));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        show();
        QApplication::processEvents();
    }
    ~FilesInProgress() override { QApplication::restoreOverrideCursor(); }
};

class FolderAttachForm : public ui::FormWindow {
public:
    FolderAttachForm() : FormWindow(QStringLiteral("UpdateViajesFotVarias"), VIAJESFOT)
    {
        setEnterMovesFocus(true);
        setServes(false, false, false);
        span_ = voyages::VoyageSpan::fromBuffer();
        date_ = &addEntry(VFT::FECHA, QStringLiteral("Fecha:"), QStringLiteral("@d06"));
        addEntry(VFT::HORA, QStringLiteral("Hora:"), QStringLiteral("@T01"));
        voyages::addFilePlace(*this);

        folder_ = &addEntry(folderField_, QStringLiteral("Copiar de la carpeta:"), QStringLiteral("@s255"));
        folder_->keepsHistory = false;
        folder_->widget()->setObjectName(QStringLiteral("folder"));
        addBeside(pickButton(QStringLiteral("pickFolder"), QStringLiteral("Abre la ventana de selección de archivos"),
                             [this] { pickSource(); }));
        extension_ = &addEntry(extensionField_, QStringLiteral("Los archivos con extensión:"), QStringLiteral("@s20"));
        extension_->keepsHistory = false;
        extension_->widget()->setObjectName(QStringLiteral("extension"));
        addBeside(new QLabel(QStringLiteral("(para seleccionar todos, ingresar   *.*  )")));
        destination_ = &addEntry(destinationField_, QStringLiteral("Copiarlos a la carpeta:"), QStringLiteral("@s255"));
        destination_->keepsHistory = false;
        destination_->widget()->setObjectName(QStringLiteral("destination"));
        destination_->whenLeft = [this] {
            destinationField_ = voyages::withFinalSeparator(destinationField_.get());
            return true;
        };
        addBeside(pickButton(QStringLiteral("pickDestination"), QStringLiteral("Abre la ventana de selección de carpetas"),
                             [this] { pickDestination(); }));
        auto* hint = new QLabel(QStringLiteral("(si no se detalla nada, quedan en la carpeta original)"));
        currentPage()->addRow(QString(), hint);
        addText(VFT::NOTA, QStringLiteral("Descripción relacionada"), 5, QStringLiteral("Tipear cualquier texto explicativo"));
    }

protected:
    // Every file of the batch starts at the moment its caller left (the voyage's
    // start), at no place.
    void aboutToShow() override
    {
        VIAJESFOT.clear();
        VFT::CODIDENTVIAJE = span_.voyage;
        VFT::FECHA = KELN3::MOD::ULTFECHA.get();
        VFT::HORA = KELN3::MOD::ULTHORA.get();
        VFT::CODLUGAR = 0;
        FormWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Recuerdos de ") + span_.description);
    }

    // Nothing to list: back to the field; a moment outside the voyage: said, and
    // back to the date.
    bool validateForm() override
    {
        for (ui::FieldControl* needed : {folder_, extension_}) {
            if (needed->field().isEmpty()) {
                focusControl(*needed);
                return false;
            }
        }
        return voyages::acceptsFileMoment(*this, span_, *date_);
    }

    // The batch: the files are listed and copied first, then their rows are written
    // together; a refused row leaves none, no copy, and the window open.
    bool write() override
    {
        voyages::FolderFiles files;
        {
            FilesInProgress progress(this);
            files = voyages::prepareFolderFiles(span_.voyage, folderField_.get(), extensionField_.get(),
                                                destinationField_.get(),
                                                [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        }
        if (!voyages::writeFolderRows(span_.voyage, files))
            return false;
        sys::notify(voyages::folderAttachMessage(int(files.paths.size()), files.refused, files.cause), QString(),
                    sys::Icon::Information);
        return true;
    }

private:
    QPushButton* pickButton(const QString& name, const QString& tip, std::function<void()> action)
    {
        QPushButton* button = ellipsisButton(tip);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, std::move(action));
        return button;
    }

    // One file of the folder tells both the folder and the extension; a cancelled
    // picker leaves both as they were.
    void pickSource()
    {
        storeControls();
        ui::FileRequest request;
        request.title = QStringLiteral("Seleccione uno de los archivos");
        request.current = folderField_.get();
        request.startFolder = QStringLiteral("bitacora/");
        request.filters = {{QStringLiteral("JPG"), QStringLiteral("*.jpg")},
                           {QStringLiteral("PCX"), QStringLiteral("*.pcx")},
                           {QStringLiteral("BMP"), QStringLiteral("*.bmp")},
                           {QStringLiteral("GIF"), QStringLiteral("*.gif")},
                           {QStringLiteral("*.wav"), QStringLiteral("*.wav")},
                           {QStringLiteral("*.avi"), QStringLiteral("*.avi")},
                           {QStringLiteral("MOB"), QStringLiteral("*.mob")},
                           {QStringLiteral("Todos los archivos"), QStringLiteral("*.*")}};
        request.parent = this;
        const voyages::FolderPick picked = voyages::folderOfPickedFile(ui::chooseFile(request));
        if (picked.folder.isEmpty() || !ui::takeChosenPath(folderField_, picked.folder))
            return;
        extensionField_ = picked.extension;
        loadControls();
    }

    // The folder the files are copied to, which may still be empty; a cancelled
    // picker leaves it as it was.
    void pickDestination()
    {
        storeControls();
        ui::FileRequest request;
        request.kind = ui::FileRequest::Kind::Folder;
        request.title = QStringLiteral("Seleccione la carpeta de destino");
        request.current = destinationField_.get();
        request.startFolder = QStringLiteral("bitacora/");
        request.parent = this;
        const QString chosen = ui::chooseFile(request);
        if (chosen.isEmpty() || !ui::takeChosenPath(destinationField_, voyages::withFinalSeparator(chosen)))
            return;
        loadControls();
    }

    voyages::VoyageSpan span_;
    db::String folderField_{255};        // LOC:CARPETA
    db::String extensionField_{20};      // LOC:TIPO
    db::String destinationField_{255};   // LOC:DESTINO
    ui::FieldControl* date_;
    ui::FieldControl* folder_;
    ui::FieldControl* extension_;
    ui::FieldControl* destination_;
};

} // namespace

void UpdateViajesFotVarias() { ui::run<FolderAttachForm>(); }

KELN_PROCEDURE(UpdateViajesFotVarias)
