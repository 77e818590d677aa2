#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The picture files of a report's pages: their size is read as the page is laid
// out, their pixels only as it is drawn, so that a report of many photographs holds
// none of them.
namespace ui {

// The size of the picture in the file, read from its header (the whole file only
// for a format that does not tell it there); empty when it is not a picture.
QSize pictureSize(const QString& path);

// The picture in the file, as the pages draw it; null when it cannot be read. The
// last few are kept, so that a picture printed again and again (in a preview
// scrolled up and down, on page after page of a PDF) is read once and is the same
// image each time.
QImage pagePicture(const QString& path);

} // namespace ui
