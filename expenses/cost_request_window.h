#pragma once

#include "cost_request.h"

#include "platform/ui/window.h"

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace expenses {

class PeriodEntries;

// The cost request windows, one window in three variants: all costs, the costs of
// one expense concept, the costs of one maintenance type. The owner sets the
// period, a filter and the listings wanted and presses "Listar"; the window stays
// open for another request until "Cancelar". Each "Listar" is a run of its own,
// with its own parameters and rows, so two windows open at once never disturb
// each other's listings.
class CostRequestWindow : public ui::Window {
public:
    explicit CostRequestWindow(stats::CostChainKind kind);

    stats::CostChainKind kind() const { return kind_; }
    // The last run "Listar" started (none before the first).
    const stats::CostRun* lastRun() const { return run_.get(); }
    const CostFilterChoice& filters() const { return choice_; }

    // Presses "Listar".
    void list();

protected:
    void aboutToShow() override;

private:
    struct FilterRow {
        CostFilterKind kind;
        QLineEdit* id = nullptr;
        QPushButton* pick = nullptr;
        QLabel* description = nullptr;
    };

    QWidget* filterRow(CostFilterKind kind, const QString& tip, FilterRow& row);
    QWidget* typeRow();
    // Runs a filter's or the concept's (type's) pick list from an id; closed
    // without a choice over an id typed, it does not open a second time.
    std::optional<qint32> filterList(CostFilterKind kind, qint32 current, bool typed);
    std::optional<qint32> typeList(qint32 current, bool typed);
    void pickFilter(FilterRow& row);
    void typedFilter(FilterRow& row);
    void acceptFilter(CostFilterKind kind, qint32 id);
    void pickType();
    void typedType();
    void acceptType(qint32 type);
    void clearFilters();
    void showFilters();
    stats::CostRunParameters parameters() const;

    stats::CostChainKind kind_;
    // the boat current as the window opened: its filters are that boat's, and the
    // window closes when another is made current
    qint32 boat_ = 0;
    CostFilterChoice choice_;
    qint32 type_ = 0;        // MOD:TIPOGASTO
    QString typeText_;       // LOC:GASTO
    PeriodEntries* period_ = nullptr;
    QList<FilterRow> rows_;
    QLineEdit* typeId_ = nullptr;
    QLabel* typeDescription_ = nullptr;
    QCheckBox* byDate_ = nullptr;
    QCheckBox* byClass_ = nullptr;
    QCheckBox* summary_ = nullptr;
    QCheckBox* detailed_ = nullptr;
    std::shared_ptr<stats::CostRun> run_;
};

} // namespace expenses
