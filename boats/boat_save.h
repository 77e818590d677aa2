#pragma once

#include "platform/db/derived_values.h"
#include "platform/db/table.h"
#include "platform/db/version_read.h"

#include <QString>

#include <optional>

namespace boats {

// The OK of the boat form, apart from its window: the boat in the BARCOS buffer
// with the default boat of the settings (made the default, or named anew when the
// default boat is renamed), the mooring club when the user changed it (a place
// of the register, found by name or added as a club) and the picture row, in one
// transaction: all of them, or none. On a failure (shown) the boats' access object
// and the mooring place of the buffer are as before, so the form can stay open
// and save again.
struct BoatSave {
    bool isNew = false;          // written over the record pre-added as the form opened
    bool makeDefault = false;    // the default boat of the settings from now on
    db::Record asRead;           // a change is written only when the boat differs
    db::VersionRead read = {};   // over the boat as the form read it
    // The club typed or picked, when the user changed the one shown: its place
    // becomes the boat's mooring (mooring_club.h). None: the mooring as it is.
    std::optional<QString> club;
};
[[nodiscard]] bool saveBoat(const BoatSave& save);
// What saveBoat writes that the user does not type: the settings' default boat
// named as the boat, the mooring as the club chosen, the picture row.
const db::Derivations& boatSaveDerivations();

} // namespace boats
