#include "report.h"

#include "page_pictures.h"
#include "picture_file.h"
#include "print_port.h"

#include "platform/db/calendar.h"
#include "platform/db/field.h"

#include <QFileInfo>
#include <QPrinter>

#include <algorithm>

namespace ui {
namespace {

constexpr qreal kEpsilon = 0.01;   // millimetres
constexpr qreal kCutGap = 1;       // millimetres between a value cut short and the next column

bool isText(BandItem::Kind kind)
{
    switch (kind) {
    case BandItem::Kind::Text:
    case BandItem::Kind::Value:
    case BandItem::Kind::Sum:
    case BandItem::Kind::PageNumber:
    case BandItem::Kind::PrintDate:
        return true;
    default:
        return false;
    }
}

// An image of this size fitted into a rectangle with its proportions kept, at its
// top left.
QRectF fitted(const QSize& image, const QRectF& box)
{
    const qreal scale = qMin(box.width() / image.width(), box.height() / image.height());
    return QRectF(box.topLeft(), QSizeF(image.width() * scale, image.height() * scale));
}

} // namespace

BandItem& Band::add(BandItem::Kind kind, const QRectF& rect)
{
    roomsMeasured_ = false;
    BandItem& item = items_.emplace_back();
    item.kind_ = kind;
    item.rect_ = rect;
    item.font_ = font_;
    return item;
}

BandItem& Band::text(qreal x, qreal y, qreal width, const QString& text)
{
    BandItem& item = add(BandItem::Kind::Text, QRectF(x, y, width, 0));
    item.text_ = text;
    return item;
}

BandItem& Band::field(qreal x, qreal y, qreal width, const db::Field& field, const QString& picture)
{
    BandItem& item = add(BandItem::Kind::Value, QRectF(x, y, width, 0));
    item.field_ = &field;
    item.picture_ = Picture(picture);
    if (item.picture_.rightAligned())
        item.right();
    return item;
}

BandItem& Band::value(qreal x, qreal y, qreal width, std::function<QString()> text)
{
    BandItem& item = add(BandItem::Kind::Value, QRectF(x, y, width, 0));
    item.computed_ = std::move(text);
    return item;
}

BandItem& Band::sum(qreal x, qreal y, qreal width, const db::Field& field, const QString& picture)
{
    BandItem& item = add(BandItem::Kind::Sum, QRectF(x, y, width, 0));
    item.field_ = &field;
    item.picture_ = Picture(picture);
    return item.right();
}

BandItem& Band::pageNumber(qreal x, qreal y, qreal width, const QString& picture)
{
    BandItem& item = add(BandItem::Kind::PageNumber, QRectF(x, y, width, 0));
    item.picture_ = Picture(picture);
    return item.right();
}

BandItem& Band::printDate(qreal x, qreal y, qreal width, const QString& picture)
{
    BandItem& item = add(BandItem::Kind::PrintDate, QRectF(x, y, width, 0));
    item.picture_ = Picture(picture);
    return item;
}

BandItem& Band::line(qreal x1, qreal y1, qreal x2, qreal y2)
{
    return add(BandItem::Kind::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)));
}

BandItem& Band::box(qreal x, qreal y, qreal width, qreal height)
{
    return add(BandItem::Kind::Box, QRectF(x, y, width, height));
}

BandItem& Band::image(qreal x, qreal y, qreal width, qreal height, std::function<QString()> file)
{
    BandItem& item = add(BandItem::Kind::Image, QRectF(x, y, width, height));
    item.imageFile_ = std::move(file);
    return item;
}

BandItem& Band::image(qreal x, qreal y, qreal width, qreal height, const QImage& image)
{
    BandItem& item = add(BandItem::Kind::Image, QRectF(x, y, width, height));
    item.image_ = image;
    return item;
}

Report::Report(const QString& title) : printDate_(db::today())
{
    document_.title = title;
    document_.layout = printer().pageLayout();
    pageHeader_ = &bands_.emplace_back(0);
    pageFooter_ = &bands_.emplace_back(0);
}

