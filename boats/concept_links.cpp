#include "concept_links.h"

#include "attachments.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QLabel>

namespace boats {
namespace {

// One owner's links as the list and the form know them.
struct Declared {
    db::Table* table;
    db::Key* key;           // owner, then concept
    db::Long* owner;
    db::UShort* conceptNumber;
    const char* form;
    const char* change;     // caption of the change button
    bool groupedHeader;     // "Clase de Gasto" over a "Descripción" column
};

Declared declared(ConceptLinkOwner owner)
{
    switch (owner) {
    case ConceptLinkOwner::Accessory:
        return {&RELACCCI, &REL::PORACCESORIO, &REL::CODIDENTACC, &REL::TIPO, "UpdateRelAccyCI", "&Cambiar", true};
    case ConceptLinkOwner::Equipment:
        return {&RELEQICI, &REC::PORACCESORIO, &REC::CODIDENTEQUIP, &REC::TIPO, "UpdateRelEquiyCI", "Cambiar", false};
    case ConceptLinkOwner::MaintenanceType:
        break;
    }
    return {&RELMANCI, &RMI::PORMANTEN, &RMI::NROINTTIMAN, &RMI::TIPO, "UpdateRelManCI", "Cambiar", false};
}

} // namespace

ConceptLinkList::ConceptLinkList(ConceptLinkOwner owner, QWidget* parent) : ListPanel(*declared(owner).table, parent)
{
    const Declared d = declared(owner);
    ui::BrowseList& l = list();
    l.setOrder(d.key);
    l.setConditions([this, d](db::View& v) {
        v.addEquals(*d.owner, owner_);
        v.addAtLeast(*d.owner, one_);
    });
    l.setStepLocator(*d.conceptNumber);
    l.addJoin(CENTINFO, CEN::PORTIPO, {d.conceptNumber});
    if (d.groupedHeader) {
        l.addColumn(CEN::DESCRIPCION, QStringLiteral("Descripción"), QStringLiteral("@s30"), 120);
        l.addHeaderGroup(QStringLiteral("Clase de Gasto"), 0, 0);
    } else {
        l.addColumn(CEN::DESCRIPCION, QStringLiteral("Clase de Gasto"), QStringLiteral("@s30"), 120);
    }
    l.addColumn(*d.conceptNumber, QString(), QStringLiteral("@n4"), 0);
    setForm(QString::fromLatin1(d.form), QStringLiteral("Agregar"), QString::fromUtf8(d.change),
            QStringLiteral("Eliminar"));
    setNewRecordValues([this, d] { *d.owner = owner_.get(); });
}

void ConceptLinkList::setOwner(qint32 id)
{
    owner_ = id;
    list().refresh();
}

namespace {

// The link forms: the owner on the first line, the concept chosen from the concept
// catalogue (its number kept hidden: 0, no concept, is taken as it is, and so is a
// concept the owner is already tied to).
struct LinkForm {
    const char* procedure;
    ConceptLinkOwner owner;
    const char* insertTitle;
    const char* changeTitle;
    const char* ownerPrompt;
    const char* ownerTip;
    const char* conceptPrompt;
    bool enterMovesFocus;
};

// The owner's name as its form holds it, typed but not yet saved: the form that
// calls the link form has put its record in the buffer. Read from the stored
// record only when the buffer holds another owner, and then without touching the
// buffer or the reading position of the owner's form.
QString ownerName(ConceptLinkOwner owner)
{
    const auto stored = [](db::Table& table, db::Long& id, qint32 wanted, db::Key& key, const auto& name) {
        if (id.get() == wanted)
            return name();
        const db::KeptFile kept(table.access());   // the buffer too
        id = wanted;
        return table.access().TryFetch(key) == sys::Benign ? name() : QString();
    };
    switch (owner) {
    case ConceptLinkOwner::Accessory:
        return stored(ACCESORIOS, ACC::CODIDENTACC, qint32(REL::CODIDENTACC.get()), ACC::PORCODINTERNO,
                      [] { return accessoryClass(qint32(ACC::NROINTTIPACC.get())); });
    case ConceptLinkOwner::Equipment:
        return stored(EQUIPAMIENTO, EQU::CODIDENTEQUIP, qint32(REC::CODIDENTEQUIP.get()), EQU::PORCODINTERNO,
                      [] { return EQU::DESCRIPCION.get(); });
    case ConceptLinkOwner::MaintenanceType:
        break;
    }
    return stored(TIPOMANT, TPM::NROINTTIMAN, qint32(RMI::NROINTTIMAN.get()), TPM::PORNROINTTIMAN,
                  [] { return TPM::DESCRIPCION.get(); });
}

class LinkFormWindow : public ui::FormWindow {
public:
    explicit LinkFormWindow(const LinkForm& f) : FormWindow(QString::fromLatin1(f.procedure), *declared(f.owner).table)
    {
        setTitles(QString::fromUtf8(f.insertTitle), QString::fromUtf8(f.changeTitle));
        const ConceptLinkOwner owner = f.owner;
        QLabel* line = addNote(QString::fromUtf8(f.ownerPrompt), [owner] { return ownerName(owner); });
        if (f.ownerTip)
            line->setToolTip(QString::fromUtf8(f.ownerTip));
        line->setMinimumWidth(line->fontMetrics().averageCharWidth() * 50);

        ui::Lookup lookup;
        lookup.value = declared(owner).conceptNumber;
        lookup.table = &CENTINFO;
        lookup.key = &CEN::PORTIPO;
        lookup.keyField = &CEN::TIPO;
        lookup.pickList = QStringLiteral("BrowseCenInfo");
        lookup.describe = [] { return CEN::DESCRIPCION.get(); };
        addLookupRow(QString::fromUtf8(f.conceptPrompt), QStringLiteral("Abre ventana de clases de gastos definidos"),
                     std::move(lookup));
        setEnterMovesFocus(f.enterMovesFocus);
    }
};

const LinkForm accessoryLinks{
    .procedure = "UpdateRelAccyCI",
    .owner = ConceptLinkOwner::Accessory,
    .insertTitle = "Incluir accesorios en listados de gastos",
    .changeTitle = "Cambiar relaciones del accesorio",
    .ownerPrompt = "Incluir a",
    .ownerTip = nullptr,
    .conceptPrompt = "en la categoría de gastos:",
    .enterMovesFocus = true,
};

const LinkForm equipmentLinks{
    .procedure = "UpdateRelEquiyCI",
    .owner = ConceptLinkOwner::Equipment,
    .insertTitle = "Incluir inventario en listados de gastos",
    .changeTitle = "Cambiar relaciones de inventario",
    .ownerPrompt = "Incluir a",
    .ownerTip = "Descripción de elemento de armamento",
    .conceptPrompt = "en la categoría de gastos:",
    .enterMovesFocus = true,
};

const LinkForm maintenanceTypeLinks{
    .procedure = "UpdateRelManCI",
    .owner = ConceptLinkOwner::MaintenanceType,
    .insertTitle = "Agregar mantenimiento a Inf. de gastos",
    .changeTitle = "Cambiar mantenimiento en Inf. de gastos",
    .ownerPrompt = "Incluir las tareas relacionadas al mantenimiento:",
    .ownerTip = nullptr,
    .conceptPrompt = "en los listados de gastos de:",
    .enterMovesFocus = false,
};

} // namespace
} // namespace boats

void UpdateRelAccyCI() { ui::run<boats::LinkFormWindow>(boats::accessoryLinks); }
void UpdateRelEquiyCI() { ui::run<boats::LinkFormWindow>(boats::equipmentLinks); }
void UpdateRelManCI() { ui::run<boats::LinkFormWindow>(boats::maintenanceTypeLinks); }

KELN_PROCEDURE(UpdateRelAccyCI)
KELN_PROCEDURE(UpdateRelEquiyCI)
KELN_PROCEDURE(UpdateRelManCI)
