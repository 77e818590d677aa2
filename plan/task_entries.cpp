// The labour steps and spares of one task of the plan: VerDetaProgMante lists
// both, UpdateTareaProgMante and UpdateRepuProgMante edit one entry each. When the
// task is performed its entries become the work's lines.
#include "plan_texts.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// What an entry form of the two differs in.
struct EntryForm {
    // Also the name under which TaskEntriesWindow gives the form to its panel, so it must match
    // the procedure defined at the end.
    const char* procedure;
    db::Table* table;
    const char* insertTitle;
    const char* changeTitle;
    // Empty when the form was not called from a list that fills it; primeFields() then supplies
    // the value.
    db::Long* plan;             // the plan task the entry belongs to
    db::Long* number;           // the catalogue task or the part
    db::Table* lookedUp;
    db::Key* key;
    db::Field* keyField;
    const char* pickList;
    db::String* text;
    const char* textPrompt;
    // May be null, as it is for spares: QString::fromUtf8() turns a null pointer into a null
    // string.
    const char* textTip;
    const char* missingText;    // an entry with no text would be shown nowhere
    db::Memo* notes;
    const char* notesTip;
};

// One form serves both kinds of entry; the EntryForm says which table, fields and wording it works
// with. Its main rule is that a chosen number fills in the text: the lookup reports to
// numberAccepted(), which copies the name into the record and reloads the text control.
class TaskEntryForm : public ui::FormWindow {
public:
    explicit TaskEntryForm(const EntryForm& f) : FormWindow(QString::fromLatin1(f.procedure), *f.table), f_(f)
    {
        setTitles(QString::fromUtf8(f.insertTitle), QString::fromUtf8(f.changeTitle));
        okButton()->setText(QStringLiteral("Aceptar"));
        // Comparing the table's address is how the form tells a labour step from a spare. Only
        // steps have an order number.
        if (f.table == &PROGMADE)
            addEntry(DPM::NROSECTAR, QStringLiteral("Orden de realización:"), QStringLiteral("@n_3b"),
                     QStringLiteral("Nro de secuencia de la tarea"));
        ui::FieldControl& number = addEntry(*f.number, f.table == &PROGMADE ? QStringLiteral("Tarea:")
                                                                             : QStringLiteral("Repuesto:"),
                                            QStringLiteral("@n-14"));
        ui::Lookup lookup;
        lookup.value = f.number;
        lookup.table = f.lookedUp;
        lookup.key = f.key;
        lookup.keyField = f.keyField;
        lookup.pickList = QString::fromLatin1(f.pickList);
        lookup.control = &number;
        lookup.button = ellipsisButton();
        addBeside(lookup.button);
        // The callback uses text_, which is assigned only further down, so it relies on the lookup
        // not reporting while the form is still being built.
        lookup.accepted = [this](bool found) { numberAccepted(found); };
        addLookup(std::move(lookup));
        // The picture takes its length from the field itself: a field of size 80 gives "@s80", so
        // no more can be typed than the record holds.
        text_ = &addEntry(*f.text, QString::fromUtf8(f.textPrompt), QStringLiteral("@s%1").arg(f.text->size()),
                          QString::fromUtf8(f.textTip));
        // Both lists filter out entries with a blank text, so one saved without it could not be
        // found again to be changed or deleted.
        text_->required = true;
        text_->requiredMessage = QString::fromUtf8(f.missingText);
        addText(*f.notes, QStringLiteral("Observaciones:"), 5, QString::fromUtf8(f.notesTip));
    }

protected:
    void primeFields() override
    {
        // the list put its plan task in; a form called on its own takes the one
        // the plan list holds
        if (f_.plan->isEmpty())
            *f_.plan = PRO::CODINTMANTE.get();
    }

private:
    // A number the user leaves fills the text from what it names (none: no text);
    // OK's pass leaves the text as typed.
    void numberAccepted(bool found)
    {
        if (inFinalCheck())
            return;
        if (!found) {
            f_.text->clear();
        } else if (f_.table == &PROGMADE) {
            // Takes the description from the TAREAS record in the buffer, which the lookup has
            // just found.
            DPM::DESCRITARE = TRM::DESCRIPCION.get();
        } else {
            // When the part's class is missing the result is empty and the present text stays, so
            // that it is not wiped for a part that does exist.
            const QString part = partText();
            if (!part.isEmpty())
                MAD::DESCRIPAR = part;
        }
        // The field was changed behind the control's back; without the reload the user would still
        // see the old text.
        text_->load();
    }

