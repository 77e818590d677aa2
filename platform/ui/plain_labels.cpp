#include "plain_labels.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace ui {
namespace {

// Every widget is polished before it is first laid out or painted, Qt's own
// labels too: that is the one place all labels pass before a text of theirs
// could be read as markup.
class PlainLabels : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto* label = qobject_cast<QLabel*>(watched))
                label->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

void showLabelsAsWritten()
{
    static QPointer<QCoreApplication> installedOn;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installedOn == app)
        return;
    installedOn = app;
    app->installEventFilter(new PlainLabels(app));
}

} // namespace ui
