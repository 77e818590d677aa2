// The incident form of the register and the problem types it names: the list of
// types (a pick list and the catalogue's upkeep) and the form of one type.
#include "boats/current_boat.h"
#include "work_rules.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QLabel>
#include <QPushButton>

namespace {

const boats::CurrentBoatRecord newIncident{
    "Probl_Incidente:Ficha", DETPROBL, DPB::CODIDENT,
    "an incident added in the register happened on the boat the user works with"};

// Whether a problem type of that code exists; with `into`, read into its buffer.
bool typeExists(qint32 code, bool into)
{
    if (code <= 0)
        return false;
    if (into) {
        MPB::CODIDPROBL = code;
        return Access::MAEPROBL.TryFetch(MPB::PORCODINTERNO) == sys::Benign;
    }
    const db::KeptFile kept(Access::MAEPROBL);
    MPB::CODIDPROBL = code;
    return Access::MAEPROBL.TryFetch(MPB::PORCODINTERNO) == sys::Benign;
}

// One incident of a boat: when, at which counters, of which type, and its notes.
// The solution date is the works' to set, never this form's.
class IncidentForm : public ui::FormWindow {
public:
    IncidentForm() : FormWindow(QStringLiteral("Probl_Incidente:Ficha"), DETPROBL)
    {
        setTitles(QStringLiteral("Alta de incidente o problema"), QStringLiteral("Cambiar incidente o problema"));
        setEnterMovesFocus(true);
        addEntry(DPB::FECHA, QStringLiteral("Fecha del incidente o problema:"), QStringLiteral("@d06"));
        addEntry(DPB::HSUSO, QStringLiteral("Hs. uso del motor:"), QStringLiteral("@n-10.2"));
        // the distance counter, in the distance unit of the settings
        addEntry(DPB::KMUSO, QStringLiteral("del motor:"), QStringLiteral("@n-13.2"));
        addBeside(new QLabel(GLO::UNIDISTAN.get()));

        // The type is typed by its code or picked from its list; its description is
        // copied into the incident, which the register and listings select on.
        ui::FieldControl& code =
            addEntry(DPB::CODIDPROBL, QStringLiteral("Incidente o problema:"), QStringLiteral("@n-14"));
        code_ = &code;
        QPushButton* pick = ellipsisButton(QStringLiteral("Abre la lista de incidentes y problemas"));
        addBeside(pick);
        description_ = new QLabel;
        description_->setMinimumWidth(description_->fontMetrics().averageCharWidth() * 50);
        addBeside(description_);
        code.lookup = [this] {
            if (inFinalCheck())
                return true;
            // a code that names no type is refused with the reason, as typed
            if (DPB::CODIDPROBL.get() > 0 && !typeExists(qint32(DPB::CODIDPROBL.get()), false)) {
                sys::notify(wrongCode());
                code_->widget()->setFocus();
                return false;
            }
            takeTypedCode();
            return true;
        };
        connect(pick, &QPushButton::clicked, this, [this] { pickType(); });
        pick_ = pick;
        addText(DPB::OBSERVACION, QStringLiteral("Observaciones:"), 4);
        okButton()->setText(QStringLiteral("Aceptar"));
    }

protected:
    void primeFields() override
    {
        DPB::FECHA = db::today();
        newIncident.putInNewRecord();
        DPB::FECSOLU = 0;
        DPB::OBSERVACION.clear();
        DPB::CODIDPROBL = 0;
        DPB::DESCRIPROBL.clear();
        // the counters of the incident's boat at this moment, as the boat holds them
        const db::KeptFile kept(Access::BARCOS);
        BAR::CODIDENT = DPB::CODIDENT.get();
        const bool boatRead = Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign;
        DPB::HSUSO = boatRead ? BAR::HSACTUAL.get() : db::Dec();
        DPB::KMUSO = boatRead ? BAR::KMACTUALES.get() : db::Dec();
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        pick_->setEnabled(!isView());
    }

    void onRefresh() override { description_->setText(DPB::DESCRIPROBL.get()); }