    // "class brand model serial" of the part in the PARTES buffer; empty when its
    // class is missing.
    static QString partText()
    {
        // Reading the class moves TIPOSPAR, so its buffer and position are kept and come back on
        // either return.
        const db::KeptFile kept(Access::TIPOSPAR);
        TPA::NROTIPPARTE = PAR::NROTIPPARTE.get();
        if (Access::TIPOSPAR.TryFetch(TPA::PORNROINTTP) != sys::Benign)
            return {};
        // Blank values are joined too: a class "Bomba" with no brand, model "X1" and serial "123"
        // gives "Bomba  X1 123", with two blanks where the brand would be.
        return QStringList{db::clipped(TPA::DESCRIPCION.get()), db::clipped(PAR::MARCA.get()),
                           db::clipped(PAR::MODELO.get()), db::clipped(PAR::NROSERIE.get())}
            .join(QLatin1Char(' '));
    }

    // A copy, so the form does not depend on how long the caller's EntryForm lives; the tables and
    // fields it points to are still shared.
    EntryForm f_;
    ui::FieldControl* text_;
};

// The values are matched to EntryForm by position, and many neighbours have the same type. A swap
// of two texts, or of the two number fields at the start, would compile without a word.
const EntryForm stepForm{"UpdateTareaProgMante", &PROGMADE, "Agregar tarea de mano de obra",
                         "Cambiar tarea de mano de obra", &DPM::CODINTMANTE, &DPM::CODIDENTTAM, &TAREAS,
                         &TRM::PORCODINTERNO, &TRM::CODIDENTTAM, "SelectTareaMant2", &DPM::DESCRITARE,
                         "Tarea a realizar:", "Descripcion de la tarea", "Ingrese la tarea a realizar",
                         &DPM::OBSERVACION, "Observacion relacionada a la tarea"};
// The third text from the end of the second block is null because a spare's text has no tip.
const EntryForm spareForm{"UpdateRepuProgMante", &MADEPROG, "Agregar repuestos a utilizar",
                          "Cambiar repuestos a utilizar", &MAD::CODINTMANTE, &MAD::CODIDENTPAR, &PARTES,
                          &PAR::PORCODINTERNO, &PAR::CODIDENTPAR, "BrowsePartes", &MAD::DESCRIPAR,
                          "Repuesto a utilizar:", nullptr, "Ingrese el repuesto a utilizar", &MAD::OBSERPAR,
                          "Observacion relacionada a la parte"};

