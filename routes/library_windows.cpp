// The on-board library: the owner's own documents, videos, pictures and sounds
// kept on the boat's computer, listed by description or by kind, each opened with
// the program the desktop gives its kind, and the form of one item. The library
// belongs to no boat and nothing else refers to it.
#include "library_types.h"
#include "route_files.h"

#include "boats/attachments.h"
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/chosen_path.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The open button follows the highlighted row: showOpenButton reads the item in the BIBLIOTE
// buffer, names the button by its kind and keeps its file name in file_, which openItem later
// opens. Whatever changes the row or its contents must therefore call showOpenButton again.
class LibraryList : public ui::ListWindow {
public:
    LibraryList() : ListWindow(QStringLiteral("BrowseBiblioteca"), BIBLIOTE)
    {
        setWindowTitle(QStringLiteral("Mantenimiento de la biblioteca de a bordo"));
        setEnterMovesFocus(true);
        ui::BrowseList& l = list();
        l.addTab(QStringLiteral("Por descripción"), &BIB::PORDESCRI);
        l.setEntryLocator(0, BIB::DESCRIPCION);
        // Only the label whose buddy is the locator's entry is renamed; the list's other labels
        // keep their text.
        for (QLabel* label : l.findChildren<QLabel*>())
            if (label->buddy() == l.locatorEntry())
                label->setText(QStringLiteral("Posicionarse en:"));
        ui::ListTab& byType = l.addTab(QStringLiteral("Por tipo"), &BIB::PORTIPO);
        byType.locator = ui::ListTab::Locator::Step;   // a letter moves to the first item of that kind
        byType.locatorField = &BIB::TIPOREG;
        l.addColumn(BIB::DESCRIPCION, QStringLiteral("Descripción del registro de biblioteca"), QStringLiteral("@s100"),
                    260);
        l.addComputed(QStringLiteral("Tipo de registro"), QStringLiteral("@s20"), 60,
                      [] { return routes::libraryTypeName(BIB::TIPOREG.get()); });
        l.addDetail(QStringLiteral("Nombre del archivo asociado:"), BIB::FOTO, QStringLiteral("@s255"));
        l.addDetailText(QStringLiteral("Observaciones:"), BIB::OBSERVACIONES, 3);

        setSelectButton(QStringLiteral("&Seleccionar"));
        // Made without a caption, which depends on the highlighted item; open_ has to be set
        // before the first call of showOpenButton, which uses it unchecked.
        open_ = addButton(QString(), [this] { openItem(); });
        open_->setObjectName(QStringLiteral("openItem"));
        setFormButtons(QStringLiteral("UpdateBiblioteca"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Borrar"));
        setCloseButton(QStringLiteral("Cerrar"));
        connect(&l, &ui::BrowseList::rowShown, this, [this] { showOpenButton(); });
        connect(&l, &ui::BrowseList::tabApplied, this, [this] { showOpenButton(); });
        // Called once directly so that the button starts out right for the list, without waiting
        // for a signal.
        showOpenButton();
        resize(820, 520);
    }

    // The form may have changed the item's kind or file, so the button is refreshed after it: an
    // item turned from "T" to "V" goes from "Editar texto" to "Ver video".
    void callForm(int request) override
    {
        ListWindow::callForm(request);
        showOpenButton();
    }

private:
    // Named by the highlighted item's kind; none while no item is highlighted.
    void showOpenButton()
    {
        // A blank description in the buffer counts as no item, just as an empty list does; file_
        // is then emptied too, so no earlier item's name lingers behind the hidden button.
        const bool item = !list().isEmpty() && !BIB::DESCRIPCION.isEmpty();
        file_ = item ? BIB::FOTO.get().trimmed() : QString();
        open_->setText(item ? routes::libraryOpenCaption(BIB::TIPOREG.get()) : QString());
        open_->setVisible(item);
    }

    // Uses the name kept with the caption instead of reading BIB::FOTO again, so the file opened
    // belongs to the item the button was last set for.
    void openItem() { boats::openAttachment(this, file_); }

    QPushButton* open_;
    QString file_;   // the highlighted item's file, as the buffer held it then
};

// The associated file can be typed or picked. Both ways end in BIB::FOTO, so choose has to keep
// the entry and the field in step before and after the picker.
class LibraryItemForm : public ui::FormWindow {
public:
    LibraryItemForm() : FormWindow(QStringLiteral("UpdateBiblioteca"), BIBLIOTE)
    {
        setEnterMovesFocus(true);
        setTitles(QStringLiteral("Ingreso de objeto en la biblioteca"),
                  QStringLiteral("Cambiar datos de objeto de biblioteca"));
        ui::FieldControl& description =
            addEntry(BIB::DESCRIPCION, QStringLiteral("Descripción:"), QStringLiteral("@s100"));
        description.widget()->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
        addRadios(BIB::TIPOREG, QStringLiteral("Clase de objeto"), routes::libraryTypeOptions());
        ui::FieldControl& file = addEntry(BIB::FOTO, QStringLiteral("Nombre del archivo asociado:"), QStringLiteral("@s255"));
        QPushButton* browse = ellipsisButton(QStringLiteral("Abre la ventana de selección de archivos"));
        browse->setObjectName(QStringLiteral("chooseFile"));
        addBeside(browse);
        // The reference captured is to the control addEntry returned, not to a local object, so it
        // outlasts the constructor.
        connect(browse, &QPushButton::clicked, this, [this, &file] { choose(file); });
        addText(BIB::OBSERVACIONES, QStringLiteral("Observaciones:"), 6);
    }

protected:
    // A new item starts as text, so one of the radios is already chosen and the letter is one the
    // type table knows.
    void primeFields() override { BIB::TIPOREG = QStringLiteral("T"); }

private:
    void choose(ui::FieldControl& file)
    {
        // When the item is only being viewed the button does nothing, and the field stays
        // untouched.
        if (isView())
            return;
        // What has been typed so far goes to the fields first, so the picker's current name below
        // is the one on screen and not the one last loaded.
        storeControls();
        ui::FileRequest request;
        request.title = QStringLiteral("Seleccione el archivo asociado:");
        request.current = BIB::FOTO.get().trimmed();
        request.startFolder = QStringLiteral("bitacora/");
        request.fallback = QStandardPaths::DocumentsLocation;
        request.filters = routes::documentFilters(QStringLiteral("Otros objetos"));
        request.parent = this;
        const QString chosen = ui::chooseFile(request);
        // a cancelled picker answers no name: the item keeps the file it had
        if (chosen.isEmpty() || !ui::takeChosenPath(BIB::FOTO, chosen))
            return;
        // The chosen name is so far only in the field; without this the entry would go on showing
        // the old one, and the next store would put that back.
        file.load();
    }
};

} // namespace

void BrowseBiblioteca() { ui::run<LibraryList>(); }
// The list reaches this form through the text "UpdateBiblioteca" given to setFormButtons, so the
// two names must change together.
void UpdateBiblioteca() { ui::run<LibraryItemForm>(); }

KELN_PROCEDURE(BrowseBiblioteca)
KELN_PROCEDURE(UpdateBiblioteca)
