/*
 * Gives the boat's component lists their shared behaviour: buttons, the calls to other windows,
 * and the boat written into a new record. A derived list declares its columns and then calls
 * addButtons, which creates the two buttons that showHighlighted switches on each shown row. Other
 * windows are called by procedure name, with the highlighted record in the buffers and the request
 * in GLOBALREQUEST.
 */
#include "component_lists.h"
#include "current_boat.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

#include <QPushButton>

namespace boats {

QString placeOnBoard(qint64 uninstalled, const QString& sector)
{
    // Zero or a negative day number counts as still on board and gives the sector.
    if (uninstalled > 0)
        return QStringLiteral("Desintalado el ") + ui::Picture(QStringLiteral("@d06")).formatDate(qint32(uninstalled));
    return sector;
}

void callForHighlighted(ui::BrowseList& list, const QString& procedure)
{
    if (list.isEmpty())
        return;
    list.loadSelection();
    // When the row cannot be read, the window is not called and the list is not refreshed.
    if (!list.readSelection())
        return;
    // GLOBALREQUEST is global, so it is reset to keep the called window from taking up a request
    // left by an earlier call.
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    list.refresh();
}

ComponentList::ComponentList(const QString& procedure, db::Table& table, Calls calls)
    : ListWindow(procedure, table), calls_(std::move(calls))
{
    // The id is copied, so the BARCOS buffer must hold the boat by now, and a later change of that
    // buffer does not alter `boat_`.
    boat_ = BAR::CODIDENT.get();
    boats::showsCurrentBoat(*this);
}

void ComponentList::addButtons()
{
    setSelectButton(QStringLiteral("Seleccionar"));
    setFormButtons(calls_.form, QStringLiteral("Agregar"), QStringLiteral("Cambiar"), QStringLiteral("Eliminar"));
    print_ = addButton(QStringLiteral("Imprimir"), [this] {
        if (list().isEmpty())
            return;
        list().loadSelection();
        GLOBALREQUEST = 5;
        ui::callProcedure(calls_.print);
    });
    files_ = addButton(calls_.filesCaption, [this] { callForHighlighted(list(), calls_.files); });
    setCloseButton(QStringLiteral("Cerrar"));
    // Connected after both buttons exist, since showHighlighted uses their pointers unchecked.
    connect(&list(), &ui::BrowseList::rowShown, this, [this] { showHighlighted(); });
}

void ComponentList::callForm(int request)
{
    // The parameter hides the member function of the same name, hence `this->`. A list opened only
    // to view records calls no form.
    if (this->request() == sys::ViewRecord)
        return;
    ui::callRowForm(list(), calls_.form, request,
                    {.newRecordValues = [this] { *calls_.boatField = boat_.get(); }, .before = {}, .after = {}});
}

void ComponentList::showHighlighted()
{
    const bool rows = !list().isEmpty();
    print_->setEnabled(rows);
    files_->setEnabled(rows);
}

} // namespace boats
