#pragma once

namespace db {

class FileManager;

// Whether a step through the rows of a read met an error rather than a row or the
// end of the rows.
bool isReadError(int resultCode);

// Tells the user that a read of a table met an error instead of its rows, so that a
// damaged table never passes for an empty one: message 28 when another program
// holds the rows, message 1 with the reason otherwise, through the reader's error
// manager. A table is spoken of once until the user next acts (a key or a click): a
// page whose every row looks into a damaged table shows one box, not one a row, and
// every reading the user asks for again says it again.
void reportReadFailure(FileManager& reader, int resultCode);

} // namespace db
