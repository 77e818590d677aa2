// The form of one route point of a leg. A point may stand at a place of the
// register: naming the place brings the place's GPS code and position into the
// point, over whatever was typed there.
#include "place_fields.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool readPlace(qint64 code)
{
    LUGARES.clear();
    LUG::CODINTLUG = code;
    return Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign;
}

class PointForm : public ui::FormWindow {
public:
    PointForm() : FormWindow(QStringLiteral("ViajesDTxTramo:Fcha"), VIAJESDT)
    {
        setEnterMovesFocus(true);
        setTitles(QStringLiteral("Agregar punto de derrota"), QStringLiteral("Cambiar punto de derrota"));
        addEntry(VDD::NROORDEN, QStringLiteral("Nro. de orden:"), QStringLiteral("@n-10.1"));
        addEntry(VDD::CODIGOGPS, QStringLiteral("Código de id. en GPS:"), QStringLiteral("@s10"));
        addPlace();
        places::addCoordinates(*this, QStringLiteral("Coordenadas de la posición "),
                               {QStringLiteral("@n03"), QStringLiteral("@n02"), QStringLiteral("@n03")},
                               {{&VDD::LONGGR, &VDD::LONGMIN, &VDD::LONGSEG}, &VDD::LONGLETRA,
                                {&VDD::LATGR, &VDD::LATMIN, &VDD::LATSEG}, &VDD::LATLETRA},
                               places::CoordinateCheck::Red);
        addEntry(VDD::RUMBOASEGUIR, QStringLiteral("Rumbo al siguiente punto:"), QStringLiteral("@n7.2b"));
        addEntry(VDD::DISTPXPTO, QStringLiteral("Distancia al siguiente punto:"), QStringLiteral("@n10.2b"));
        addEntry(VDD::DISTTOTAL, QStringLiteral("Distancia navegada desde el inicio:"), QStringLiteral("@n12.2b"));
        addEntry(VDD::ALTRIO, QStringLiteral("Profundidad en el lugar:"), QStringLiteral("@n7.2b"));
        addEntry(VDD::TEMPERATURA, QStringLiteral("Temperatura:"), QStringLiteral("@n-5.1b"));
        addEntry(VDD::TIMETRA, QStringLiteral("Tiempo del tramo (en minutos):"), QStringLiteral("@n9b"));
        addEntry(VDD::TIMETOT, QStringLiteral("Tiempo total navegado (en minutos):"), QStringLiteral("@n11b"));
        addText(VDD::NOTAS, QStringLiteral("Notas:"), 4);
        okButton()->setText(QStringLiteral("Aceptar"));
    }

protected:
    // A new point lies west and south, as a new place does, until told otherwise:
    // a point needs its hemispheres.
    void primeFields() override
    {
        VDD::LONGLETRA = "O";
        VDD::LATLETRA = "S";
    }

    // A place named that the register lacks: nothing is saved.
    bool validateForm() override
    {
        if (VDD::CODINTLUG.get() > 0 && !readPlace(VDD::CODINTLUG.get())) {
            sys::notify(QStringLiteral("Cód. id. lugar en el sistema incorrecto"));
            focusControl(*code_);
            return false;
        }
        return true;
    }

private:
    void addPlace()
    {
        code_ = &addEntry(VDD::CODINTLUG, QStringLiteral("Cód. id. lugar en el sistema:"), QStringLiteral("@n5b"));
        QPushButton* button = ellipsisButton(QStringLiteral("Abre ventana de lugares"));
        addBeside(button);
        auto* name = new QLabel;
        name->setObjectName(QStringLiteral("placeName"));
        name->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
        addBeside(name);
        ui::Lookup place;
        place.value = &VDD::CODINTLUG;
        place.table = &LUGARES;
        place.key = &LUG::PORCODIGO;
        place.keyField = &LUG::CODINTLUG;
        place.pickList = QStringLiteral("BrowseLugares");
        place.control = code_;
        place.button = button;
        place.description = name;
        place.describe = [] { return LUG::NOMBRE.get().trimmed(); };
        place.acceptedOnSave = false;
        // a place picked from the list comes in as one typed
        place.accepted = [this](bool found) {
            if (found && !inFinalCheck())
                takePlace();
        };
        addLookup(std::move(place));
        // A code typed that names no place is said so, not looked for in the list.
        code_->lookup = [this] {
            if (inFinalCheck() || VDD::CODINTLUG.get() <= 0)
                return true;
            if (!readPlace(VDD::CODINTLUG.get())) {
                sys::notify(QStringLiteral("Lugar incorrecto"));
                focusControl(*code_);
                static_cast<QLineEdit*>(code_->widget())->selectAll();
                return false;
            }
            takePlace();
            return true;
        };
    }

    // The place in the LUGARES buffer gives the point its GPS code and position.
    void takePlace()
    {
        storeControls();   // what else was typed stays
        VDD::CODIGOGPS = LUG::CODIGOGPS.get();
        VDD::LONGGR = LUG::LONGGR.get();
        VDD::LONGMIN = LUG::LONGMIN.get();
        VDD::LONGSEG = LUG::LONGSEG.get();
        VDD::LONGLETRA = LUG::LONGLETRA.get();
        VDD::LATGR = LUG::LATGR.get();
        VDD::LATMIN = LUG::LATMIN.get();
        VDD::LATSEG = LUG::LATSEG.get();
        VDD::LATLETRA = LUG::LATLETRA.get();
        loadControls();
    }

    ui::FieldControl* code_ = nullptr;
};

} // namespace

void ViajesDTxTramoFcha() { ui::run<PointForm>(); }

KELN_PROCEDURE_NAMED("ViajesDTxTramo:Fcha", ViajesDTxTramoFcha)
