// "Importar rutas desde el GPS": the GPS route file a stored route is filled from,
// the last one loaded unless the user names another, before the import window
// takes its layout and loads it.
#include "places/gps_import_window.h"
#include "places/gps_text.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/chosen_path.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Writes nothing itself: the import window writes the waypoints and the layout.
class GpsRouteFileWindow : public ui::FormWindow {
public:
    GpsRouteFileWindow() : FormWindow(QStringLiteral("VentanaRutasdelGPS"), CABDERROTEROS)
    {
        setWindowTitle(QStringLiteral("Importar rutas desde el GPS"));
        addNote(QStringLiteral("Derrotero:"), [] { return CDT::DESCRISINTETICA.get(); });
        tick_ = static_cast<QCheckBox*>(
            addCheck(otherFile_, QStringLiteral("Tomar derrota desde este archivo de interface del gps"),
                     QStringLiteral("X"))
                .widget());
        file_ = &addEntry(GLO::ASCI2, QStringLiteral("Archivo:"), QStringLiteral("@s255"));
        file_->widget()->setMinimumWidth(ui::dialogUnitsX(220, this));
        QPushButton* browse = ellipsisButton(QStringLiteral("Elegir el archivo de interface del GPS"));
        browse->setObjectName(QStringLiteral("gpsFileButton"));
        addBeside(browse);
        connect(browse, &QPushButton::clicked, this, [this] { chooseFile(); });
        // the name and its button show only while the box is ticked (it opens unticked)
        const auto show = [this, browse](bool on) {
            file_->setVisible(on);
            browse->setVisible(on);
        };
        connect(tick_, &QCheckBox::toggled, this, show);
        show(false);
    }

protected:
    bool handledWithoutWindow() override
    {
        // the last route file loaded is offered; no settings record is added here
        places::gps::readSettings();
        GLO::ASCI2 = IWP::RUNOMARC.get().trimmed();
        return FormWindow::handledWithoutWindow();
    }

    bool validateForm() override
    {
        const QString refusal = places::gps::fileRefusal(GLO::ASCI2.get());
        if (refusal.isEmpty())
            return true;
        sys::notify(refusal);
        tick_->setChecked(true);   // the name the user must put right, in sight
        file_->widget()->setFocus();
        return false;
    }

    bool write() override
    {
        ui::callProcedure(QStringLiteral("VentanaIntFaseGPSRutas"));
        return true;
    }

private:
    void chooseFile()
    {
        file_->store();
        const QString chosen = places::chooseGpsFile(GLO::ASCI2.get(), this);
        if (chosen.isEmpty() || !ui::takeChosenPath(GLO::ASCI2, chosen))
            return;   // a cancelled dialog, or a name longer than the field, keeps the name
        file_->load();
    }

    db::String otherFile_{1};   // LOC:BITACORA
    QCheckBox* tick_ = nullptr;
    ui::FieldControl* file_ = nullptr;
};

} // namespace

// The route to fill is the one in the CABDERROTEROS buffer.
void VentanaRutasdelGPS()
{
    GLOBALREQUEST = 0;   // no request: the result is the waypoints written
    ui::run<GpsRouteFileWindow>();
}

KELN_PROCEDURE(VentanaRutasdelGPS)
