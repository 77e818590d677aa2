#pragma once

#include <QLineEdit>

#include "picture.h"

namespace db {
class Field;
}

namespace ui {

// An entry bound to a procedure's own variable through a picture, outside a form
// (the dates of a period above a list). What is typed reaches the variable when
// the entry is left or Enter is pressed: a text that is no value of the picture is
// refused with its message and the variable keeps its value; a new value is
// announced by accepted(), for the window to read what depends on it again.
class VariableEntry : public QLineEdit {
    Q_OBJECT
public:
    VariableEntry(db::Field& variable, const QString& picture, QWidget* parent = nullptr);

    db::Field& variable() const { return *variable_; }
    // Shows the variable as it is now (after the window changed it).
    void load();

signals:
    void accepted();

private:
    void take();

    db::Field* variable_;
    Picture picture_;
};

} // namespace ui
