/*
 * Builds a two-column data-entry window over the TRABAJOS record and carries it from opening to
 * saving. Rows go into whichever layout is the current page, so the add methods switch that page
 * as they build and must run in the order the rows should appear. While the form is open the
 * record buffers hold the work: a chooser stores the controls, changes the buffer and loads the
 * controls back, and onRefresh() redraws the descriptions from there. On OK, validateForm()
 * refuses or completes the task link, and write() hands the record and writeAlongside() to
 * writeWorkWith().
 */
#include "work_form.h"

#include "pick_list.h"
#include "task_link.h"
#include "work_object.h"
#include "work_save.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/message_port.h"
#include "platform/ui/list_panel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace works {
namespace {

QString text(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

const QString undatedMessage = QStringLiteral("Ingrese la fecha de realización del trabajo");
const QString noTaskMessage = QStringLiteral("Ingrese la tarea realizada: qué se hizo en el trabajo");

const boats::CurrentBoatRecord newWorkOfCurrentBoat{
    "NuevoTrabajo", TRABAJOS, TRA::CODIDENT,
    "a work entered from the menu or a works list of the current boat is done on the boat the user works with"};

QFormLayout* formIn(QWidget* holder)
{
    auto* form = new QFormLayout(holder);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

} // namespace

WorkForm::WorkForm(const QString& procedure, const WorkFormTexts& texts)
    : FormWindow(procedure, TRABAJOS), texts_(texts)
{
    auto* columns = new QWidget(this);
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    auto* leftHolder = new QWidget(columns);
    left_ = formIn(leftHolder);
    left_->setContentsMargins(0, 0, 0, 0);
    row->addWidget(leftHolder, 0, Qt::AlignTop);
    right_ = new QVBoxLayout;
    row->addLayout(right_, 1);
    // The pair of columns is one row of the window's own page, so it has to be added before left_
    // becomes the current page; afterwards currentPage() would be a layout inside columns itself.
    currentPage()->addRow(columns);
    setCurrentPage(left_);
}

// The new group stays the current page, so the caller has to set left_ again before adding rows
// below the frame.
QFormLayout* WorkForm::leftGroup(const QString& title)
{
    auto* box = new QGroupBox(title);
    left_->addRow(box);
    QFormLayout* form = formIn(box);
    setCurrentPage(form);
    return form;
}

QFormLayout* WorkForm::rightGroup(const QString& title)
{
    QWidget* holder = title.isEmpty() ? new QWidget : new QGroupBox(title);
    right_->addWidget(holder);
    QFormLayout* form = formIn(holder);
    if (title.isEmpty())
        form->setContentsMargins(0, 0, 0, 0);
    setCurrentPage(form);
    return form;
}

// The label comes back empty, for the caller to keep and fill; for the incident and object rows
// onRefresh() does that. The button goes out through the optional pointer, for callers that need
// to focus it later.
QLabel* WorkForm::addChoiceRow(const QString& prompt, const QString& tip, std::function<void()> choose,
                               QPushButton** button)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* b = ellipsisButton(tip);
    auto* description = new QLabel;
    description->setMinimumWidth(description->fontMetrics().averageCharWidth() * 50);
    layout->addWidget(b);
    layout->addWidget(description, 1);
    if (prompt.isEmpty()) {
        currentPage()->addRow(holder);
    } else {
        auto* label = new QLabel(prompt);
        label->setBuddy(b);
        currentPage()->addRow(label, holder);
    }
    // The mode is tested at click time because the connection is made while the form is built,
    // before aboutToShow() enables or disables the buttons in ownButtons_.
    connect(b, &QPushButton::clicked, this, [this, choose = std::move(choose)] {
        if (!isView())
            choose();
    });
    ownButtons_ << b;
    if (button)
        *button = b;
    return description;
}

void WorkForm::addIncidentRow(const QString& prompt)
{
    incidentDescription_ = addChoiceRow(prompt, QString(), [this] { chooseIncident(); });
}

void WorkForm::chooseIncident()
{
    // What the user has typed goes to the buffers first; loadControls() below refills the controls
    // from them and would otherwise wipe it.
    storeControls();
    const std::optional<qint32> picked =
        pickId(QStringLiteral("SelectProbPend"), DPB::NROIDREPR, incident_.id(), [](qint32 id) {
            const db::KeptFile kept(Access::DETPROBL);
            DPB::NROIDREPR = id;
            return Access::DETPROBL.TryFetch(DPB::PORNROINTERNO) == sys::Benign;
        });
    if (picked)
        incident_.read(*picked);
    loadControls();
}

void WorkForm::addWorkFields(ObjectShown object, bool taskPickList)
{
    setCurrentPage(left_);
    ui::FieldControl& task =
        addEntry(TRA::DESCRIPCION, text(texts_.taskPrompt), QStringLiteral("@s50"), text(texts_.taskTip));
    // Kept for validateForm(), which matches a typed description to the catalogue in forms built
    // with the pick list and leaves the link alone in the others.
    taskPickList_ = taskPickList;
    if (taskPickList) {
        // The task is chosen from the catalogue, its description copied and still
        // free to change; a task no longer in the catalogue opens it again on OK.
        QPushButton* button = ellipsisButton(QStringLiteral("Abre ventana de selección de tareas definidas"));
        addBeside(button);
        ui::Lookup lookup;
        lookup.value = &TRA::CODIDENTTAM;
        lookup.table = &TAREMANT;
        lookup.key = &TAR::PORCODINTERNO;
        lookup.keyField = &TAR::CODIDENTTAM;
        lookup.pickList = QStringLiteral("SelectTareaMant");
        lookup.button = button;
        lookup.caption = task.shownAs();   // the code is hidden: named as the task it is
        // The entry is captured by pointer and reloaded alone, so the copied description appears
        // without touching what is typed in the other controls.
        lookup.afterPick = [entry = &task] {
            TRA::DESCRIPCION = TAR::DESCRIPCION.get();
            entry->load();
        };
        addLookup(std::move(lookup));
    }
    if (object == ObjectShown::Choice)
        addObjectChoice();
    else
        addObjectLines();
    // addObjectChoice() leaves its own frame as the current page; without this the date and the
    // fields after it would land inside that frame.
    setCurrentPage(left_);

    addEntry(TRA::FECHA, QStringLiteral("Fecha de realización:"), QStringLiteral("@d06b"), text(texts_.dateTip));
    addEntry(TRA::HSUSO, text(texts_.hoursPrompt), QStringLiteral("@n-10.2b"), text(texts_.hoursTip));
    addEntry(TRA::KMUSO, QStringLiteral("Valor del cuenta ") + GLO::UNIDISTAN.get().trimmed(),
             text(texts_.distancePicture), text(texts_.distanceTip));

    // Who did the work, by a supplier's name (as the register spells it when typed
    // or picked here); blank is the owner. A name the register lacks opens its list.
    ui::FieldControl& supplier =
        addEntry(TRA::PROVEEDOR, text(texts_.supplierPrompt), QStringLiteral("@s30"), text(texts_.supplierTip));
    QPushButton* pickSupplier = ellipsisButton(text(texts_.supplierButtonTip));
    addBeside(pickSupplier);
    ui::Lookup lookup;
    lookup.value = &TRA::PROVEEDOR;
    lookup.table = &PROVEEDOR;
    lookup.key = &PRV::PORNOMBRE;
    lookup.keyField = &PRV::RAZSOC;
    lookup.pickList = QStringLiteral("BrowseProveedores");
    lookup.control = &supplier;
    lookup.button = pickSupplier;
    addLookup(std::move(lookup));

    addEntry(TRA::PRECIO, text(texts_.costPrompt), QStringLiteral("@n-15.2b"), text(texts_.costTip));
    leftGroup(QStringLiteral("Duración del trabajo:"));
    addEntry(TRA::DURDIAS, QStringLiteral("Días:"), QStringLiteral("@n5b"));
    putNextBeside();
    addEntry(TRA::DURHRS, QStringLiteral("Horas:"), QStringLiteral("@n2b"));
    putNextBeside();
    addEntry(TRA::DURMIN, QStringLiteral("Minutos:"), QStringLiteral("@n2b"));
    setCurrentPage(left_);
    // The second string of a pair is the value behind the button, so Bueno stands for 3 in
    // TRA::PUNTAJE. A rating of 0 has a button when s/d is offered and none otherwise.
    QList<QPair<QString, QString>> ratings{{"Malo", "1"}, {"Regular", "2"}, {"Bueno", "3"}, {"Muy Bueno", "4"},
                                           {"Excelente", "5"}};
    if (texts_.ratingWithNone)
        ratings.prepend({QStringLiteral("s/d"), QStringLiteral("0")});
    addRadios(TRA::PUNTAJE, QStringLiteral("Calificación del trabajo realizado"), ratings);
    addText(TRA::OBSERVACION, QStringLiteral("Notas"), 4, text(texts_.notesTip));
}

void WorkForm::addObjectChoice()
{
    leftGroup(QStringLiteral("Esta tarea se ha realizado en:"));
    // The rows differ by data alone: pickList and pickedId are what chooseObject() hands to
    // pickId(). A new kind needs a row here and support in idOf(), objectExists(),
    // objectDescription() and chosenObject().
    objectRows_ = {
        {ObjectKind::Engine, "Motor:", "Abre ventana de selección de motores de propulsión", "SelectMotores",
         &MOT::CODIDENTMOT},
        {ObjectKind::SecondaryEngine, "Mot. sec.:", "Abre ventana de selección de motores secundarios",
         "SelectMotorSec", &MTS::CODIDENTSEC},
        {ObjectKind::Leg, "Pata:", "Abre ventana de selección de patas", "SelectPatas2", &PAT::CODIDENTPAT},
        {ObjectKind::Part, "Pieza/parte:", "Abre ventanas de selección de piezas/partes", "BrowsePartes",
         &PAR::CODIDENTPAR},
        {ObjectKind::Accessory, "Accesorio:", "Abre ventana de selección de accesorios", "SelectAccesorios",
         &ACC::CODIDENTACC},
        {ObjectKind::Sector, "Sector:", "Abre ventana de selección de sectores", "SelectSectores",
         &SEC::CODIDENTSECTO},
        {ObjectKind::Equipment, "Armamento:", "Abre ventana de selección de elementos del armamento",
         "SelectEquipamientos", &EQU::CODIDENTEQUIP},
    };
    // The loop goes by reference so that the widgets are stored in the list's own rows. The click
    // handler holds the kind instead of a row and looks the row up when it runs, so it does not
    // depend on where the list keeps its elements.
    for (ObjectRow& row : objectRows_) {
        const ObjectKind kind = row.kind;
        row.description = addChoiceRow(QString::fromUtf8(row.prompt), QString::fromUtf8(row.tip),
                                       [this, kind] { chooseObject(kind); }, &row.button);
    }
}

void WorkForm::addObjectLines()
{
    // The order matters: onRefresh() fills these labels by index as engine, leg and part.
    for (int i = 0; i < 3; ++i) {
        auto* line = new QLabel;
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        left_->addRow(line);
        objectLines_ << line;
    }
}

void WorkForm::addLineLists()
{
    if (texts_.linesHeading)
        right_->addWidget(new QLabel(text(texts_.linesHeading)));
    const auto addList = [this](const char* title, const LineList& shown, bool labour) {
        QWidget* holder = title ? static_cast<QWidget*>(new QGroupBox(text(title))) : new QWidget;
        auto* layout = new QVBoxLayout(holder);
        if (!title)
            layout->setContentsMargins(0, 0, 0, 0);
        auto* panel = new ui::ListPanel(labour ? static_cast<db::Table&>(TRABADET) : DETATRAB, holder);
        panel->setMinimumHeight(150);
        // wide enough for the description and its amount side by side
        panel->setMinimumWidth(ui::dialogUnitsX(shown.width + 70, panel) + 24);
        layout->addWidget(panel);
        right_->addWidget(holder, 1);
        // work_ is passed by reference because it has no work id yet while the form is being
        // built; the list conditions read it later, once aboutToShow() has copied the id.
        if (labour)
            setUpLabourLines(*panel, work_, shown);
        else
            setUpSpareLines(*panel, work_, shown);
        // A new line takes the work's date as typed so far; a line of one kind may
        // also be of the other, so both lists are read again.
        panel->beforeCall = [this] { storeControls(); };
        // The loop runs over lineLists_ as it stands at call time, so the labour panel also
        // refreshes the spare panel, which is created after it.
        panel->afterCall = [this] {
            for (ui::ListPanel* list : lineLists_)
                list->list().refresh();
            refreshWindow();
        };
        lineLists_ << panel;
    };
    addList(texts_.labourGroup, texts_.labour, true);
    addList(texts_.spareGroup, texts_.spare, false);
}

qint32 WorkForm::newWorkBoat() const
{
    return newWorkOfCurrentBoat.boat();
}

void WorkForm::primeFields()
{
    // A new work of its boat, done today, at the boat's counters now, as the boat
    // holds them.
    const qint32 boat = newWorkBoat();
    TRA::CODIDENT = boat;
    TRA::FECHA = db::today();
    const db::KeptFile kept(Access::BARCOS);
    BAR::CODIDENT = boat;
    // If the boat cannot be read, the work still has its boat and date, and the two counters stay
    // as they were in the record.
    if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign) {
        TRA::HSUSO = BAR::HSACTUAL.get();
        TRA::KMUSO = BAR::KMACTUALES.get();
    }
}

