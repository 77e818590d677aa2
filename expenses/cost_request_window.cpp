/*
 * Builds the window in which a cost listing is requested, turns its entries into run parameters
 * and runs the chain of listings. Picked and typed ids go through one accept step into the filter
 * choice and the type, and the entries are then rewritten from those, so the screen shows accepted
 * values and not half-typed ones. "Listar" reads the period, choice and boxes into a parameters
 * value, builds the chain from it and runs it on a new run. The procedures at the end open the
 * same class with a different kind, which decides the rows and boxes present.
 */
#include "cost_request_window.h"

#include "expense_rules.h"
#include "period_entries.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/whole_numbers.h"
#include "stats/period_columns.h"
#include "works/pick_list.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace expenses {
namespace {

using stats::CostChainKind;

struct FilterLook {
    CostFilterKind kind;
    const char* prompt;
    const char* tip;
    // Read as Latin-1, while the prompt and the tip are read as UTF-8, so this name has to stay
    // plain ASCII.
    const char* pickList;
    db::Long* pickedId;   // the id the pick list leaves in its buffer
};

// Kept in the order of CostFilterKind, because lookOf indexes it by the enum value. The last two
// rows, voyage and crew member, are the ones the maintenance window drops by stopping after five,
// so a new filter placed among the first five would appear there too.
const FilterLook kFilterLooks[] = {
    {CostFilterKind::Engine, "Motor:", "Abre ventana de selección de motores", "SelectMotores", &MOT::CODIDENTMOT},
    {CostFilterKind::Leg, "Pata:", "Abre ventana de selección de patas del motor elegido", "SelectPatas",
     &PAT::CODIDENTPAT},
    {CostFilterKind::SecondaryEngine, "Otros motores:", "Abre ventana de selección de motores secundarios",
     "SelectMotorSec", &MTS::CODIDENTSEC},
    {CostFilterKind::Part, "Pieza:", "Abre ventana de selección de piezas/partes", "SelectPartes",
     &PAR::CODIDENTPAR},
    {CostFilterKind::Accessory, "Accesorio:", "Abre ventana de selección de accesorios", "SelectAccesorios",
     &ACC::CODIDENTACC},
    {CostFilterKind::Voyage, "Travesía:", "Abre ventana de selección de travesías", "VerViajesCab",
     &VCB::CODIDENTVIAJE},
    {CostFilterKind::CrewMember, "Tripulante:", "Abre ventana de selección de tripulantes", "BrowseTripulantes",
     &TRI::CODIDENTTRIPU},
};

const FilterLook& lookOf(CostFilterKind kind)
{
    return kFilterLooks[int(kind)];
}

// The strings match the names of the three procedures at the end of the file. General leaves the
// switch and takes the final return.
QString procedureOf(CostChainKind kind)
{
    switch (kind) {
    case CostChainKind::ByConcept: return QStringLiteral("DatosGastosCompletoxTipoGasto");
    case CostChainKind::ByMaintenanceType: return QStringLiteral("DatosGastosCompletoxTipoMantenimiento");
    case CostChainKind::General: break;
    }
    return QStringLiteral("DatosGastosCompleto");
}

// Wide enough for ten digits in the entry's own font, with 12 pixels to spare for the frame and
// margins.
QLineEdit* idEntry()
{
    auto* entry = new QLineEdit;
    entry->setAlignment(Qt::AlignRight);
    entry->setFixedWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    return entry;
}

// A code typed in its entry, read as the forms read numbers: one that is none is
// refused with the reason, the entry keeping the focus.
std::optional<qint32> typedId(QLineEdit* entry)
{
    QString why;
    if (const std::optional<qint64> typed = ui::typedWholeNumber(entry->text(), QStringLiteral("@n-11"), &why))
        return qint32(*typed);
    sys::notify(why, QStringLiteral("Número inválido"));
    entry->setFocus();
    entry->selectAll();
    return std::nullopt;
}

QLabel* descriptionLabel()
{
    auto* label = new QLabel;
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 56);
    return label;
}

} // namespace