    bool validateForm() override
    {
        if (DPB::CODIDPROBL.get() > 0 && !typeExists(qint32(DPB::CODIDPROBL.get()), false)) {
            sys::notify(wrongCode());
            code_->widget()->setFocus();
            return false;
        }
        // a date mistyped would date the problem after the work that solved it, as
        // the work's form asks of a work dated before it
        const QString question =
            works::incidentAfterItsSolutionQuestion(qint32(DPB::FECHA.get()), qint32(DPB::FECSOLU.get()));
        if (!question.isEmpty() && !sys::askDefaultingToNo(question)) {
            control(DPB::FECHA)->widget()->setFocus();
            return false;
        }
        return true;
    }

private:
    static QString wrongCode() { return QStringLiteral("Codigo de incidente/problema incorrecto!"); }

    // A code typed: the type's description, or no type at all when none has it.
    void takeTypedCode()
    {
        const db::KeptFile kept(Access::MAEPROBL);
        if (typeExists(qint32(DPB::CODIDPROBL.get()), true)) {
            DPB::DESCRIPROBL = MPB::DESCRIPCION.get();
        } else {
            DPB::DESCRIPROBL.clear();
            DPB::CODIDPROBL = 0;
        }
        code_->load();
        refreshWindow();
    }

    void pickType()
    {
        if (isView())
            return;
        storeControls();
        MAEPROBL.clear();
        MPB::CODIDPROBL = DPB::CODIDPROBL.get();   // the list opens on the current type
        Access::MAEPROBL.TryFetch(MPB::PORCODINTERNO);
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QStringLiteral("SelectMaeProble"));
        if (GLOBALRESPONSE == sys::RequestCompleted) {
            DPB::CODIDPROBL = MPB::CODIDPROBL.get();
            takeTypedCode();
        }
        loadControls();
        code_->widget()->setFocus();
    }

    ui::FieldControl* code_;
    QPushButton* pick_;
    QLabel* description_;
};

class ProblemTypeList : public ui::ListWindow {
public:
    ProblemTypeList() : ListWindow(QStringLiteral("SelectMaeProble"), MAEPROBL)
    {
        setWindowTitle(QStringLiteral("Lista de incidentes y problemas"));
        ui::BrowseList& l = list();
        l.setOrder(&MPB::PORDESCPROBL);
        l.setStepLocator(MPB::DESCRIPCION);
        l.addColumn(MPB::CODIDPROBL, QStringLiteral("Código"), QStringLiteral("@n_8"), 36).right();
        l.addColumn(MPB::DESCRIPCION, QStringLiteral("Descripción"), QStringLiteral("@s50"), 200);
        setSelectButton(QStringLiteral("&Elegir"));
        setFormButtons(QStringLiteral("MaeProble:Ficha"), QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                       QStringLiteral("&Borrar"));
        setCloseButton(QStringLiteral("Salir"));
    }
};

// A problem type: its code is numbered, its description free (two types may share
// one). The incidents keep the description they were given.
class ProblemTypeForm : public ui::FormWindow {
public:
    ProblemTypeForm() : FormWindow(QStringLiteral("MaeProble:Ficha"), MAEPROBL)
    {
        setTitles(QStringLiteral("Agregar incidente o problema"), QStringLiteral("Cambiar incidente o problema"));
        setEnterMovesFocus(true);
        ui::FieldControl& code =
            addEntry(MPB::CODIDPROBL, QStringLiteral("Cód. de identificación:"), QStringLiteral("@n-14"));
        code.readOnly = true;
        code.keepsHistory = false;
        addEntry(MPB::DESCRIPCION, QStringLiteral("Descripción:"), QStringLiteral("@s50"));
        okButton()->setText(QStringLiteral("Aceptar"));
    }
};

void ProblIncidenteFicha() { ui::run<IncidentForm>(); }
void SelectMaeProble() { ui::run<ProblemTypeList>(); }
void MaeProbleFicha() { ui::run<ProblemTypeForm>(); }

} // namespace

KELN_PROCEDURE_NAMED("Probl_Incidente:Ficha", ProblIncidenteFicha)
KELN_PROCEDURE(SelectMaeProble)
KELN_PROCEDURE_NAMED("MaeProble:Ficha", MaeProbleFicha)