void WorkForm::aboutToShow()
{
    // The id and the boat are both copied from the record before the base class step, so the line
    // lists and pick lists already point at this work when that step runs.
    work_ = TRA::NROREGTRA.get();
    edited_.emplace(context(), qint32(TRA::CODIDENT.get()));
    FormWindow::aboutToShow();
    // under every request
    setWindowTitle(boats::titleNamingBoat(text(texts_.title), TRA::CODIDENT.get()));
    for (QPushButton* b : ownButtons_)
        b->setEnabled(!isView());
    for (ui::ListPanel* list : lineLists_)
        list->setReadOnly(isView());
}

void WorkForm::onRefresh()
{
    // The descriptions are worked out from the work's object at each refresh, so a chooser has
    // just the buffer to change. A form has either objectRows_ or objectLines_, depending on what
    // addWorkFields() was given, and the empty one is passed over.
    const WorkObject object = objectOfWork();
    for (const ObjectRow& row : objectRows_)
        row.description->setText(objectDescription(row.kind, idOf(object, row.kind)));
    if (incidentDescription_)
        incidentDescription_->setText(incident_.description());
    if (!objectLines_.isEmpty()) {
        const ObjectLines lines = objectLines(object);
        objectLines_[0]->setText(lines.engine);
        objectLines_[1]->setText(lines.leg);
        objectLines_[2]->setText(lines.part);
    }
}

