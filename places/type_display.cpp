/*
 * Lays out one radio button per option and remembers it with its letter, by which setType later
 * decides what is ticked.
 */
#include "type_display.h"

#include <QGridLayout>
#include <QRadioButton>

namespace places {

TypeDisplay::TypeDisplay(const QString& title, const QList<QPair<QString, QString>>& options, int columns,
                         QWidget* parent)
    : QGroupBox(title, parent)
{
    auto* grid = new QGridLayout(this);
    int i = 0;
    for (const auto& [caption, letter] : options) {
        auto* radio = new QRadioButton(caption, this);
        radio->setAttribute(Qt::WA_TransparentForMouseEvents);
        radio->setFocusPolicy(Qt::NoFocus);
        // An exclusive group would refuse to untick its last ticked radio, so a blank letter could
        // not clear it.
        radio->setAutoExclusive(false);
        // With 3 columns, the fourth option (i = 3) lands in row 1, column 0; columns must not be
        // 0.
        grid->addWidget(radio, i / columns, i % columns);
        radios_.append({letter, radio});
        ++i;
    }
}

void TypeDisplay::setType(const QString& letter)
{
    for (const auto& [l, radio] : radios_)
        radio->setChecked(!letter.isEmpty() && l == letter);
}

} // namespace places
