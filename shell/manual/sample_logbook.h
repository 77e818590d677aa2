#pragma once

// The little logbook the pictures of the manual show, written into the data folder
// in force: one boat, current and default, with its crew, a voyage of two legs,
// a few plan tasks, works, incidents, expenses and obligations.
namespace manual {

// How many rows the database refused: a picture would show less than the manual says.
int addSampleLogbook();

// A small file as a GPS program exports it, and the import settings that read it.
int addGpsFile();

} // namespace manual
