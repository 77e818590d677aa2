#pragma once

#include "voyage_records.h"

#include "boats/attachment_panel.h"

namespace ui {
class FieldControl;
class FormWindow;
}

// The photos, texts, sounds and videos attached to a voyage (VIAJESFOT): only
// their paths are kept, each with the moment and place of the voyage it belongs
// to and a note.
namespace voyages {

// Whether a file's moment lies within its voyage: from the voyage's start to its
// latest arrival, both included. A voyage none of whose legs has arrived (latest
// arrival 0, 0) has room for no file.
bool withinVoyage(const Moment& start, const Moment& latestArrival, const Moment& file);

// The voyage in the VIAJESCAB buffer as its files need it, taken once as a form
// opens: windows called from the form may read other voyages into that buffer.
struct VoyageSpan {
    qint32 voyage = 0;
    Moment start;
    Moment latestArrival;
    std::optional<Moment> notArrived;   // the departure of a leg that has not arrived
    QString description;

    static VoyageSpan fromBuffer();
    bool holds(const Moment& file) const { return withinVoyage(start, latestArrival, file); }
    // Why a file's moment is refused, in Spanish, as its form says it on OK (empty
    // when the voyage holds it): before the embarkation, after the latest arrival,
    // or in a voyage none of whose legs has arrived; a leg still to arrive is named.
    QString refusal(const Moment& file) const;
};

// The OK of a file's form: the moment in the VIAJESFOT buffer within the voyage,
// or the refusal said and the focus on the date.
bool acceptsFileMoment(ui::FormWindow& form, const VoyageSpan& span, ui::FieldControl& date);

// The files of one voyage in the order they were stored, with their date, time and
// place, the open button named by the file's kind and the preview box; with the
// form's add, change and delete when `withForm`.
boats::AttachmentList voyageFiles(bool withForm);

// The place of a file on its form: its code, the button that opens the places list
// and the place's name beside it. A code that names no place opens the list.
ui::FieldControl& addFilePlace(ui::FormWindow& form);

// The file picker's filters of a voyage's files.
QList<QPair<QString, QString>> voyageFileFilters();

} // namespace voyages
