#pragma once

#include "platform/db/field.h"
#include "platform/ui/report_process.h"

#include <QList>

namespace works {

// What the sheets window hands the sheets (variables of keln4).
namespace MOD {
extern db::Long COPIAS;     // copies of each chosen sheet
extern db::String DATOBAR;  // 'X': sheets without the boat's data, to fill in by hand
} // namespace MOD

// The blank worksheets printed to be filled in by hand on board: one copy of one
// sheet per run, over the current boat's record, straight to the printer. Every page
// carries the sheet's title and a frame with the boat's name and registration, and
// a footer with the product's name over a rule. With the blank option the sheet
// prints its boat values empty: they are the sheet's own variables, never the boat's
// buffer, which another window may save from.
class Worksheet : public ui::ReportProcess {
public:
    // A sheet without a title has only the boat frame in its header; a sheet that
    // prints the boat's particulars itself goes without the frame.
    enum class Frame { Boat, None };
    Worksheet(const QString& procedure, const QString& title, Frame frame = Frame::Boat);

    // Prints one copy; the boat and boat type buffers are as they were afterwards.
    void printCopy();

    // A box to write in by hand is this tall (millimetres); labels print in this
    // size (points).
    static constexpr qreal kBoxHeight = 7;
    static constexpr qreal kLabelPoints = 8;

protected:
    qreal width() { return report().width(); }
    // The header, whose height so far is where a sheet's own rows begin: a row
    // added lower makes it taller (setHeight).
    ui::Band& header() { return report().pageHeader(); }
    // A part of the body, printed `times` times in a row; parts print in the order
    // added and go whole to the next page when the page is full.
    ui::Band& addSection(qreal height, int times = 1);
    // The sheet's own values taken from the boat and its type, before the body
    // prints (the blank option already blanked the common ones).
    virtual void takeBoat() {}
    bool blank() const { return blank_; }

    bool takeRecord() override;

    // The boat's values as the sheet prints them.
    db::String name_{30};
    db::String club_{50};   // the mooring club: its place's name as it is now
    db::String owner_{30};
    db::String registration_{50};   // LOC:REGISTRO

private:
    void addFooter();

    struct Section {
        ui::Band* band;
        int times;
    };
    QList<Section> sections_;
    bool blank_ = false;
};

// A sheet procedure: one copy of its sheet.
template <class Sheet>
void printSheet()
{
    Sheet sheet;
    sheet.printCopy();
}

// Drawing on a sheet's bands, in millimetres from the band's top left corner.
// Each answers where what it drew ends to the right, for the next item of a row.
namespace sheet {

// The sheets' words, written in the source as UTF-8.
inline QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

ui::ReportFont labelFont();
// A label and, after it, an empty box to write in.
qreal labelledBox(ui::Band& band, qreal x, qreal y, const QString& label, qreal boxWidth,
                  qreal height = Worksheet::kBoxHeight);
// A label and a box reaching to `right`.
qreal labelledBoxTo(ui::Band& band, qreal x, qreal y, const QString& label, qreal right,
                    qreal height = Worksheet::kBoxHeight);
// A small empty square to tick beside its word (after a word that ends in a colon).
qreal checkMark(ui::Band& band, qreal x, qreal y, const QString& word);
// Two small squares one over the other in the height of a box, with their words.
qreal stackedMarks(ui::Band& band, qreal x, qreal y, const QString& upper, const QString& lower);
// Check marks one after another on a row.
qreal checkMarks(ui::Band& band, qreal x, qreal y, const QStringList& words, qreal gap = 4);
// A label set on a row of boxes (vertically centred on a box of the height).
qreal label(ui::Band& band, qreal x, qreal y, const QString& text, qreal height = Worksheet::kBoxHeight);
// A label made of pieces (a unit label between fixed words), joined by a blank
// where the words would part.
qreal labelParts(ui::Band& band, qreal x, qreal y, const QStringList& parts, qreal height = Worksheet::kBoxHeight);
// A label of pieces and a box of a width.
qreal partsBox(ui::Band& band, qreal x, qreal y, const QStringList& parts, qreal boxWidth);
// A label of pieces and a box reaching to `right`.
qreal partsBoxTo(ui::Band& band, qreal x, qreal y, const QStringList& parts, qreal right);
// The title of a part of the sheet, bold.
void heading(ui::Band& band, qreal y, const QString& text, qreal x = 0);
// Centred column headings over boxes: each heading's lines over its box.
void columnHeading(ui::Band& band, qreal x, qreal y, qreal width, const QStringList& lines);

// The rows of water, weather and wind of a logbook entry, from `y` down; the
// labels with a unit come as pieces. Answers where the rows end.
struct ConditionLabels {
    QStringList temperature;
    QStringList pressure;
    QStringList speed;
};
qreal conditionRows(ui::Band& band, qreal y, qreal width, const ConditionLabels& labels);

// From one row of boxes to the next.
inline constexpr qreal kRowStep = 9;

} // namespace sheet

} // namespace works