void WorkForm::chooseObject(ObjectKind kind)
{
    storeControls();
    // The kind must be one that addObjectChoice() put in objectRows_, because the row found is
    // used directly for its pick list and its button.
    const auto row = std::find_if(objectRows_.begin(), objectRows_.end(), [kind](const ObjectRow& r) {
        return r.kind == kind;
    });
    const WorkObject before = objectOfWork();
    if (kind == ObjectKind::Leg) {
        // the legs of the engine chosen here, or none: never an engine another
        // window left in the buffer
        MOTORES.clear();
        MOT::CODIDENTMOT = before.engine;
        if (before.engine != 0)
            Access::MOTORES.TryFetch(MOT::PORCODINTERNO);
    }
    const std::optional<qint32> picked = pickId(QString::fromLatin1(row->pickList), *row->pickedId,
                                                idOf(before, kind), [kind](qint32 id) { return objectExists(kind, id); });
    if (picked && *picked != 0 && objectExists(kind, *picked)) {
        // Parts are the one kind checked against the work's boat. With a work on boat 3, a part of
        // boat 7 brings the notice and leaves the object as it was; a part whose boat comes back
        // as 0 is accepted, as are the other kinds, for which boat stays 0.
        const qint32 boat = kind == ObjectKind::Part ? boatOfPartId(*picked) : 0;
        if (boat != 0 && boat != TRA::CODIDENT.get())
            sys::notify(QStringLiteral("La pieza/parte pertenece a otra embarcación!"));
        else
            putObjectOfWork(chosenObject(kind, *picked));
    }
    loadControls();
    row->button->setFocus();
}