void Report::setPageLayout(const QPageLayout& layout)
{
    document_.layout = layout;
}

qreal Report::width() const
{
    return document_.paperSize().width() - margins_.left() - margins_.right();
}

Band& Report::addBand(qreal height)
{
    return bands_.emplace_back(height);
}

GroupBreak& Report::addBreak(std::function<QString()> value)
{
    GroupBreak& b = breaks_.emplace_back();
    b.value = std::move(value);
    return b;
}

QString Report::textOf(const BandItem& item) const
{
    switch (item.kind_) {
    case BandItem::Kind::Text:
        return item.text_;
    case BandItem::Kind::Value:
        if (item.computed_)
            return item.computed_();
        // a figure never printed as "###": one wider than its picture shows whole
        return item.picture_.kind() == Picture::Kind::None ? item.field_->text() : item.picture_.formatPrinted(*item.field_);
    case BandItem::Kind::Sum:
        return item.picture_.formatWidening(item.total_);
    case BandItem::Kind::PageNumber:
        // a footer drawn for four digits still numbers the ten-thousandth page
        return item.picture_.kind() == Picture::Kind::None ? QString::number(pageNumber())
                                                           : item.picture_.formatWidening(db::Dec(pageNumber()));
    case BandItem::Kind::PrintDate:
        return item.picture_.formatDate(printDate_);
    default:
        return {};
    }
}

// A value of a record is as long as the user made it, and a line of a band is laid
// out in columns: a value written from the left takes the room up to whatever
// comes next on its line (the frame it is in, the right margin) and is cut short of
// it, never printed over the next column. Fixed captions are sized by the layout, and a figure is
// never cut, which would make it read as another.
void Report::measureRooms(Band& band) const
{
    const auto across = [](const BandItem& item) {
        const qreal top = qMin(item.rect_.top(), item.rect_.bottom());
        const qreal bottom = isText(item.kind_) ? top + qMax(item.rect_.height(), item.font_.lineHeight())
                                                : qMax(item.rect_.top(), item.rect_.bottom());
        return std::pair(top, bottom);
    };
    for (BandItem& item : band.items_) {
        if (item.kind_ != BandItem::Kind::Value)
            continue;
        const auto [top, bottom] = across(item);
        const qreal x = item.rect_.left();
        item.room_ = width() - x;
        for (const BandItem& other : band.items_) {
            const auto [otherTop, otherBottom] = across(other);
            // on the same line: more than half of the lower of the two is beside the other
            const qreal beside = qMin(bottom, otherBottom) - qMax(top, otherTop);
            if (&other == &item || beside <= qMin(bottom - top, otherBottom - otherTop) / 2)
                continue;
            const qreal otherLeft = qMin(other.rect_.left(), other.rect_.right());
            const qreal otherRight = qMax(other.rect_.left(), other.rect_.right());
            if (otherLeft > x + kEpsilon)
                item.room_ = qMin(item.room_, otherLeft - x);
            else if (other.kind_ == BandItem::Kind::Box && otherRight > x + kEpsilon)
                item.room_ = qMin(item.room_, otherRight - x);   // a value in a frame stays in it
        }
    }
    band.roomsMeasured_ = true;
}

// A value that fits its room prints whole; one cut short ends a little before the
// next column, so that the two do not read as one.
QString Report::clippedToRoom(const BandItem& item, QString text) const
{
    const QString cut = item.font_.clipped(text, item.room_);
    if (QStringView(text).mid(cut.size()).trimmed().isEmpty())
        return cut;   // whole, but for blanks at its end
    return item.font_.clipped(cut, item.room_ - kCutGap);
}

