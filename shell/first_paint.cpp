#include "first_paint.h"

#include "platform/ui/own_records.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace shell {
namespace {

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* window) : QObject(window), window_(window) { setObjectName(kName); }

    static inline const QString kName = QStringLiteral("first paint watch");

    void add(std::function<void()> work) { works_.push_back(std::move(work)); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !works_.empty() && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == window_) {
            // After the paint has reached the screen, not inside it; in the order asked.
            for (std::function<void()>& work : std::exchange(works_, {}))
                QTimer::singleShot(0, window_, [window = window_, work = std::move(work)] {
                    // a window's own work with its records, the frame's with the
                    // program's own
                    const ui::Window* w = ui::windowOf(window);
                    const ui::InRecordsOf records(w ? w->recordContext() : ui::RecordContext(0));
                    work();
                });
            setObjectName(QString());   // work asked from now on waits for the next paint
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    std::vector<std::function<void()>> works_;
};

} // namespace

void afterFirstPaint(QWidget* window, std::function<void()> work)
{
    auto* watch = static_cast<FirstPaintWatch*>(window->findChild<QObject*>(FirstPaintWatch::kName, Qt::FindDirectChildrenOnly));
    if (!watch) {
        watch = new FirstPaintWatch(window);
        qApp->installEventFilter(watch);
    }
    watch->add(std::move(work));
}

} // namespace shell
