#pragma once

#include <QGroupBox>
#include <QList>
#include <QPair>

class QRadioButton;

namespace places {

// The type of the highlighted place as a group of radio buttons that only show
// it: they take no clicks and no focus, and nothing shown there is saved.
class TypeDisplay : public QGroupBox {
public:
    // options: caption and type letter, laid out in rows of `columns`.
    TypeDisplay(const QString& title, const QList<QPair<QString, QString>>& options, int columns,
                QWidget* parent = nullptr);

    // Ticks the radio of the letter (blank: none).
    void setType(const QString& letter);

private:
    QList<QPair<QString, QRadioButton*>> radios_;
};

} // namespace places
