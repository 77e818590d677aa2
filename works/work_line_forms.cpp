// The forms of one line of a work: a labour line through TRABADET, a spare-part line
// through its alias DETATRAB. A new line takes the work's id and its date as the
// work stands at that moment, and is written as soon as its form completes.
#include "pick_list.h"
#include "task_link.h"

#include "data/dictionary.h"
#include "platform/db/derived_values.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QPushButton>
#include <functional>

namespace {

[[maybe_unused]] const bool taskOfLabourLine =
    db::derives({"UpdateDetTrabTarea"}, TRD::CODIDENTTAM, {&TRD::DESCRITAR},
                "a labour line's task: the catalogue's of the description typed");

// What both line forms share: a new line belongs to the work in the TRABAJOS buffer
// and takes its date; the description is required, and a button beside it fills
// it from the register.
class LineForm : public ui::FormWindow {
public:
    LineForm(const char* procedure, db::Table& table, db::Long& work, db::Date& date)
        : FormWindow(QString::fromLatin1(procedure), table), work_(work), date_(date)
    {
        okButton()->setText(QStringLiteral("Aceptar"));
    }

protected:
    void addDescription(db::String& field, const QString& prompt, const QString& picture, const QString& tip,
                        const QString& requiredMessage, std::function<void()> pick)
    {
        ui::FieldControl& description = addEntry(field, prompt, picture, tip);
        description.required = true;
        description.requiredMessage = requiredMessage;
        pickButton_ = ellipsisButton();
        addBeside(pickButton_);
        connect(pickButton_, &QPushButton::clicked, this, std::move(pick));
    }

    void primeFields() override
    {
        work_ = TRA::NROREGTRA.get();
        date_ = TRA::FECHA.get();
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        pickButton_->setEnabled(!isView());
    }

private:
    db::Long& work_;
    db::Date& date_;
    QPushButton* pickButton_ = nullptr;
};

class LabourLineForm : public LineForm {
public:
    LabourLineForm() : LineForm("UpdateDetTrabTarea", TRABADET, TRD::NROREGTRA, TRD::FECHA)
    {
        setTitles(QStringLiteral("Agregar tarea"), QStringLiteral("Cambiar tarea"));
        addDescription(TRD::DESCRITAR, QStringLiteral("Descripción de la tarea realizada:"), QStringLiteral("@s50"),
                       QStringLiteral("Descripcion de la tarea"),
                       QStringLiteral("Ingrese la descripción de la tarea realizada"), [this] { pickTask(); });
        addEntry(TRD::PRECIO, QStringLiteral("Importe:"), QStringLiteral("@n-15.2b"));
        addEntry(TRD::FECHA, QStringLiteral("Fecha de realización:"), QStringLiteral("@d06"));
        addText(TRD::OBSERVACION, QStringLiteral("Observaciones:"), 4);
    }

protected:
    void aboutToShow() override
    {
        LineForm::aboutToShow();
        linkedDescription_ = TRD::DESCRITAR.get();
    }

    void readRecordsAgain() override
    {
        LineForm::readRecordsAgain();
        linkedDescription_ = TRD::DESCRITAR.get();
    }

    // The line names the catalogue task whose description it carries, or none: a
    // description typed here like a task links it, an edited one unlinks it, and a
    // task chosen with the button is the line's. A description left as it was
    // leaves the link as stored, whatever the catalogue calls its task now.
    bool validateForm() override
    {
        if (TRD::DESCRITAR.get() != linkedDescription_)
            TRD::CODIDENTTAM = works::definedTaskNamed(TRD::DESCRITAR.get());
        if (TRD::DESCRIPAR.isEmpty())
            TRD::CODIDENTPAR = 0;
        return true;
    }

private:
    static bool taskExists(qint32 id)
    {
        TRM::CODIDENTTAM = id;
        return Access::TAREAS.TryFetch(TRM::PORCODINTERNO) == sys::Benign;
    }

