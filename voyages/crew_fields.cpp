/*
 * Supplies the controls that the crew forms and list windows share, and the lookups that read one
 * person or one position by id. The builders tie form fields to the TRIPULANTES and CARGOS tables,
 * and a choice copies values out of the record buffer. The lookups leave what they find in those
 * same shared buffers, so a caller takes what it needs before the next read, and keeps the buffer
 * first when its contents still matter.
 */
#include "crew_fields.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/ui/drop_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace voyages {

ui::Lookup& addPersonRow(ui::FormWindow& form, db::Field& person, std::function<void()> chosen)
{
    ui::Lookup lookup;
    lookup.value = &person;
    lookup.table = &TRIPULANTES;
    lookup.key = &TRI::PORCODIGO;
    lookup.keyField = &TRI::CODIDENTTRIPU;
    lookup.pickList = QStringLiteral("BrowseTripulantes");
    lookup.describe = [] { return TRI::APEYNOMBRE.get(); };
    lookup.afterPick = std::move(chosen);
    return form.addLookupRow(QStringLiteral("Apellido y Nombres:"), QStringLiteral("Abre la ventana de bolsa de navegantes"),
                             std::move(lookup));
}

ui::FieldControl& addPositionList(ui::FormWindow& form, db::Field& position, db::Field& level, bool addsNew)
{
    ui::DropList list;
    list.table = &CARGOS;
    list.code = &CTP::CARGO;
    list.byCode = &CTP::PORCARGO;
    list.description = &CTP::DESCARGO;
    list.value = &position;
    if (addsNew)
        list.newRecordForm = QStringLiteral("Cargos:Ficha");
    list.byDescription = true;
    // the level recorded is the position's, as the position is chosen
    db::derives(form.procedureName(), level, {&position}, "the position's level, as the position is chosen");
    // Takes the level from the CARGOS buffer at the moment of the choice. The field is held by
    // reference, so it must outlive the control.
    list.chosen = [&level] { level.setNumber(CTP::NIVEL.number()); };
    ui::FieldControl& control = ui::addDropList(form, std::move(list), QStringLiteral("Puesto o función:"),
                                                QStringLiteral("Descripcion del cargo"));
    ui::dropListBox(control)->setMinimumContentsLength(20);
    return control;
}

void addRecordedPositionNote(ui::FormWindow& form, db::Field& position, db::Field& recorded,
                             std::function<bool()> heldAsRead)
{
    // Both fields are held by reference and must outlive the note.
    QLabel* note = form.addNote(QString(), [&position, &recorded, heldAsRead] {
        const QString held = db::clipped(recorded.text());
        if (held.isEmpty() || !heldAsRead())
            return QString();
        // readPosition overwrites the CARGOS buffer, and this runs while the form may be relying
        // on it.
        const db::KeptFile kept(Access::CARGOS);
        // A code that is not found gives an empty name, which differs from the recorded one, so
        // the note still shows.
        const QString now = readPosition(position.number().toInt()) ? db::clipped(CTP::DESCARGO.get()) : QString();
        return now == held ? QString() : QStringLiteral("Registrado en la travesía como: ") + held;
    });
    note->setObjectName(QStringLiteral("recordedPosition"));
}

void keepShort(ui::FieldControl& text, int lines)
{
    QWidget* w = text.widget();
    // With a line spacing of 16 pixels, three lines give 16 * 3 + 14 = 62.
    w->setMaximumHeight(w->fontMetrics().lineSpacing() * lines + 14);
}

QList<QPair<QString, QString>> ratingOptions()
{
    return {{"Malo", "1"}, {"Regular", "2"}, {"Bueno", "3"}, {"Muy bueno", "4"}, {"Excelente", "5"}};
}

bool readPerson(qint64 person)
{
    // The buffer is cleared before the id is tested: an id of 0 answers false without a fetch, but
    // the record held before is gone all the same.
    TRIPULANTES.clear();
    TRI::CODIDENTTRIPU = person;
    return person != 0 && Access::TRIPULANTES.TryFetch(TRI::PORCODIGO) == sys::Benign;
}

bool readPosition(qint64 position)
{
    CARGOS.clear();
    CTP::CARGO = position;
    return position != 0 && Access::CARGOS.TryFetch(CTP::PORCARGO) == sys::Benign;
}

ui::ImageBox* addPhotoBesideList(QWidget& window, QWidget& list)
{
    auto* photo = new ui::ImageBox(&window);
    photo->setObjectName(QStringLiteral("photo"));
    photo->setFixedSize(180, 220);
    // The cast is unchecked: the window must already have a QVBoxLayout, with the list placed
    // directly in it.
    auto* layout = static_cast<QVBoxLayout*>(window.layout());
    layout->removeWidget(&list);
    auto* row = new QHBoxLayout;
    row->addWidget(&list, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(photo);
    side->addStretch(1);
    row->addLayout(side);
    // The row takes the list's old place at the top, with stretch so that it gets the spare
    // height.
    layout->insertLayout(0, row, 1);
    return photo;
}

} // namespace voyages
