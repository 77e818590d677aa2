#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace db {
class Field;
}

namespace ui {
class FieldControl;
class ImageBox;
class FormWindow;
struct Lookup;
} // namespace ui

namespace voyages {

// What the crew row form and the crew change form share: the person chosen from
// the crew pool, the position chosen (or typed as a new one) from the crew
// positions, and the rating.

// "Apellido y Nombres:": the person's name beside the button that opens the crew
// pool to choose. `chosen` runs after a choice, the person in the TRIPULANTES
// buffer (the licence follows the person chosen).
ui::Lookup& addPersonRow(ui::FormWindow& form, db::Field& person, std::function<void()> chosen);

// "Puesto o función:": every crew position by name, a new one typed opens its
// form (unless `addsNew` is false: then a name typed that no position has leaves
// no position chosen). A choice puts the position's code and level into the
// form's fields.
ui::FieldControl& addPositionList(ui::FormWindow& form, db::Field& position, db::Field& level, bool addsNew = true);

// Under the position list of a row kept for a voyage (a crew row, a crew change):
// the name the row recorded for its position, when the position goes by another
// name now. The list names the positions as they are called today; the row keeps,
// and prints, the name it held on that voyage, so both are shown. `heldAsRead`
// says whether the row still holds the position it was read with (a position
// chosen anew takes its name as it is now).
void addRecordedPositionNote(ui::FormWindow& form, db::Field& position, db::Field& recorded,
                             std::function<bool()> heldAsRead);

// A text of a few lines that does not grow taller than them.
void keepShort(ui::FieldControl& text, int lines);

// The ratings offered ("s/d", 0, is the default and not offered).
QList<QPair<QString, QString>> ratingOptions();

// Reads a person of the pool into the TRIPULANTES buffer; false when none has the id.
bool readPerson(qint64 person);
// Reads a crew position into the CARGOS buffer; false when none has the code.
bool readPosition(qint64 position);

// The box that shows the highlighted person's photo, put beside the list at the
// top of a list window of crew members.
ui::ImageBox* addPhotoBesideList(QWidget& window, QWidget& list);

} // namespace voyages