// The kind is fixed for the life of the window. What a variant lacks keeps its null pointer: the
// type entry in the general window, the two table boxes in the other two. Code shared by the
// variants has to test for that before using them.
CostRequestWindow::CostRequestWindow(CostChainKind kind) : Window(procedureOf(kind)), kind_(kind)
{
    setWindowTitle(kind == CostChainKind::ByMaintenanceType ? QStringLiteral("Listado de gastos en tareas de mantenimiento")
                                                            : QStringLiteral("Listado de Gastos realizados"));
    boat_ = qint32(boats::showsCurrentBoat(*this));
    setEnterMovesFocus(true);
    auto* layout = new QVBoxLayout(this);

    period_ = new PeriodEntries(QStringLiteral("Realizados entre el:"), QStringLiteral("@d06b"),
                                QStringLiteral("y el:"), QStringLiteral("@d06b"));
    for (QLineEdit* e : {period_->fromEntry(), period_->toEntry()})
        e->setToolTip(QStringLiteral("Ingresar la fecha en formato ddmmaaaa"));
    period_->addStretch();
    layout->addWidget(period_);
    if (kind != CostChainKind::General)
        layout->addWidget(typeRow());

    auto* group = new QGroupBox(kind == CostChainKind::General ? QStringLiteral("Filtrar gastos relacionados a:")
                                                               : QStringLiteral("Filtrar gastos realizados sobre:"));
    auto* grid = new QGridLayout(group);
    // Five rows for maintenance types (engine to accessory), seven otherwise. The list is sized
    // before the loop, so the reference taken to each row stays valid while the row is filled.
    const int filterCount = kind == CostChainKind::ByMaintenanceType ? 5 : kCostFilterKinds;
    rows_.resize(filterCount);
    for (int i = 0; i < filterCount; ++i) {
        FilterRow& row = rows_[i];
        row.kind = kFilterLooks[i].kind;
        auto* prompt = new QLabel(QString::fromUtf8(kFilterLooks[i].prompt));
        row.id = idEntry();
        prompt->setBuddy(row.id);
        row.pick = ui::FormWindow::ellipsisButton(QString::fromUtf8(kFilterLooks[i].tip));
        row.description = descriptionLabel();
        grid->addWidget(prompt, i, 0);
        grid->addWidget(row.id, i, 1);
        grid->addWidget(row.pick, i, 2);
        grid->addWidget(row.description, i, 3);
        // The handlers keep the row's index and look it up when they fire, so they hold no pointer
        // into the list.
        connect(row.pick, &QPushButton::clicked, this, [this, i] { pickFilter(rows_[i]); });
        connect(row.id, &QLineEdit::editingFinished, this, [this, i] { typedFilter(rows_[i]); });
    }
    grid->setColumnStretch(3, 1);
    auto* clear = new QPushButton(QStringLiteral("Borrar filtros"));
    // Enter moves the focus in this window, so the buttons are kept from being auto-default, which
    // in a dialog would let Enter press them.
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, [this] { clearFilters(); });
    grid->addWidget(clear, filterCount, 3, Qt::AlignRight);
    layout->addWidget(group);

    const auto box = [](const char* caption) { return new QCheckBox(QString::fromUtf8(caption)); };
    // The date and class boxes exist in each variant, though in a different order and with a
    // different caption. The two table boxes are made only for the general window.
    switch (kind) {
    case CostChainKind::General:
        byClass_ = box("Imprimir listado ordenado x clase de gasto");
        summary_ = box("Imprimir cuadro resúmen x período");
        detailed_ = box("Imprimir cuadro detallado x período");
        byDate_ = box("Imprimir listado ordenado x fecha");
        for (QCheckBox* b : {byClass_, summary_, detailed_, byDate_})
            layout->addWidget(b);
        break;
    case CostChainKind::ByConcept:
        byDate_ = box("Imprimir listado ordenado x fecha");
        byClass_ = box("Imprimir listado ordenado x clase de gastos");
        layout->addWidget(byDate_);
        layout->addWidget(byClass_);
        break;
    case CostChainKind::ByMaintenanceType:
        byDate_ = box("Imprimir listado ordenado x fecha");
        byClass_ = box("Imprimir listado ordenado x tipo de tarea");
        layout->addWidget(byDate_);
        layout->addWidget(byClass_);
        break;
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* list = new QPushButton(QStringLiteral("Listar"));
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"));
    list->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(list);
    buttons->addWidget(cancel);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(list, &QPushButton::clicked, this, [this] { this->list(); });
    connect(cancel, &QPushButton::clicked, this, [this] { finish(sys::RequestCancelled); });

    // As every request opens: this month so far, no filter, the listing by date.
    period_->set(monthToToday(db::today()).from, db::today());
    // Set for the general window too, which has no type entry to show it: the text still goes into
    // the title line.
    typeText_ = allTypesText(kind);
    // This box can be ticked without a null test because each case of the switch above creates it.
    byDate_->setChecked(true);
    showFilters();
}