// The band's items with their values now, relative to the band's top left corner.
// Multi-line texts become one item per line, and the band grows by as much as its
// tallest text grew.
Report::Laid Report::layOut(Band& band)
{
    if (!band.roomsMeasured_)
        measureRooms(band);
    Laid laid;
    laid.items.reserve(qsizetype(band.items_.size()));
    qreal growth = 0;
    qreal leadBottom = 0;
    for (BandItem& item : band.items_) {
        if (isText(item.kind_)) {
            QString text = textOf(item);
            const qreal lineHeight = item.font_.lineHeight();
            const auto addLine = [&](qsizetype i, QString line) {
                if (line.isEmpty())
                    return;
                PageItem& p = laid.items.emplace_back();
                p.kind = PageItem::Kind::Text;
                p.rect = QRectF(item.rect_.x(), item.rect_.y() + qreal(i) * lineHeight, item.rect_.width(), lineHeight);
                p.text = std::move(line);
                p.font = item.font_;
                p.alignment = item.alignment_;
            };
            qsizetype lines = 1;
            // a line of its own, or the first of a text that flows on
            if (!text.isEmpty())
                leadBottom = qMax(leadBottom, item.rect_.y() + lineHeight);
            if (item.wrap_) {
                QStringList wrapped = item.font_.wrap(text, item.rect_.width());
                lines = wrapped.size();
                for (qsizetype i = 0; i < lines; ++i)
                    addLine(i, std::move(wrapped[i]));
            } else {
                if (item.kind_ == BandItem::Kind::Value && item.alignment_ == Qt::AlignLeft)
                    text = clippedToRoom(item, std::move(text));
                addLine(0, std::move(text));
            }
            growth = qMax(growth, qreal(lines) * lineHeight - qMax(item.rect_.height(), lineHeight));
            // a text set low in its band, whose lines reach past the band's foot, is
            // held whole too: the next band begins below it, never over it
            if (item.wrap_)
                growth = qMax(growth, item.rect_.y() + qreal(lines) * lineHeight - band.height());
            continue;
        }
        PageItem p;
        p.rect = item.rect_;
        p.pen = item.pen_;
        p.filled = item.filled_;
        switch (item.kind_) {
        case BandItem::Kind::Line:
            p.kind = PageItem::Kind::Line;
            break;
        case BandItem::Kind::Box:
            p.kind = PageItem::Kind::Box;
            break;
        case BandItem::Kind::Image: {
            p.kind = PageItem::Kind::Image;
            p.image = item.image_;
            QSize size = p.image.size();
            if (item.imageFile_) {
                // Only the picture's size is read now; its pixels when the page is drawn.
                const QString file = showablePictureFile(item.imageFile_());
                if (!file.isEmpty()) {
                    p.imageFile = QFileInfo(file).absoluteFilePath();
                    size = pictureSize(p.imageFile);
                }
            }
            if (size.isEmpty())
                continue;   // a missing picture leaves its place empty
            p.rect = fitted(size, item.rect_);
            leadBottom = qMax(leadBottom, p.rect.bottom());
            break;
        }
        default:
            continue;
        }
        laid.items.append(std::move(p));
    }
    laid.height = band.height() + qMax<qreal>(0, growth);
    laid.lead = leadBottom > 0 ? qMin(leadBottom, laid.height) : laid.height;
    return laid;
}

void Report::openPage()
{
    pageOpen_ = true;
    y_ = margins_.top();
    Laid header = layOut(*pageHeader_);
    putOnPage(std::move(header.items), y_);
    y_ += header.height;
    bodyTop_ = y_;
    bodyBottom_ = document_.paperSize().height() - margins_.bottom() - pageFooter_->height();
    pageFresh_ = true;
    placed_.clear();
}

void Report::closePage()
{
    if (!pageOpen_)
        return;
    Laid footer = layOut(*pageFooter_);
    putOnPage(std::move(footer.items), document_.paperSize().height() - margins_.bottom() - pageFooter_->height());
    resetSums(*pageFooter_);
    pageOpen_ = false;
    document_.pages.append(page_);
    page_.items.clear();   // its room kept: the next page holds as many items
}

void Report::putOnPage(QList<PageItem>&& items, qreal top)
{
    for (PageItem& item : items) {
        item.rect.translate(margins_.left(), top);
        page_.items.append(std::move(item));
    }
}

