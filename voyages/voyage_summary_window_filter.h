#pragma once

#include "platform/db/field.h"

#include <QObject>
#include <optional>

class QGridLayout;
class QLineEdit;

namespace ui {
class VariableEntry;
}

// The place and waterway filter of the voyage summaries window: two rows, each a
// name ("Seleccionar todos" while none is chosen), the button of its pick list
// and its code. A code accepted (typed or picked) that names nothing opens the
// pick list, and a cancel there brings back the code the filter had; a filter
// set clears the other one.
namespace voyages {

class PlaceWaterwayFilter : public QObject {
    Q_OBJECT
public:
    explicit PlaceWaterwayFilter(QObject* parent = nullptr);

    // The two rows, into a grid from a row on (five columns).
    void addRows(QGridLayout* grid, int firstRow);

    qint32 place() const { return qint32(place_.code.get()); }         // LOC:CODLUG
    qint32 waterway() const { return qint32(waterway_.code.get()); }   // LOC:CODRIO
    void clearPlace() { setCode(place_, 0); }        // F2
    void clearWaterway() { setCode(waterway_, 0); }  // F3

signals:
    // The voyages listed are to be read again.
    void changed();

private:
    struct Filter {
        db::Long code;
        QLineEdit* name = nullptr;             // LOC:NOMBRE, LOC:NOMRIO
        ui::VariableEntry* entry = nullptr;
        qint64 accepted = 0;                   // the code last accepted
    };

    void addRow(QGridLayout* grid, int row, Filter& filter, const QString& prompt, const QString& hint,
                const QString& name);
    bool pickInto(Filter& f);
    std::optional<QString> nameOf(const Filter& f) const;
    void setCode(Filter& f, qint64 code);
    void codeAccepted(Filter& f);

    Filter place_;
    Filter waterway_;
};

} // namespace voyages
