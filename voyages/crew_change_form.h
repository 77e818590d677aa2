#pragma once

#include <QString>

namespace sys {
class IniManager;
}

// The form of one crew change on a leg (VIAMOVPA), declared once for each window
// that offers it: the voyages' own and the voyage under way's, which differ only
// in these options.
namespace voyages {

struct CrewChangeFormDeclared {
    QString procedure = QStringLiteral("CambioenTripu:Ficha");
    // A position typed that the positions lack: true opens the positions' form to
    // add it; false takes only the positions there are, so the form refuses it.
    bool addsPositions = true;
    // Where the window's position is kept; none: keln3's.
    sys::IniManager* positions = nullptr;
    // A change of a voyage under way: a new one starts when the boat has left (the
    // leg's real departure) or now, when later; never at the departure planned.
    bool underWay = false;
};

// Runs the form under the request the caller left.
void runCrewChangeForm(const CrewChangeFormDeclared& declared);

} // namespace voyages
