#pragma once

class QBoxLayout;

namespace places {

// The two lines over every window of a leg's route: the description of the voyage
// in the VIAJESCAB buffer and the heading of the leg in the VIAJESTRA buffer (cut
// to `width`), put at the top of the window's layout.
void addLegHeading(QBoxLayout* layout, int width);

} // namespace places