// Shows the steps and the spares of one plan task, one panel above the other. Both panels work on
// the task id taken when the window opens: it selects the rows they show and is put into each new
// entry before the form opens, so an entry added here belongs to the task on view.
class TaskEntriesWindow : public ui::Window {
public:
    TaskEntriesWindow() : Window(QStringLiteral("VerDetaProgMante"))
    {
        setWindowTitle(QStringLiteral("Detalle de tareas y repuestos a utilizar"));
        setEnterMovesFocus(true);
        // Copied from the PROGMANT buffer once, so the lists stay with this task even if that
        // buffer later moves to another row. The task must be loaded before the window is made.
        plan_ = PRO::CODINTMANTE.get();
        auto* layout = new QVBoxLayout(this);
        // Read only once as well, so the TAREMANT record of the task must be in its buffer by now.
        auto* task = new QLabel(TAR::DESCRIPCION.get());
        QFont bold = task->font();
        bold.setBold(true);
        task->setFont(bold);
        layout->addWidget(task);

        steps_ = addPanel(layout, PROGMADE);
        ui::BrowseList& s = steps_->list();
        // This order lists the steps by their sequence within the task, which is why the view
        // below fixes the task id.
        s.setOrder(&DPM::PORSECUTARE);
        s.setConditions([this](db::View& v) {
            v.addEquals(DPM::CODINTMANTE, plan_);
            // Hides steps with a blank text; TaskEntryForm asks for the text so that new ones do
            // not vanish from the list.
            v.setFilter([] { return !DPM::DESCRITARE.isEmpty(); });
        });
        s.addColumn(DPM::NROSECTAR, QStringLiteral("Orden"), QStringLiteral("@n_3"), 24).right();
        s.addColumn(DPM::DESCRITARE, QStringLiteral("Detalle de tareas a realizar"), QStringLiteral("@s50"), 200);
        s.addDetailText(QStringLiteral("Observaciones:"), DPM::OBSERVACION, 3);
        steps_->setForm(QString::fromLatin1(stepForm.procedure), QStringLiteral("&Agregar"),
                        QStringLiteral("&Cambiar"), QStringLiteral("&Borrar"));
        // Sets the task id before the form opens, so primeFields() finds it filled and does not
        // fall back on the PROGMANT buffer.
        steps_->setNewRecordValues([this] { DPM::CODINTMANTE = plan_.get(); });

        spares_ = addPanel(layout, MADEPROG);
        ui::BrowseList& p = spares_->list();
        p.setOrder(&MAD::PORNROINTERNO);
        // Spares have no order number, so within the task they are sorted by their text.
        p.mainTab().thenBy = {&MAD::DESCRIPAR};
        p.setConditions([this](db::View& v) {
            v.addEquals(MAD::CODINTMANTE, plan_);
            v.setFilter([] { return !MAD::DESCRIPAR.isEmpty(); });
        });
        p.addColumn(MAD::DESCRIPAR, QStringLiteral("Repuestos a utilizar"), QStringLiteral("@s80"), 300);
        p.addDetailText(QStringLiteral("Observaciones:"), MAD::OBSERPAR, 3);
        spares_->setForm(QString::fromLatin1(spareForm.procedure), QStringLiteral("Agregar"),
                         QStringLiteral("Cambiar"), QStringLiteral("Borrar"));
        // The same link as for the steps; without it the spare could be tied to whatever task
        // PROGMANT holds by then.
        spares_->setNewRecordValues([this] { MAD::CODINTMANTE = plan_.get(); });

        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        layout->addLayout(buttons);
        ui::addRowButton(buttons, this, QStringLiteral("Salir"), [this] { finish(sys::RequestCancelled); });
        resize(620, 560);
    }

    ui::ListPanel& steps() { return *steps_; }
    ui::ListPanel& spares() { return *spares_; }

protected:
    // When the window was called only to view, both panels are made read-only; in other cases the
    // flag is expressly set to false.
    void aboutToShow() override
    {
        for (ui::ListPanel* panel : {steps_, spares_})
            panel->setReadOnly(request() == sys::ViewRecord);
    }

private:
    ui::ListPanel* addPanel(QVBoxLayout* layout, db::Table& table)
    {
        auto* panel = new ui::ListPanel(table, this);
        panel->setMinimumHeight(180);
        // these two lists keep the keys and the menu: entries come and go often
        panel->setStandardKeys(true);
        panel->setContextMenu(true);
        // The equal stretch makes the two panels share the spare height evenly when the window
        // grows, above the minimum set for each.
        layout->addWidget(panel, 1);
        return panel;
    }

    // Both panels' callbacks read this member through `this` when they run, so a change to it here
    // would affect the rows shown and the new entries alike.
    db::Long plan_;
    ui::ListPanel* steps_;
    ui::ListPanel* spares_;
};

} // namespace

void VerDetaProgMante() { ui::run<TaskEntriesWindow>(); }
// The same form class is run twice with different descriptions; a change in TaskEntryForm
// therefore reaches both steps and spares.
void UpdateTareaProgMante() { ui::run<TaskEntryForm>(stepForm); }
void UpdateRepuProgMante() { ui::run<TaskEntryForm>(spareForm); }

// These names are the ones the panels pass as text in setForm(), so renaming a procedure means
// changing its EntryForm as well.
KELN_PROCEDURE(VerDetaProgMante)
KELN_PROCEDURE(UpdateTareaProgMante)
KELN_PROCEDURE(UpdateRepuProgMante)
