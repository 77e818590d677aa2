#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

namespace ui {

// One PDF of the pages of several, in their order: the files a report's pages were
// written to in parts, side by side, made one. Each part keeps its own objects
// (its pages, its fonts, its pictures) renumbered after those of the parts before
// it; the pages of all hang from one page tree; the first part's document
// information stays. Only what Qt's PDF writer writes is read: a plain
// cross-reference table and a trailer naming the catalog. False, with nothing
// written, when a part is not such a file.
[[nodiscard]] bool joinPdfs(const QList<QByteArray>& parts, QIODevice& out);

} // namespace ui