// Called from the constructor for the variants with a type. It sets typeId_ and typeDescription_,
// and showFilters takes a typeId_ that is not null as the sign that this row exists.
QWidget* CostRequestWindow::typeRow()
{
    auto* holder = new QWidget;
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    auto* prompt = new QLabel(QStringLiteral("Considerar gastos de:"));
    typeId_ = idEntry();
    prompt->setBuddy(typeId_);
    auto* pick = ui::FormWindow::ellipsisButton(kind_ == CostChainKind::ByConcept
                                                    ? QStringLiteral("Abre ventana de selección de tipos de gastos")
                                                    : QStringLiteral("Abre ventana de selección de tipos de mantenimiento"));
    typeDescription_ = descriptionLabel();
    line->addWidget(prompt);
    line->addWidget(typeId_);
    line->addWidget(pick);
    line->addWidget(typeDescription_, 1);
    connect(pick, &QPushButton::clicked, this, [this] { pickType(); });
    connect(typeId_, &QLineEdit::editingFinished, this, [this] { typedType(); });
    return holder;
}

void CostRequestWindow::aboutToShow()
{
    period_->fromEntry()->setFocus();
}

// Opens the pick list on the current id and gives back what it leaves in the filter's buffer
// field. With typed set, the current id passes the test even when no record has it, so the caller
// must look the result up again before accepting it.
std::optional<qint32> CostRequestWindow::filterList(CostFilterKind kind, qint32 current, bool typed)
{
    if (kind == CostFilterKind::Leg) {
        // the legs offered are those of the engine chosen, read from its buffer
        MOTORES.clear();
        // The buffer is cleared first, so no other field of an earlier engine remains if the fetch
        // finds nothing. The id is then set as the key value before the read by that key.
        MOT::CODIDENTMOT = choice_.id(CostFilterKind::Engine);
        Access::MOTORES.TryFetch(MOT::PORCODINTERNO);
    }
    const FilterLook& look = lookOf(kind);
    // closed without a choice over a typed id, the list does not open a second time
    return works::pickId(QString::fromLatin1(look.pickList), *look.pickedId, current, [&](qint32 id) {
        return (typed && id == current) || filterDescription(kind, id).has_value();
    });
}

// A list closed without a choice falls back to the id already held, which is accepted again and
// has its description read anew.
void CostRequestWindow::pickFilter(FilterRow& row)
{
    if (row.kind == CostFilterKind::Leg && choice_.id(CostFilterKind::Engine) <= 0) {
        // no legs to offer before an engine is chosen
        row.pick->setFocus();
        return;
    }
    const std::optional<qint32> picked = filterList(row.kind, choice_.id(row.kind), false);
    acceptFilter(row.kind, picked.value_or(choice_.id(row.kind)));
}

// Qt signals the end of editing on Enter and again when the focus leaves, also when the user only
// tabs through. The modified mark lets just a real change by the user through.
void CostRequestWindow::typedFilter(FilterRow& row)
{
    if (!row.id->isModified())
        return;
    // Cleared before anything opens a message or a list: those take the focus, and the entry would
    // then signal again and start a second lookup of the same text.
    row.id->setModified(false);
    const std::optional<qint32> read = typedId(row.id);
    if (!read)
        return;
    const qint32 typed = *read;
    // 0 names no record and means no filter, so it is accepted without a lookup.
    if (typed == 0 || filterDescription(row.kind, typed)) {
        acceptFilter(row.kind, typed);
        return;
    }
    // an id that names nothing: the list to choose from
    const bool listed = row.kind != CostFilterKind::Leg || choice_.id(CostFilterKind::Engine) > 0;
    // A leg list needs an engine. Without one, an unknown leg id goes straight to the refusal
    // below.
    const std::optional<qint32> picked = listed ? filterList(row.kind, typed, true) : std::nullopt;
    // The second lookup catches the typed id coming back unchanged. If 99 names no record and the
    // list is closed over it, 99 passes the list's own test but fails here, and showFilters puts
    // the last accepted id back in the entry.
    if (!picked || !filterDescription(row.kind, *picked)) {
        showFilters();
        row.id->setFocus();
        row.id->selectAll();
        return;
    }
    acceptFilter(row.kind, *picked);
}

// The one way a single filter changes. The whole window is redrawn and not just this row, since
// accepting an id above 0 empties the other filters.
void CostRequestWindow::acceptFilter(CostFilterKind kind, qint32 id)
{
    choice_.accept(kind, id, id > 0 ? filterDescription(kind, id).value_or(QString()) : QString());
    showFilters();
}

// The type's counterpart of filterList, with the same exception for a typed id. The general window
// has no type and does not come here.
std::optional<qint32> CostRequestWindow::typeList(qint32 current, bool typed)
{
    const bool byConcept = kind_ == CostChainKind::ByConcept;
    return works::pickId(byConcept ? QStringLiteral("BrowseCenInfo") : QStringLiteral("BrowseTiposMante"),
                         byConcept ? static_cast<db::IntegerField&>(CEN::TIPO) : TPM::NROINTTIMAN, current,
                         [&](qint32 id) { return (typed && id == current) || typeDescription(kind_, id).has_value(); });
}

