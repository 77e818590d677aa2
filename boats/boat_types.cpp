// The boat types: a small catalogue that says which types are sailing boats.
#include "data/dictionary.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

namespace {

// Both catalogue windows come from this one class: the flag picks the procedure name, the captions
// and the buttons. Only the maintained variant names a form, so the selecting one offers no way to
// add, change or delete a type.
class BoatTypeList : public ui::ListWindow {
public:
    explicit BoatTypeList(bool maintained)
        : ListWindow(maintained ? QStringLiteral("BrowseTipBarco") : QStringLiteral("SelectTipBarco"), TIPBARCO)
    {
        ui::BrowseList& l = list();
        l.setOrder(&TIP::PORCODINTERNO);
        // The locator works on CODINTERNO, which both layouts carry in a column of width 0, and
        // not on the description the user sees.
        l.setStepLocator(TIP::CODINTERNO);
        if (maintained) {
            setWindowTitle(QStringLiteral("Tipos de Embarcaciones"));
            l.addColumn(TIP::DESCRIPCION, QStringLiteral("Descripción del tipo de embarcación"), QStringLiteral("@s20"), 127);
            l.addColumn(TIP::CONVELAS, QStringLiteral("Velero ?"), QStringLiteral("@s2"), 30).centred();
            l.addColumn(TIP::CODINTERNO, QString(), QStringLiteral("@n-14"), 0);
            setSelectButton(QStringLiteral("&Seleccionar"));
            // The form is given by name as text: it must stay equal to the procedure at the end
            // that runs BoatTypeForm, or the three buttons lose their form.
            setFormButtons(QStringLiteral("UpdateTipBarco"), QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                           QStringLiteral("&Eliminar"));
        } else {
            setWindowTitle(QStringLiteral("Tipos de embarcaciones"));
            l.addColumn(TIP::DESCRIPCION, QStringLiteral("Descripción"), QStringLiteral("@s50"), 213);
            l.addColumn(TIP::CONVELAS, QStringLiteral("Es velero ?"), QStringLiteral("@s2"), 40);
            l.addColumn(TIP::CODINTERNO, QString(), QStringLiteral("@n-14"), 0);
            setSelectButton(QStringLiteral("Seleccionar"));
        }
        setCloseButton(QStringLiteral("Cerrar"));
    }
};

class BoatTypeForm : public ui::FormWindow {
public:
    BoatTypeForm() : FormWindow(QStringLiteral("UpdateTipBarco"), TIPBARCO)
    {
        setTitles(QStringLiteral("Nuevo tipo de embarcación"), QStringLiteral("Cambiar tipo de embarcación"));
        addEntry(TIP::DESCRIPCION, QStringLiteral("Tipo:"), QStringLiteral("@s20"),
                 QStringLiteral("Ingrese descripción del tipo de embarcación"));
        // CONVELAS holds text, not a boolean: the box works with SI, which just fills the
        // two-character picture @s2 the lists show it through.
        addCheck(TIP::CONVELAS, QStringLiteral("Es un velero ?"), QStringLiteral("SI"), QString(),
                 QStringLiteral("Marca si es un velero"));
    }
};

} // namespace

// The flag must agree with the procedure: false gives the window named SelectTipBarco, true the
// one named BrowseTipBarco.
void SelectTipBarco() { ui::run<BoatTypeList>(false); }
void BrowseTipBarco() { ui::run<BoatTypeList>(true); }
void UpdateTipBarco() { ui::run<BoatTypeForm>(); }

KELN_PROCEDURE(SelectTipBarco)
KELN_PROCEDURE(BrowseTipBarco)
KELN_PROCEDURE(UpdateTipBarco)