bool WorkForm::validateForm()
{
    // The first check that fails puts the focus on its field and returns, so the user deals with
    // one problem at a time.
    const DurationFault fault = durationFault(TRA::DURHRS.get(), TRA::DURMIN.get());
    if (fault != DurationFault::None) {
        sys::notify(durationMessage(fault));
        control(fault == DurationFault::Hours ? TRA::DURHRS : TRA::DURMIN)->widget()->setFocus();
        return false;
    }
    // a work is what was done: a new one without its task would say nothing in any
    // list or report (an OK pressed by mistake on a form just opened would store it)
    if (isInsert() && TRA::DESCRIPCION.isEmpty()) {
        sys::notify(noTaskMessage);
        focusControl(*control(TRA::DESCRIPCION));
        return false;
    }
    // an undated work would fall out of every period list and report
    if (TRA::FECHA.isEmpty()) {
        sys::notify(undatedMessage);
        control(TRA::FECHA)->widget()->setFocus();
        return false;
    }
    // every incident the work says it solved, each asked about (named where they are several)
    QList<const IncidentAsRead*> solved = alsoSolved();
    // incident_ goes in front so that it is asked about first. The list holds pointers, so the
    // incidents alsoSolved() points at have to outlive the loop.
    if (solvesIncident() && incident_.isRead())
        solved.prepend(&incident_);
    for (const IncidentAsRead* incident : std::as_const(solved)) {
        // An empty question means there is nothing to confirm. With one incident the description
        // passed is empty; with two, each question names its own.
        const QString question = solvedBeforeIncidentQuestion(qint32(TRA::FECHA.get()), incident->date(),
                                                              solved.size() > 1 ? incident->description() : QString());
        if (!question.isEmpty() && !sys::askDefaultingToNo(question)) {
            control(TRA::FECHA)->widget()->setFocus();
            return false;
        }
    }
    // A task typed exactly as a defined one is that task, as if picked with "...";
    // one that matches none stays as it was (free text, or the task picked before
    // its description was reworded).
    if (taskPickList_)
        if (const qint32 task = definedTaskNamed(TRA::DESCRIPCION.get()))
            TRA::CODIDENTTAM = task;
    return true;
}

void WorkForm::afterRefusedWrite()
{
    if (incident_.isRead())
        incident_.reread();
}

bool WorkForm::write()
{
    // writeAlongside() goes in as a callback, so writeWorkWith() decides when it runs and a false
    // from it can refuse the work as well.
    if (writeWorkWith(isInsert(), recordAsRead(), versionAsRead(), [this] { return writeAlongside(); }))
        return true;
    afterRefusedWrite();
    return false;
}

} // namespace works
