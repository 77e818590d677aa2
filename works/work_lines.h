#pragma once

#include "platform/db/field.h"

namespace ui {
class ListPanel;
}

// The lines of a work: labour lines (TRD:DESCRITAR filled) and spare-part lines
// (TRR:DESCRIPAR filled), two kinds in one file, listed side by side through the
// table and its alias. Every window that lists a work's lines (the work forms, the
// works browses, the incident register, the performing of a planned task) sets its
// lists up here; their buttons call the line forms UpdateDetTrabTarea and
// UpdateDetTrabRepu. A line shows in neither list once its description is empty.
namespace works {

struct LineList {
    const char* header;          // of the description column
    const char* picture;         // of the description column
    int width;                   // of the description column, dialog units
    const char* amountPicture;
    const char* insert;          // captions of the three buttons (empty: no button)
    const char* change;
    const char* remove;
    bool notesColumn = true;     // the line's notes carried in a column of no width
};

// The labour lines of the work whose id `work` holds, in the order they were written.
void setUpLabourLines(ui::ListPanel& panel, const db::Long& work, const LineList& shown);
// Its spare-part lines, by their description.
void setUpSpareLines(ui::ListPanel& panel, const db::Long& work, const LineList& shown);

} // namespace works