void Report::print(Band& band)
{
    place(band, band.keepsWithNext(), band.keepsWithPrevious());
}

// A band that does not begin on this page (what of it must stand together: all of
// it, or the first lines of one that flows on) begins the next one, and the bands
// it is to stand with go there with it: the headings that head it, and the row a
// closing band closes. A page never ends with a heading alone, nor begins with a
// closing band alone; a blank band moves nothing (it ends a page as it is).
void Report::place(Band& band, bool withNext, bool withPrevious)
{
    if (finished_)
        return;
    if (!pageOpen_)
        openPage();
    Laid laid = layOut(band);
    const qreal freshRoom = bodyBottom_ - bodyTop_;
    const bool blank = laid.items.isEmpty();
    const qreal lead = band.keepsTogether() ? laid.height : laid.lead;
    if (!blank && !pageFresh_ && y_ + lead > bodyBottom_ + kEpsilon && !carryAlong(withPrevious, lead)
        && lead <= freshRoom + kEpsilon) {
        closePage();
        openPage();
    }
    const int page = pageNumber();
    const Placed at{page_.items.size(), y_, withNext, withPrevious, blank};
    placeItems(std::move(laid.items), laid.height);
    // what ran on from another page stays where it ran: nothing before it moves
    if (pageOpen_ && pageNumber() == page)
        placed_.append(at);
    resetSums(band);
}

// The bands at the foot of the page that are to stand with the band about to
// begin the next page (`lead`: what of it must stand together) go there first,
// when they then stand with it on that page and leave something here.
bool Report::carryAlong(bool withPrevious, qreal lead)
{
    qsizetype from = placed_.size();
    bool wanted = withPrevious;
    for (qsizetype i = placed_.size() - 1; i >= 0; --i) {
        const Placed& p = placed_[i];
        if (!wanted && !p.withNext)
            break;
        from = i;
        // a blank band passes the want on to the band before it
        wanted = p.withPrevious || (p.blank && wanted);
    }
    if (from == placed_.size())
        return false;
    const Placed first = placed_[from];
    const qreal chain = y_ - first.top;
    if (first.top <= bodyTop_ + kEpsilon || chain + lead > bodyBottom_ - bodyTop_ + kEpsilon)
        return false;
    QList<PageItem> carried(page_.items.begin() + first.firstItem, page_.items.end());
    page_.items.resize(first.firstItem);
    const QList<Placed> moved = placed_.mid(from);
    closePage();
    openPage();
    const qreal shift = bodyTop_ - first.top;
    const qsizetype base = page_.items.size();
    for (PageItem& item : carried) {
        item.rect.translate(0, shift);
        page_.items.append(std::move(item));
    }
    for (Placed p : moved) {
        p.firstItem += base - first.firstItem;
        p.top += shift;
        placed_.append(p);
    }
    y_ = bodyTop_ + chain;
    pageFresh_ = false;
    return true;
}

