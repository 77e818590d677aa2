// The characteristics and the notes of the place in the LUGARES buffer, each in a
// small window of its own titled with the place's name. They read and write
// nothing: the places window hands them the highlighted place.
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"
#include "voyages/keln3.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class PlaceTextWindow : public ui::Window {
public:
    PlaceTextWindow(const QString& procedure, const QString& prompt, const db::Memo& text) : Window(procedure)
    {
        setWindowTitle(LUG::NOMBRE.get());
        // These two come back where the user left them.
        keepPositionIn(&KELN3::frame().ini());
        setEnterMovesFocus(true);
        auto* label = new QLabel(prompt, this);
        auto* shown = new QPlainTextEdit(text.get(), this);
        shown->setReadOnly(true);
        shown->setTabChangesFocus(true);
        label->setBuddy(shown);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setAutoDefault(false);
        connect(ok, &QPushButton::clicked, this, [this] { finish(sys::RequestCompleted); });
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(ok);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(shown, 1);
        layout->addLayout(buttons);
        resize(420, 300);
    }
};

} // namespace

void VerObsLugar() { ui::run<PlaceTextWindow>(QStringLiteral("VerObsLugar"), QStringLiteral("Observaciones"), LUG::OBSERVACIONES); }
void VerCaracLugar()
{
    ui::run<PlaceTextWindow>(QStringLiteral("VerCaracLugar"), QStringLiteral("Características relevadas"),
                             LUG::CARACTERISTICAS);
}

KELN_PROCEDURE(VerObsLugar)
KELN_PROCEDURE(VerCaracLugar)
