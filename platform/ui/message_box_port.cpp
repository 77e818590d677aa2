#include "message_box_port.h"

#include "window.h"
#include "window_placement.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

namespace ui {
namespace {

// A box as wide as its caption: a short question under a long caption shows it
// whole, not cut by the window manager. (The box lays itself out again whenever
// its text, icon or buttons change: this comes last.)
void fitCaption(QMessageBox& box)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth(&box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// A box no taller than the screen: a text longer than the screen holds (the account
// before a copy over a large logbook) scrolls inside it, between its title and its
// buttons, which stay in sight.
class ScreenBox : public QMessageBox {
public:
    explicit ScreenBox(QWidget* caller) : QMessageBox(caller), caller_(caller) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);   // sized to its whole text
        const QSize room = roomInside(caller_);
        auto* grid = qobject_cast<QGridLayout*>(layout());
        label_ = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (height() <= room.height() || !grid || !label_ || label_->parentWidget() != this)
            return;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(label_), &row, &column, &rows, &columns);
        grid->removeWidget(label_);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("scrolledText"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setWidget(label_);
        grid->addWidget(scroll, row, column, rows, columns);
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        fitted_ = QSize(qMin(width() + bar, room.width()), room.height());
        keepFitted();
    }

    // The box sizes itself again to its text as events reach it (its font or style
    // changed, a text set): a box that scrolls keeps the size that fits the screen.
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (fitted_.isValid() && (size() != fitted_ || !label_->wordWrap()))
            keepFitted();
        return handled;
    }

private:
    void keepFitted()
    {
        label_->setWordWrap(true);
        setFixedSize(fitted_);
        layout()->activate();
    }

    QPointer<QWidget> caller_;
    QLabel* label_ = nullptr;
    QSize fitted_;
};

} // namespace

QString boxText(const QString& messageText)
{
    QStringList lines = messageText.split(QLatin1Char('|'));
    for (QString& line : lines) {
        if (!QDir::isAbsolutePath(line) || line.contains(QLatin1Char('\n')))
            continue;
        // no break after a separator (a word joiner follows it) nor at a blank
        line.replace(QLatin1Char('/'), QStringLiteral("/\u2060"));
        line.replace(QLatin1Char('\\'), QStringLiteral("\\\u2060"));
        line.replace(QLatin1Char(' '), QChar(0x00A0));
    }
    return lines.join(QLatin1Char('\n'));
}

sys::Answer MessageBoxPort::show(const sys::Message& message)
{
    QWidget* caller = callingWindow();
    ScreenBox box(caller);
    // Qt centres a box over the caller's frame; over the caller itself once it is up
    // and laid out (a window of the frame may stand anywhere in it).
    QTimer::singleShot(0, &box, [&box, caller = QPointer<QWidget>(caller)] { centreOver(&box, caller); });
    box.setText(boxText(message.text));
    box.setWindowTitle(message.caption);
    box.setWindowModality(Qt::ApplicationModal);
    switch (message.icon) {
    case sys::Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case sys::Icon::Information: box.setIcon(QMessageBox::Information); break;
    case sys::Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case sys::Icon::Warning: box.setIcon(QMessageBox::Critical); break;
    case sys::Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (message.buttons == sys::Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(message.defaultsToNo ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        fitCaption(box);
        return box.exec() == QMessageBox::Yes ? sys::Answer::Yes : sys::Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    fitCaption(box);
    box.exec();
    return sys::Answer::Ok;
}

void titleBoxesByTheirWindow()
{
    sys::setCaptionSource(&titleOfWindowInFront);
}

} // namespace ui