    // The description follows the task link: the task's own, or blank without one.
    void pickTask()
    {
        storeControls();
        const qint32 linked = qint32(TRD::CODIDENTTAM.get());
        if (const auto picked = works::pickId(QStringLiteral("SelectTareaMant2"), TRM::CODIDENTTAM, linked, taskExists))
            TRD::CODIDENTTAM = *picked;
        const qint32 task = qint32(TRD::CODIDENTTAM.get());
        if (task == 0)
            TRD::DESCRITAR.clear();
        else if (taskExists(task))
            TRD::DESCRITAR = TRM::DESCRIPCION.get();
        linkedDescription_ = TRD::DESCRITAR.get();
        loadControls();
        control(TRD::DESCRITAR)->widget()->setFocus();
    }

    QString linkedDescription_;   // the description the line's task link stands for
};

class SpareLineForm : public LineForm {
public:
    SpareLineForm() : LineForm("UpdateDetTrabRepu", DETATRAB, TRR::NROREGTRA, TRR::FECHA)
    {
        setTitles(QStringLiteral("Agregar repuesto"), QStringLiteral("Cambiar repuesto"));
        addEntry(TRR::PRECIO, QStringLiteral("Importe:"), QStringLiteral("@n-15.2b"));
        addDescription(TRR::DESCRIPAR, QStringLiteral("Repuesto o pieza utilizada:"), QStringLiteral("@s80"),
                       QStringLiteral("Descripcion de la parte o repuesto"),
                       QStringLiteral("Ingrese la descripción del repuesto o pieza utilizada"), [this] { pickPart(); });
        addText(TRR::OBSERVACION, QStringLiteral("Observaciones:"), 4);
        addEntry(TRR::FECHA, QStringLiteral("Fecha de realización:"), QStringLiteral("@d06"));
    }

protected:
    bool validateForm() override
    {
        if (TRR::DESCRIPAR.isEmpty())
            TRR::CODIDENTPAR = 0;
        return true;
    }

private:
    static bool partExists(qint32 id)
    {
        const db::KeptFile kept(Access::PARTES);
        PAR::CODIDENTPAR = id;
        return Access::PARTES.TryFetch(PAR::PORCODINTERNO) == sys::Benign;
    }

    // The part's class, brand, model and serial number, when both the part and its
    // class are in the register; empty otherwise.
    static QString partText(qint32 id)
    {
        const db::KeptFile keptPart(Access::PARTES);
        const db::KeptFile keptClass(Access::TIPOSPAR);
        PAR::CODIDENTPAR = id;
        if (Access::PARTES.TryFetch(PAR::PORCODINTERNO) != sys::Benign)
            return {};
        TPA::NROTIPPARTE = PAR::NROTIPPARTE.get();
        if (Access::TIPOSPAR.TryFetch(TPA::PORNROINTTP) != sys::Benign)
            return {};
        return QStringList{TPA::DESCRIPCION.get(), PAR::MARCA.get(), PAR::MODELO.get(), PAR::NROSERIE.get()}
            .join(QLatin1Char(' '))
            .left(80);
    }

    // The description is built again from the part chosen; a part or class no
    // longer in the register leaves it as typed.
    void pickPart()
    {
        storeControls();
        const qint32 linked = qint32(TRR::CODIDENTPAR.get());
        if (const auto picked = works::pickId(QStringLiteral("BrowsePartes"), PAR::CODIDENTPAR, linked, partExists))
            TRR::CODIDENTPAR = *picked;
        const qint32 part = qint32(TRR::CODIDENTPAR.get());
        if (part == 0)
            TRR::DESCRIPAR.clear();
        else if (const QString text = partText(part); !text.isEmpty())
            TRR::DESCRIPAR = text;
        loadControls();
        control(TRR::DESCRIPAR)->widget()->setFocus();
    }
};

} // namespace

void UpdateDetTrabTarea() { ui::run<LabourLineForm>(); }
void UpdateDetTrabRepu() { ui::run<SpareLineForm>(); }

KELN_PROCEDURE(UpdateDetTrabTarea)
KELN_PROCEDURE(UpdateDetTrabRepu)
