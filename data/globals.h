#pragma once

#include "platform/db/field.h"
#include "platform/sys/requests.h"

#include <QList>

// The variables that every library and both main programs share.
namespace GLO {

extern db::Long NROINTERNO;      // the current boat (BAR:CODIDENT); 0: none
extern db::String NOMBRE;        // its name
extern db::String PROPIETARIO;   // its owner
extern db::String IMAGEN;        // its picture, the frame's wallpaper
extern db::String APPNAME;
extern db::String VIDEO;         // program that plays videos
extern db::String TEXTOS;        // program that opens texts
extern db::String UNIDLONG;      // unit labels: shown beside values, never used to convert them
extern db::String UNIPROFUND;
extern db::String UNIDISTAN;
extern db::String UNIVELOC;
extern db::String UNITEMP;
extern db::String UNIPRE;
extern db::String UNIVOL;
extern db::String TEMPORAL;      // file of the scratch table
extern db::String ASCII;         // file of the text table XXASCII
extern db::String ASCI2;         // file of the text table XXASCI2: the GPS file being read
extern db::Long FECDES;          // period handed to a listing (the chosen-voyage listings
                                 // read the one kept with their set, QUETRAV)
extern db::Long FECHAS;
extern db::String TITULO;        // title handed to a listing

// The voyages chosen for a listing (entries GLO:QCODIDVIA, the voyage ids), with
// the title and the period of the choice. Each procedure context has its own, as
// each thread had: two selection windows open side by side never see each other's
// voyages, nor each other's title and period, which travel with the set.
class VoyageSelection {
public:
    struct Set {
        QList<qint32> ids;
        QString title;
        qint32 from = 0;   // day numbers
        qint32 to = 0;
    };
    QList<qint32>& entries() { return set().ids; }
    void add(qint32 voyageId) { entries().append(voyageId); }
    // Empties the set, its title and its period: a new hand-over starts from nothing.
    void clear() { set() = {}; }
    qsizetype size() { return entries().size(); }
    void setTitle(const QString& title) { set().title = title; }
    QString title() { return set().title; }
    void setPeriod(qint32 from, qint32 to) { set().from = from; set().to = to; }
    qint32 from() { return set().from; }
    qint32 to() { return set().to; }
    Set& set();
    void clearAll();   // every context's selection
};
extern VoyageSelection QUETRAV;

// Blanks every string and zeroes every number, empties every selection.
void clearAll();

} // namespace GLO