// Puts a laid-out band down the page; what does not fit goes on the next pages. A
// page break never cuts a line of text or a picture: the break moves up above them.
void Report::placeItems(QList<PageItem> items, qreal height)
{
    for (;;) {
        const qreal room = bodyBottom_ - y_;
        if (height <= room + kEpsilon) {
            putOnPage(std::move(items), y_);
            y_ += height;
            pageFresh_ = false;
            return;
        }
        qreal cut = room;
        for (bool moved = true; moved;) {
            moved = false;
            for (const PageItem& item : items) {
                const bool whole = item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::Image;
                if (whole && item.rect.top() < cut - kEpsilon && item.rect.bottom() > cut + kEpsilon) {
                    cut = item.rect.top();
                    moved = true;
                }
            }
        }
        if (cut <= kEpsilon) {
            if (!pageFresh_) {
                closePage();
                openPage();
                continue;
            }
            // Taller than a whole page: it prints cut at the page's end.
            cut = room;
        }
        QList<PageItem> here;
        QList<PageItem> rest;
        for (PageItem& item : items) {
            QPointF a = item.rect.topLeft();
            QPointF b = item.rect.bottomRight();
            if (a.y() > b.y())
                std::swap(a, b);
            const bool split = item.kind == PageItem::Kind::Line || item.kind == PageItem::Kind::Box;
            if (b.y() <= cut + kEpsilon || (a.y() < cut && !split)) {
                here.append(item);
            } else if (a.y() >= cut - kEpsilon) {
                item.rect.translate(0, -cut);
                rest.append(item);
            } else {
                // A box or an upright line across the break: its part on each page.
                PageItem upper = item;
                PageItem lower = item;
                if (item.kind == PageItem::Kind::Box) {
                    upper.rect.setBottom(cut);
                    lower.rect.setTop(cut);
                } else {
                    const QPointF m(a.x() + (b.x() - a.x()) * (cut - a.y()) / (b.y() - a.y()), cut);
                    upper.rect = QRectF(a, m);
                    lower.rect = QRectF(m, b);
                }
                lower.rect.translate(0, -cut);
                here.append(upper);
                rest.append(lower);
            }
        }
        putOnPage(std::move(here), y_);
        pageFresh_ = false;
        if (rest.isEmpty()) {
            // Only the band's blank foot is left: it ends at the break.
            y_ = bodyBottom_;
            return;
        }
        closePage();
        openPage();
        items = std::move(rest);
        height -= cut;
    }
}

void Report::resetSums(Band& band)
{
    for (BandItem& item : band.items_)
        if (item.kind_ == BandItem::Kind::Sum)
            item.total_ = db::Dec();
}

// A group's footer closes the group: it keeps the group's last detail with it.
void Report::endGroups(int from)
{
    for (int i = int(breaks_.size()) - 1; i >= from; --i)
        if (Band* footer = breaks_[i].footer)
            place(*footer, footer->keepsWithNext(), true);
}

void Report::detail(Band& band)
{
    if (finished_)
        return;
    // The outermost group whose value changed ends, with every group inside it.
    QStringList values;
    for (const GroupBreak& b : breaks_)
        values << (b.value ? b.value() : QString());
    int changed = int(breaks_.size());
    for (int i = 0; i < int(breaks_.size()); ++i)
        if (details_ == 0 || values[i] != groupValues_.value(i)) {
            changed = i;
            break;
        }
    if (details_ > 0)
        endGroups(changed);
    groupValues_ = values;
    // a group's header heads the group: it stands with the group's first detail
    for (int i = changed; i < int(breaks_.size()); ++i)
        if (Band* header = breaks_[i].header)
            place(*header, true, header->keepsWithPrevious());

    for (Band& b : bands_)
        for (BandItem& item : b.items_)
            if (item.kind_ == BandItem::Kind::Sum && item.field_)
                item.total_ += item.field_->number();
    ++details_;

    QStringList row;
    for (const BandItem& item : band.items_)
        if (item.kind_ == BandItem::Kind::Value)
            row << textOf(item);
    document_.rows.append(row);
    print(band);
}

void Report::newPage()
{
    if (pageOpen_ && !pageFresh_)
        closePage();
}

qreal Report::heightOf(Band& band)
{
    // only a text that wraps makes a band taller than it is declared: a band without
    // one is not laid out to be measured
    const bool wraps = std::any_of(band.items_.cbegin(), band.items_.cend(), [](const BandItem& i) { return i.wrap_; });
    return wraps ? layOut(band).height : band.height();
}

qreal Report::roomLeft()
{
    if (!pageOpen_)
        openPage();
    return bodyBottom_ - y_;
}

qreal Report::roomOfAPage()
{
    if (!pageOpen_)
        openPage();
    return bodyBottom_ - bodyTop_;
}

void Report::finish(Band* endOfReport)
{
    if (finished_)
        return;
    if (details_ > 0)
        endGroups(0);
    // the end of the report closes it: it keeps the last band before it
    if (endOfReport)
        place(*endOfReport, false, true);
    if (!pageOpen_ && document_.pages.isEmpty())
        openPage();
    closePage();
    finished_ = true;
}

} // namespace ui