void CostRequestWindow::pickType()
{
    acceptType(typeList(type_, false).value_or(type_));
}

// Follows the steps of typedFilter, except that 0 needs no case of its own: typeDescription
// answers it with the all-text, so it is accepted like an existing type.
void CostRequestWindow::typedType()
{
    if (!typeId_->isModified())
        return;
    typeId_->setModified(false);
    const std::optional<qint32> read = typedId(typeId_);
    if (!read)
        return;
    const qint32 typed = *read;
    if (typeDescription(kind_, typed)) {
        acceptType(typed);
        return;
    }
    const std::optional<qint32> picked = typeList(typed, true);
    if (!picked || !typeDescription(kind_, *picked)) {
        showFilters();
        typeId_->setFocus();
        typeId_->selectAll();
        return;
    }
    acceptType(*picked);
}

// Unlike a filter, the type is independent of the others: setting it clears none of them, and a
// request can combine both.
void CostRequestWindow::acceptType(qint32 type)
{
    type_ = type;
    typeText_ = typeDescription(kind_, type).value_or(QString());
    showFilters();
}

// Puts back the filters and the type as the window opened. The period and the ticked boxes stay as
// the user left them.
void CostRequestWindow::clearFilters()
{
    choice_.clear();
    if (kind_ != CostChainKind::General) {
        type_ = 0;
        typeText_ = allTypesText(kind_);
    }
    showFilters();
}

// Writes the accepted state over whatever the entries hold. An id of 0 shows as an empty entry.
void CostRequestWindow::showFilters()
{
    for (FilterRow& row : rows_) {
        const qint32 id = choice_.id(row.kind);
        row.id->setText(id == 0 ? QString() : QString::number(id));
        row.id->setModified(false);
        row.description->setText(choice_.description(row.kind));
    }
    if (typeId_) {
        typeId_->setText(type_ == 0 ? QString() : QString::number(type_));
        typeId_->setModified(false);
        typeDescription_->setText(typeText_);
    }
}

// Takes a snapshot by value, so changes made in the window while the listings are being previewed
// do not reach the run.
stats::CostRunParameters CostRequestWindow::parameters() const
{
    stats::CostRunParameters p;
    p.from = qint32(period_->from().get());
    p.to = qint32(period_->to().get());
    p.boat = boat_;
    p.filters = choice_.filters();
    p.type = kind_ == CostChainKind::General ? 0 : type_;
    p.byDate = byDate_->isChecked();
    p.byClass = byClass_->isChecked();
    // The table boxes are null outside the general window, which counts as not ticked.
    p.summaryTable = summary_ && summary_->isChecked();
    p.detailedTable = detailed_ && detailed_->isChecked();
    p.title = costTitleLine(kind_, type_, typeText_);
    p.filterText = choice_.filterText();
    p.volumeUnit = GLO::UNIVOL.get();
    return p;
}

void CostRequestWindow::list()
{
    // The kind is tested first because the two boxes are null in the other variants. The boxes are
    // unticked before parameters() reads them; otherwise the chain would still include the tables.
    if (kind_ == CostChainKind::General && (summary_->isChecked() || detailed_->isChecked())
        && !stats::periodColumns(qint32(period_->from().get()), qint32(period_->to().get())).accepted()) {
        // the tables have twelve columns: the other listings still print
        sys::notify(QStringLiteral("Período mayor a 12 años|El cuadro analítico no se puede imprimir"));
        summary_->setChecked(false);
        detailed_->setChecked(false);
    }
    const stats::CostRunParameters p = parameters();
    const CostChain chain = costChain(kind_, p);
    // a fresh run each time: rows never add up over two requests
    auto run = std::make_shared<stats::CostRun>(p);
    // The window keeps the run for lastRun, and the local pointer holds it as well: should
    // "Listar" be pressed again while this chain is under way, run_ is replaced but this run lives
    // on until its steps are done.
    run_ = run;
    chain.run(*run);
}

} // namespace expenses

void DatosGastosCompleto()
{
    ui::run<expenses::CostRequestWindow>(stats::CostChainKind::General);
}

void DatosGastosCompletoxTipoGasto()
{
    ui::run<expenses::CostRequestWindow>(stats::CostChainKind::ByConcept);
}

void DatosGastosCompletoxTipoMantenimiento()
{
    ui::run<expenses::CostRequestWindow>(stats::CostChainKind::ByMaintenanceType);
}

KELN_PROCEDURE(DatosGastosCompleto)
KELN_PROCEDURE(DatosGastosCompletoxTipoGasto)
KELN_PROCEDURE(DatosGastosCompletoxTipoMantenimiento)
