/*
 * Lets the user narrow the voyages to one place or one waterway, by typing a code or picking from
 * a list. Typed, picked and cleared codes all end in codeAccepted, which checks the code against
 * its file, shows the name, resets the other filter and emits changed. The rows must be built with
 * addRows before a code is set, since the widgets don't exist until then.
 */
#include "voyage_summary_window_filter.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/control_look.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace voyages {

namespace {
const QString kAll = QStringLiteral("Seleccionar todos");
}

PlaceWaterwayFilter::PlaceWaterwayFilter(QObject* parent) : QObject(parent) {}

void PlaceWaterwayFilter::addRows(QGridLayout* grid, int firstRow)
{
    addRow(grid, firstRow, place_, QStringLiteral("Filtrar travesías a:"), QStringLiteral("(F2: Saca filtro)"),
           QStringLiteral("place"));
    addRow(grid, firstRow + 1, waterway_, QStringLiteral("Filtrar travesías a lugares sobre:"),
           QStringLiteral("(F3: Saca filtro)"), QStringLiteral("waterway"));
}

void PlaceWaterwayFilter::addRow(QGridLayout* grid, int row, Filter& filter, const QString& prompt,
                                 const QString& hint, const QString& name)
{
    auto* label = new QLabel(prompt);
    filter.name = new QLineEdit(kAll);
    filter.name->setObjectName(name + QStringLiteral("Name"));
    filter.name->setReadOnly(true);
    filter.name->setFocusPolicy(Qt::NoFocus);
    filter.name->setMinimumWidth(filter.name->fontMetrics().averageCharWidth() * 40);
    ui::showReadOnly(filter.name, true);
    auto* pick = new QPushButton(QStringLiteral("..."));
    pick->setObjectName(name + QStringLiteral("Pick"));
    pick->setAutoDefault(false);
    pick->setFixedWidth(pick->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    filter.entry = new ui::VariableEntry(filter.code, QStringLiteral("@n-14"));
    filter.entry->setObjectName(name + QStringLiteral("Code"));
    label->setBuddy(filter.entry);
    grid->addWidget(label, row, 0);
    grid->addWidget(filter.name, row, 1);
    grid->addWidget(pick, row, 2);
    grid->addWidget(filter.entry, row, 3);
    grid->addWidget(new QLabel(hint), row, 4);
    // The lambdas outlive this call, so they keep a pointer to the member filter, which lives as
    // long as the object they are connected to.
    Filter* f = &filter;
    connect(filter.entry, &ui::VariableEntry::accepted, this, [this, f] { codeAccepted(*f); });
    connect(pick, &QPushButton::clicked, this, [this, f] {
        if (pickInto(*f))
            codeAccepted(*f);
    });
}

// The filter's pick list, positioned on its code; a pick replaces the code.
bool PlaceWaterwayFilter::pickInto(Filter& f)
{
    // The filter is told by its address, so f must be place_ or waterway_ itself and not a copy.
    const bool isPlace = &f == &place_;
    if (isPlace)
        LUG::CODINTLUG = f.code.get();
    else
        RIO::CODIDENTRIO = f.code.get();
    // The request is set right before the call, and the response is read right after it, before
    // another procedure can change either.
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(isPlace ? QStringLiteral("BrowseLugares") : QStringLiteral("SeleccionarRios"));
    if (GLOBALRESPONSE != sys::RequestCompleted)
        return false;
    f.code = isPlace ? LUG::CODINTLUG.get() : RIO::CODIDENTRIO.get();
    f.entry->load();
    return true;
}

// The name of a filter's code, or nothing when no such record exists.
std::optional<QString> PlaceWaterwayFilter::nameOf(const Filter& f) const
{
    if (&f == &place_) {
        const db::KeptFile kept(Access::LUGARES);
        LUG::CODINTLUG = f.code.get();
        if (Access::LUGARES.TryFetch(LUG::PORCODIGO) != sys::Benign)
            return std::nullopt;
        return LUG::NOMBRE.get().trimmed();
    }
    const db::KeptFile kept(Access::RIOS);
    RIO::CODIDENTRIO = f.code.get();
    if (Access::RIOS.TryFetch(RIO::PORCODIGO) != sys::Benign)
        return std::nullopt;
    return RIO::NOMBRE.get().trimmed();
}

void PlaceWaterwayFilter::setCode(Filter& f, qint64 code)
{
    f.code = code;
    f.entry->load();
    codeAccepted(f);
}

void PlaceWaterwayFilter::codeAccepted(Filter& f)
{
    std::optional<QString> name;
    // A code of 0 or less skips the lookup and means no filter.
    if (f.code.get() > 0) {
        name = nameOf(f);
        // The pick list opens only for an unknown code, and the name is then read again for the
        // code picked.
        if (!name && pickInto(f))
            name = nameOf(f);
        if (!name) {
            // If 12 was accepted and 99 is neither found nor replaced by a pick, the entry goes
            // back to 12 and changed is not emitted.
            f.code = f.accepted;
            f.entry->load();
            f.entry->setFocus();
            return;
        }
    }
    f.accepted = f.code.get();
    f.name->setText(f.code.get() > 0 ? *name : kAll);
    if (f.code.get() > 0) {
        Filter& other = &f == &place_ ? waterway_ : place_;
        other.code = 0;
        // The accepted code is reset too, or a later cancel would bring the cleared filter back.
        other.accepted = 0;
        other.entry->load();
        other.name->setText(kAll);
    }
    emit changed();
}

} // namespace voyages
