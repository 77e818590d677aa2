#include "dictionary.h"

#include "platform/db/file_columns.h"

namespace {

// The fields that name a user's file: the pictures of the boat and of what is
// installed on it, their attachments, the files of a voyage, of a leg's maps and of
// a crew member, the charts and what is attached to places and waterways, the
// library's pages, the pictures of the pilot books, and the GPS files read last.
// A path inside the data folder is stored relative to it (db::keepFileNamesRelative).
//
// Not here: the programs named in the settings (INICIAL) for pictures, videos and
// texts, which are this PC's programs and never travel with the data.
struct FileColumns {
    FileColumns()
    {
        for (db::Field* f : {static_cast<db::Field*>(&BAR::FOTO), static_cast<db::Field*>(&MOT::FOTO),
                             static_cast<db::Field*>(&PAT::FOTO), static_cast<db::Field*>(&MTS::FOTO),
                             static_cast<db::Field*>(&ACC::FOTO), static_cast<db::Field*>(&EQU::FOTO),
                             static_cast<db::Field*>(&PAR::FOTO), static_cast<db::Field*>(&REP::FOTO),
                             static_cast<db::Field*>(&FIB::FOTO), static_cast<db::Field*>(&LGM::FOTO),
                             static_cast<db::Field*>(&RMP::FOTO), static_cast<db::Field*>(&CAR::FOTO),
                             static_cast<db::Field*>(&BIB::FOTO), static_cast<db::Field*>(&IMD::FOTO),
                             static_cast<db::Field*>(&IWP::WPNOMARC), static_cast<db::Field*>(&IWP::RUNOMARC),
                             static_cast<db::Field*>(&VFT::FOTO), static_cast<db::Field*>(&VPM::ARCHIVO),
                             static_cast<db::Field*>(&TRI::FOTO)})
            db::declareNamesAFile(*f);
    }
};

const FileColumns fileColumns;

} // namespace
