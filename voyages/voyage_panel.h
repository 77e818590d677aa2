#pragma once

#include "crew_on_board.h"

#include "platform/db/field.h"

#include <QWidget>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace ui {
class ListPanel;
}

namespace voyages {

// The captions that differ between the windows that show a voyage.
struct PanelTexts {
    QString crew = QStringLiteral("Nómina de los navegantes iniciales");
    QString logbook = QStringLiteral("Notas de bitácora");
    // What the total under the crew counts: empty, said after the crew listed
    // (everyone who sailed, or the crew at embarkation).
    QString crewTotal;
    QString legs = QStringLiteral("Singladuras:");
    QString legFrom = QStringLiteral("Desde");
    QString legTo = QStringLiteral("Hasta");
    // The crew listed: the crew rows at embarkation, which the voyages window edits,
    // or (the read-only windows) everyone who sailed the voyage, by name.
    bool wholeCrew = false;
};

// The wind quadrant of a logbook entry shown read-only: eight option buttons, four
// to a row in the order given; show() ticks the one of a reading (none for blank).
class QuadrantRadios {
public:
    using Names = QList<std::pair<const char*, const char*>>;   // caption, letters
    void build(QGridLayout* grid, const Names& names);
    void show(const QString& quadrant) const;

private:
    QList<std::pair<QString, QRadioButton*>> radios_;
};

// What a voyage holds, shown read-only for the voyage under the cursor of a list
// of voyages: its legs with both place names, its crew (at embarkation, or
// everyone who sailed it), the
// conditions and notes taken at embarkation, and its logbook notes (the
// embarkation entry left out). The three lists are list panels: a window that
// changes them gives them their buttons. The host lays out the five groups.
class VoyagePanel : public QObject {
    Q_OBJECT
public:
    VoyagePanel(const PanelTexts& texts, QWidget* parent);

    ui::ListPanel& legs() const { return *legs_; }
    ui::ListPanel& crew() const { return *crew_; }
    ui::ListPanel& logbook() const { return *logbook_; }
    QGroupBox* legsBox() const { return legsBox_; }
    QGroupBox* crewBox() const { return crewBox_; }
    QGroupBox* conditionsBox() const { return conditionsBox_; }
    QGroupBox* notesBox() const { return notesBox_; }
    QGroupBox* logbookBox() const { return logbookBox_; }

    // Shows the voyage in the VIAJESCAB buffer (none when its number is 0). The
    // buffers of the lists' tables hold the highlighted row of each list
    // afterwards: the first row of another voyage's lists, the row the user left
    // highlighted when the voyage shown is shown again.
    void showVoyage();
    // Reads the three lists again (after a form changed them), each on the row it
    // highlighted, or that row's neighbour when it is gone.
    void refresh();
    int crewCount() const;

private:
    void setUpLegs(const PanelTexts& texts);
    void setUpCrew();
    const CrewMember* sailed(qint64 person) const;
    void setUpLogbook();
    QGroupBox* makeConditions();
    void showConditions();
    void countCrew();
    void readLists();

    db::Long voyage_;
    db::Date embarkDate_;
    db::Time embarkTime_;
    ui::ListPanel* legs_;
    ui::ListPanel* crew_;
    ui::ListPanel* logbook_;
    QGroupBox* legsBox_;
    QGroupBox* crewBox_;
    QGroupBox* conditionsBox_;
    QGroupBox* notesBox_;
    QGroupBox* logbookBox_;
    QLineEdit* crewTotal_ = nullptr;
    bool wholeCrew_ = false;
    QList<CrewMember> sailed_;   // the voyage's crew, when the whole crew is listed
    QPlainTextEdit* notes_ = nullptr;
    QList<std::pair<db::Field*, QLineEdit*>> conditions_;
    QuadrantRadios quadrants_;
};

// The name of a place (blank for none or a place gone). The places buffer is kept.
QString placeName(qint64 place);

} // namespace voyages
