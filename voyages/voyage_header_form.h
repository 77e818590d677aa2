#pragma once

#include "platform/ui/form_window.h"

namespace db {
class Derivations;
}

namespace voyages {

// What both forms write of the voyage's first leg from what the header shows: it
// departs when and from where the voyage does, and moved, carries what is kept
// against it (legRekeyDerivations).
const db::Derivations& firstLegFollowsHeader();

// What the two forms of a voyage's header share, the voyage recorded after the fact
// and the planned one. A delete asked of either goes without the window, as every
// voyage goes (deleteVoyage: asked first, everything it holds named). A new header
// is the current boat's, embarking today at this minute, in the form's own state,
// with the equipment the boat has; its embarkation entry starts empty.
class VoyageHeaderForm : public ui::FormWindow {
public:
    VoyageHeaderForm(const QString& procedureName, const char* newState);

protected:
    bool handledWithoutWindow() override;
    // The new header; each form primes what else it writes after calling it.
    void primeFields() override;

private:
    const char* newState_;
};

} // namespace voyages
