#pragma once

#include "voyage_queries_rules.h"

#include "platform/db/field.h"
#include "platform/ui/variable_entry.h"
#include "platform/ui/window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ui {
class ImageBox;
}

// The three voyage queries: the voyages of a period, on any boat, that carried a
// crew member, sailed a waterway or touched a place, with their count; the detail
// of one of them; and the whole result handed to the listings of chosen voyages.
namespace stats {

class VoyageQueryWindow : public ui::Window {
public:
    explicit VoyageQueryWindow(VoyageQuery query);

    QLineEdit* fromEntry() const { return fromEntry_; }
    QLineEdit* toEntry() const { return toEntry_; }
    QLineEdit* chosenEntry() const { return chosenEntry_; }
    QPushButton* pickButton() const { return pick_; }
    QLabel* nameLabel() const { return name_; }
    ui::ImageBox* photoLabel() const { return photo_; }
    QTreeWidget* list() const { return list_; }
    QLabel* totalLabel() const { return total_; }
    QPushButton* detailButton() const { return detail_; }
    QPushButton* listingsButton() const { return listings_; }

    qint64 chosen() const { return chosen_; }
    const QList<QueriedVoyage>& result() const { return result_; }

    // The id typed or picked: the list and count again, then its name; an id not
    // in its table opens the pick list.
    void acceptChosen();
    void pickChosen();
    void showDetail();
    void handOver();
    // The listings' title: "Travesías realizadas por …" cut to 100 characters.
    QString listingsTitle();

protected:
    void aboutToShow() override;

private:
    ui::VariableEntry* dateEntry(db::Date& date);
    void rebuild();
    // Reads the chosen row into its table's buffer; false when it is not there.
    bool readChosen();
    QString chosenName();
    bool pick();

    VoyageQuery query_;
    db::Date from_;
    db::Date to_;
    qint64 chosen_ = 0;
    QList<QueriedVoyage> result_;
    ui::VariableEntry* fromEntry_ = nullptr;
    ui::VariableEntry* toEntry_ = nullptr;
    QLineEdit* chosenEntry_ = nullptr;
    QPushButton* pick_ = nullptr;
    QLabel* name_ = nullptr;
    ui::ImageBox* photo_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton* detail_ = nullptr;
    QPushButton* listings_ = nullptr;
};

} // namespace stats
