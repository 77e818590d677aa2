/*
 * Holds the rules and form parts for the files attached to a voyage. A form takes a VoyageSpan
 * from the VIAJESCAB buffer as it opens, and on OK passes it to acceptsFileMoment, which checks
 * the moment in the VIAJESFOT buffer against it. The check runs through refusal, whose empty text
 * means the moment is accepted, so test and message cannot disagree. The remaining functions
 * describe the list of files, the place entry with its lookup, and the file picker's filters.
 */
#include "voyage_files.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"

#include <QLabel>
#include <QPushButton>

namespace voyages {

// The time counts only on the first and last day. With a start on day 100 at 900 and an arrival on
// day 103 at 500, day 100 at 900 and day 103 at 500 both pass, day 103 at 501 does not, and day
// 101 passes at any time. insideVoyage, for logbook entries, leaves out both ends.
bool withinVoyage(const Moment& start, const Moment& latestArrival, const Moment& file)
{
    if (file.date < start.date || file.date > latestArrival.date)
        return false;
    if (file.date == start.date && file.time < start.time)
        return false;
    if (file.date == latestArrival.date && file.time > latestArrival.time)
        return false;
    return true;
}

// Copies plain values, so later changes to the buffer do not reach the span. The voyage's code is
// set first because both leg queries take it.
VoyageSpan VoyageSpan::fromBuffer()
{
    VoyageSpan span;
    span.voyage = qint32(VCB::CODIDENTVIAJE.get());
    span.start = {qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())};
    span.latestArrival = voyages::latestArrival(span.voyage);
    span.notArrived = voyages::departureNotArrived(span.voyage);
    span.description = VCB::DESCRIPCION.get().trimmed();
    return span;
}

namespace {

QString shown(const Moment& m)
{
    return ui::Picture(QStringLiteral("@d06")).formatDate(m.date) + QLatin1Char(' ')
        + ui::Picture(QStringLiteral("@T01")).formatTime(m.time);
}

} // namespace

QString VoyageSpan::refusal(const Moment& file) const
{
    if (holds(file))
        return {};
    // Added to the message when no leg has arrived or the file is too late, the two cases that a
    // leg still under way can explain. A file before the start gets no such hint.
    const QString pending = notArrived ? QStringLiteral("El tramo que partió el %1 todavía no arribó: los archivos de "
                                                        "ese tramo se agregan una vez que arribe.")
                                             .arg(shown(*notArrived))
                                       : QString();
    if (latestArrival.date == 0)
        return QStringLiteral("Ningún tramo de esta travesía arribó todavía: un archivo se agrega con un momento "
                              "entre el embarque y el último arribo.")
            + (pending.isEmpty() ? QString() : QLatin1Char('|') + pending);
    const QString span = QStringLiteral("La travesía va del %1 al %2.").arg(shown(start), shown(latestArrival));
    // The voyage has an arrival and does not hold the file, so a moment that is not before the
    // start must be after the latest arrival, and the last return needs no test.
    if (file < start)
        return QStringLiteral("El %1 es anterior al embarque de la travesía.|").arg(shown(file)) + span;
    return QStringLiteral("El %1 es posterior al último arribo de la travesía.|").arg(shown(file)) + span
        + (pending.isEmpty() ? QString() : QLatin1Char('|') + pending);
}

bool acceptsFileMoment(ui::FormWindow& form, const VoyageSpan& span, ui::FieldControl& date)
{
    // Reads the buffer, not the controls, so the typed date and time must already be stored there.
    const QString refusal = span.refusal({qint32(VFT::FECHA.get()), qint32(VFT::HORA.get())});
    if (refusal.isEmpty())
        return true;
    sys::notify(refusal);
    form.focusControl(date);
    return false;
}

boats::AttachmentList voyageFiles(bool withForm)
{
    // Designated initializers must follow the order in which AttachmentList declares its members.
    // The table, key and fields are given by address and are not copied.
    boats::AttachmentList files{.table = &VIAJESFOT,
                                .key = &VFT::PORCODIGO,
                                .link = &VFT::CODIDENTVIAJE,
                                .path = &VFT::FOTO,
                                .shown = &VFT::FECHA,
                                .header = QStringLiteral("Fecha"),
                                .picture = QStringLiteral("@d06"),
                                .width = 44};
    // Without the form, both names keep their defaults and the list is given no procedure to edit
    // with.
    if (withForm) {
        files.form = QStringLiteral("UpdateViajesFot");
        files.remove = QStringLiteral("Eliminar");
    }
    files.captionedOpen = true;
    files.previewBox = true;
    files.openTip = QStringLiteral("Si el archivo seleccionado es un archivo de sonido o video,\n"
                                   "se reproduce usando el reproductor multimedia por defecto.");
    return files;
}

ui::FieldControl& addFilePlace(ui::FormWindow& form)
{
    ui::FieldControl& code =
        form.addEntry(VFT::CODLUGAR, QStringLiteral("Lugar:"), QStringLiteral("@n-14"),
                      QStringLiteral("Código Identificación Interno"));
    QPushButton* button = ui::FormWindow::ellipsisButton(QStringLiteral("Abre la ventana de lugares"));
    button->setObjectName(QStringLiteral("placeButton"));
    form.addBeside(button);
    auto* name = new QLabel;
    name->setObjectName(QStringLiteral("placeName"));
    // Room for about 40 characters is held even while the label is empty.
    name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 40);
    form.addBeside(name);
    ui::Lookup place;
    place.value = &VFT::CODLUGAR;
    place.table = &LUGARES;
    place.key = &LUG::PORCODIGO;
    place.keyField = &LUG::CODINTLUG;
    place.pickList = QStringLiteral("BrowseLugares");
    place.control = &code;
    place.button = button;
    place.description = name;
    // Reads the LUGARES buffer when it is called, so the place must be loaded there by then.
    place.describe = [] { return LUG::NOMBRE.get().trimmed(); };
    form.addLookup(std::move(place));
    return code;
}

// Each pair is the label shown and its pattern. The last one lets through kinds that have no
// filter of their own.
QList<QPair<QString, QString>> voyageFileFilters()
{
    return {{QStringLiteral("JPG"), QStringLiteral("*.jpg")},
            {QStringLiteral("PCX"), QStringLiteral("*.pcx")},
            {QStringLiteral("BMP"), QStringLiteral("*.bmp")},
            {QStringLiteral("GIF"), QStringLiteral("*.gif")},
            {QStringLiteral("*.doc"), QStringLiteral("*.doc")},
            {QStringLiteral("*.wav"), QStringLiteral("*.wav")},
            {QStringLiteral("*.avi"), QStringLiteral("*.avi")},
            {QStringLiteral("Todos los archivos"), QStringLiteral("*.*")}};
}

} // namespace voyages
