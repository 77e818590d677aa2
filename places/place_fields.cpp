/*
 * Builds the type choices and the coordinates group for windows that show a place, and finds a
 * place's country by way of its province. One general routine lays out the coordinates over the
 * fields it is handed; the shorter overload hands it those of LUG. Controls are bound to the
 * shared record buffers, so those must outlive the form. The country lookup overwrites the EST and
 * PAI buffers as it goes.
 */
#include "place_fields.h"

#include "place_rules.h"

#include "data/dictionary.h"
#include "platform/ui/form_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace places {

QList<QPair<QString, QString>> typeOptions(const char* const (&letters)[10])
{
    QList<QPair<QString, QString>> options;
    for (const char* letter : letters) {
        const QString l = QString::fromLatin1(letter);
        // Caption first, stored letter second. The place form finds a radio's letter again by
        // comparing captions, so two types with the same caption would both end up with the later
        // one's letter.
        options.append({typeLabel(l, TypeLabels::Form), l});
    }
    return options;
}

void addCoordinates(ui::FormWindow& form, const QString (&pictures)[3], bool checked)
{
    addCoordinates(form, QStringLiteral("Coordenadas:"), pictures,
                   {{&LUG::LONGGR, &LUG::LONGMIN, &LUG::LONGSEG}, &LUG::LONGLETRA,
                    {&LUG::LATGR, &LUG::LATMIN, &LUG::LATSEG}, &LUG::LATLETRA},
                   checked ? CoordinateCheck::Red : CoordinateCheck::None);
}

void addCoordinates(ui::FormWindow& form, const QString& title, const QString (&pictures)[3],
                    const Coordinates& fields, CoordinateCheck check)
{
    QFormLayout* tab = form.currentPage();
    auto* box = new QGroupBox(title);
    auto* rows = new QFormLayout(box);
    rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    tab->addRow(box);
    // Shared by the headings and the entries so that the columns line up: with an average
    // character 7 pixels wide, each is 7 * 5 + 14 = 49 pixels.
    const int width = form.fontMetrics().averageCharWidth() * 5 + 14;
    auto* headings = new QWidget;
    auto* headingRow = new QHBoxLayout(headings);
    headingRow->setContentsMargins(0, 0, 0, 0);
    for (const char* heading : {"Grad.", "Min.", "Seg."}) {
        auto* label = new QLabel(QString::fromLatin1(heading));
        label->setFixedWidth(width);
        label->setAlignment(Qt::AlignCenter);
        headingRow->addWidget(label);
    }
    headingRow->addStretch(1);
    rows->addRow(QString(), headings);
    // Entries go to the form's current page, so the group's own layout takes that role until both
    // axes are in; the last line gives it back to the tab, or later rows would land inside the
    // group.
    form.setCurrentPage(rows);
    const auto axis = [&](const QString& prompt, const QString& named, db::Decimal* const (&parts)[3],
                          db::String& letter, const QStringList& tips, const QList<QPair<QString, QString>>& sides) {
        // how a refused value is named: the three share one prompt
        const QString captions[3] = {QStringLiteral("Grados de ") + named, QStringLiteral("Minutos de ") + named,
                                     QStringLiteral("Segundos de ") + named};
        for (int i = 0; i < 3; ++i) {
            // Degrees start the row; minutes, seconds and then the hemisphere are put beside them.
            if (i > 0)
                form.putNextBeside();
            ui::FieldControl& c = form.addEntry(*parts[i], i == 0 ? prompt : QString(), pictures[i], tips[i]);
            c.caption = captions[i];
            c.widget()->setFixedWidth(width);
            if (check != CoordinateCheck::None)
                form.checkRuleWhenAccepted(c, check == CoordinateCheck::RedWithMessage);
        }
        form.putNextBeside();
        ui::FieldControl& side = form.addRadios(letter, QString(), sides, QStringLiteral("Seleccione el que corresponda"));
        side.caption = QStringLiteral("Hemisferio de ") + named;
        // The cast is unchecked and relies on addRadios making a group box.
        auto* frame = static_cast<QGroupBox*>(side.widget());
        frame->setFlat(true);
        frame->layout()->setContentsMargins(6, 0, 0, 0);
    };
    axis(QStringLiteral("Longitud:"), QStringLiteral("longitud"), fields.longitude, *fields.longitudeLetter,
         {QStringLiteral("Ingrese los grados de la longitud"), QStringLiteral("Ingrese los minutos de la longitud"),
          QStringLiteral("Ingrese los segundos de la longitud")},
         {{QStringLiteral("Oeste"), QStringLiteral("O")}, {QStringLiteral("Este"), QStringLiteral("E")}});
    axis(QStringLiteral("Latitud:"), QStringLiteral("latitud"), fields.latitude, *fields.latitudeLetter,
         {QStringLiteral("Ingrese los grados de latitud"), QStringLiteral("Ingrese los minutos de latitud"),
          QStringLiteral("Ingrese los segundos de latitud")},
         {{QStringLiteral("Norte"), QStringLiteral("N")}, {QStringLiteral("Sur"), QStringLiteral("S")}});
    form.setCurrentPage(tab);
}

QString countryOfPlace()
{
    // Leaving early here and after a failed province fetch matters: EST::CODIDPAIS could otherwise
    // belong to a province read before, and the wrong country would be named.
    if (LUG::CODIDPROVIN.isEmpty())
        return QString();
    EST::CODIDPROVIN = LUG::CODIDPROVIN;
    if (Access::PROVINCIAS.TryFetch(EST::PORCODIGO) != sys::Benign)
        return QString();
    PAI::CODIDPAIS = EST::CODIDPAIS;
    return Access::PAISES.TryFetch(PAI::PORCODIGO) == sys::Benign ? PAI::NOMBRE.get() : QString();
}

} // namespace places
