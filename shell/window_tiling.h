#pragma once

class QMdiArea;

namespace shell {

// "Mosaico": the open windows of the frame side by side in the area as it stands,
// each in a tile of it. The frame keeps its size, whatever the windows need: a
// window whose contents need more room than its tile scrolls them instead (as a
// window larger than the area does as it opens). Minimized windows stay as they are.
void tileInside(QMdiArea* area);

} // namespace shell
