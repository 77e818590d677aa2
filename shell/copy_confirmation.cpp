// The windows of the main programs that hand the data folder to a utility: restore
// the last backup, or bring another PC's. The main program starts the utility and
// ends; the utility copies once the data folder is free.
#include "copy_window.h"
#include "program_control.h"

#include "data/keln1.h"

#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

namespace shell {
namespace {

const QString attention = QStringLiteral("ATENCION !!!");
const QString willClose =
    QStringLiteral("El programa se cerrará para realizar la copia, luego de finalizada, se ejecutará nuevamente");

// What both confirmations share: where the window keeps its position, and the handover to a
// utility. The derived classes supply the texts, the question and the utility's name.
class ConfirmationWindow : public CopyWindow {
public:
    ConfirmationWindow(const QString& procedure, const QString& title) : CopyWindow(procedure, title)
    {
        // The position is kept in the main frame's settings only outside the panel edition.
        if (!panelEdition())
            keepPositionIn(&KELN1::frame().ini());
    }

protected:
    // Starts the utility and closes the main program; a utility that cannot be
    // started leaves the program as it is.
    void handOver(const QString& utility)
    {
        // The start is tried before anything is closed, because once the program has gone nobody
        // could tell the user that the utility did not start. On failure the early return leaves
        // both this window and the program open.
        if (!startSibling(utility)) {
            sys::notify(QStringLiteral("No se pudo iniciar el programa %1|Los datos no se han modificado")
                            .arg(siblingProgram(utility)),
                        windowTitle());
            return;
        }
        // The window ends with its result first, and the program closes after it. The closing is
        // needed for the copy to go ahead, as the utility waits for the data folder to be free.
        finish(sys::RequestCompleted);
        closeProgram();
    }
};

// Asks first and gives the notice about the drive only after a yes. Answering no returns to the
// window with nothing started or closed.
class RestoreConfirmation : public ConfirmationWindow {
public:
    RestoreConfirmation()
        : ConfirmationWindow(QStringLiteral("RestaurarBases"), QStringLiteral("Restarurar bases del último resguardo"))
    {
        addText(QStringLiteral("Este proceso cerrará el programa y reemplazará la base de datos existente !!"), true);
        addButtons(QStringLiteral("Recuperar bases"), [this] {
            if (!sys::ask(QStringLiteral("Confirma realizar el proceso de restauración de datos ?"), attention,
                          sys::Icon::Exclamation))
                return;
            sys::notify(QStringLiteral("Tenga lista la unidad donde se realizó el último resguardo|") + willClose,
                        windowTitle());
            handOver(QStringLiteral("kelnrest"));
        });
    }
};

// Works the other way round from the restore: the notice about the drive comes first and the
// question last, so the user can still decline after reading that the program will close. Until
// handOver runs, nothing has changed.
class ReplicationConfirmation : public ConfirmationWindow {
public:
    ReplicationConfirmation()
        : ConfirmationWindow(QStringLiteral("TraerBaseDeOtraPC"), panelEdition()
                                                                      ? QStringLiteral("Replicar mi DALMORA desde otra PC")
                                                                      : QStringLiteral("Replicar mis datos desde otra PC "))
    {
        addText(QStringLiteral("Este proceso copiará los datos desde otra PC."));
        addText(QStringLiteral("Tenga a mano el resguardo de la otra PC en una unidad extraíble (pendrive)."));
        addButtons(QStringLiteral("Replicar bases"), [this] {
            sys::notify(QStringLiteral("Tenga lista la unidad donde se realizó el último resguardo de los datos a replicar!|")
                            + willClose,
                        windowTitle());
            if (!sys::ask(QStringLiteral("Confirma realizar el copiado de los datos desde otra PC ?"), attention,
                          sys::Icon::Exclamation))
                return;
            handOver(QStringLiteral("kelncopy"));
        });
    }
};

} // namespace
} // namespace shell

// The window classes live in an unnamed namespace, so other files can open them only through these
// two functions. They stand outside shell, and their names are the same as the procedure names the
// constructors pass to CopyWindow.
void RestaurarBases() { ui::run<shell::RestoreConfirmation>(); }
void TraerBaseDeOtraPC() { ui::run<shell::ReplicationConfirmation>(); }

KELN_PROCEDURE(RestaurarBases)
KELN_PROCEDURE(TraerBaseDeOtraPC)
