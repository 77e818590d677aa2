#pragma once

#include <QList>
#include <QtGlobal>

namespace db {

class Field;
class Table;

// The text fields that name a user's file (a photo, an attachment, a voyage's file,
// a chart, a page of the library, the GPS files read last), declared once with the
// tables (data/file_columns.cpp). Whatever writes them, a form's entry typed or
// filled by a picker, or the program itself (a batch of a folder's files, a chart
// attached to a place), a path inside the data folder is stored relative to it
// (sys::keptFileName), so that the record names the file on every PC the data go to.
void declareNamesAFile(Field& field);
const QList<const Field*>& fileColumns();
bool namesAFile(const Field& field);

// The buffer's file names as they are to be stored, on an insert or a change
// through the table's access object: every one of a record added; of a record
// stored at `ownRow` only those the buffer holds otherwise than stored (a row kept
// before names were kept relative stays as it is until its name is changed). False
// when the stored record could not be read (the read has said why).
bool keepFileNamesRelative(Table& table, qint64 ownRow, bool adding);

} // namespace db
