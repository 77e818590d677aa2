#pragma once

#include "platform/db/table.h"
#include "platform/ui/form_window.h"

// What the forms of a voyage's consumption and provisions share: the question
// before "Cancelar" throws away what was typed, the concept of the row and the
// crew member of the row's voyage who paid.
namespace voyages {

class ConsumptionForm : public ui::FormWindow {
    Q_OBJECT
public:
    explicit ConsumptionForm(const QString& procedureName);

protected:
    void aboutToShow() override;
    // "Cambios serán perdidos! ¿Está seguro que desea cancelar?" when a field
    // differs from what the form showed as it opened; No keeps the form open.
    bool canClose() override;

    // The title of every consumption form: a text followed by the row's own boat (a
    // provision's is its voyage's, whichever boat is current).
    void setTitleFor(const QString& text);

    // "Tipo de ...": the concept of the row, chosen from the expense concepts.
    ui::Lookup& addConceptRow(const QString& prompt, const QString& tip);
    // The crew member of the row's voyage: the button lists the crew of the voyage
    // the row belongs to, and without a voyage says "No hay travesía
    // seleccionada" and lists nothing.
    ui::Lookup& addCrewRow(const QString& prompt, const QString& tip);

private:
    void pickCrewMember();

    ui::Lookup* crew_ = nullptr;

    db::Record shown_;
    bool discarding_ = false;
};

// Reads a voyage into the VIAJESCAB buffer (cleared when there is none).
bool readVoyageIntoBuffer(qint32 voyage);

} // namespace voyages
