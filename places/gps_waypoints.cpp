// "Importar waypoints": the file is chosen, then shown and loaded in the import
// window with the waypoint half of the settings.
#include "gps_waypoints.h"

#include "gps_import_window.h"
#include "gps_text.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/collation.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/ui/chosen_path.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace places {
namespace {

// The place an earlier load made of this waypoint: among those of its GPS name
// (letter case ignored, as the key compares), the one with its position text.
bool findEarlierPlace(const QString& name, const QString& position, db::VersionRead& found)
{
    db::FileManager& places = Access::LUGARES;
    LUG::ITFGPSNOM = name;
    if (places.TryFetch(LUG::PORCODITFGPS, found) != sys::Benign)
        return false;   // a waypoint never loaded: the common case, one read
    if (LUG::ITFGPSPOS.get() == position)
        return true;
    LUG::ITFGPSNOM = name;
    places.SetKeyFrom(LUG::PORCODITFGPS);
    while (places.TryNext(found) == sys::Benign && db::compareText(LUG::ITFGPSNOM.get(), name) == 0)
        if (LUG::ITFGPSPOS.get() == position)
            return true;
    return false;
}

class WaypointLoad final : public gps::Load {
public:
    explicit WaypointLoad(const gps::CoordinateFormat& format) : format_(format) {}
    db::Table& table() const override { return LUGARES; }
    gps::LineResult line(const QStringList& texts, qint64, gps::LineNotes* notes) override
    {
        return ProcesarLineaWaypoint(texts, format_, notes);
    }

private:
    const gps::CoordinateFormat& format_;
    db::KeptFile places_{Access::LUGARES};   // the list's place stays in the buffer
};

const GpsImport& waypointImport()
{
    static const GpsImport import{
        QStringLiteral("VentanaIntFaseGPSWaypoints"),
        QStringLiteral("Lista de derroteros cargados"),
        QStringLiteral("Archivo de interface del GPS con los waypoints:"),
        QStringLiteral("Registro de datos del archivo de interface"),
        &gps::waypointHalf(),
        gps::standardFormats(),
        [](const gps::CoordinateFormat& format) { return waypointLoad(format); },
    };
    return import;
}

// "Importar waypoints": the file to import, offered as the last one loaded.
class WaypointFileWindow : public ui::FormWindow {
public:
    WaypointFileWindow() : FormWindow(QStringLiteral("VentanaDatosWpyGPS"), GPSWPOIN)
    {
        setWindowTitle(QStringLiteral("Importar waypoints"));
        ui::FieldControl& fromFile =
            addCheck(fromFile_, QStringLiteral("Tomar datos de waypoints desde archivo de interface del gps"),
                     QStringLiteral("X"));
        file_ = &addEntry(GLO::ASCI2, QStringLiteral("Archivo:"), QStringLiteral("@s255"));
        file_->widget()->setMinimumWidth(ui::dialogUnitsX(200, this));
        browse_ = ellipsisButton(QStringLiteral("Elegir el archivo de interface del GPS"));
        addBeside(browse_);
        connect(browse_, &QPushButton::clicked, this, [this] { chooseFile(); });
        // The box only shows or hides the file: OK takes the name either way.
        connect(static_cast<QCheckBox*>(fromFile.widget()), &QCheckBox::toggled, this, [this](bool on) {
            file_->setVisible(on);
            browse_->setVisible(on);
        });
    }

protected:
    bool handledWithoutWindow() override
    {
        gps::readSettings();
        GLO::ASCI2 = IWP::WPNOMARC.get();
        return FormWindow::handledWithoutWindow();
    }

    bool validateForm() override
    {
        if (const QString refusal = gps::fileRefusal(GLO::ASCI2.get()); !refusal.isEmpty())
            return refuse(refusal);
        ui::callProcedure(QStringLiteral("VentanaIntFaseGPSWaypoints"));
        return true;
    }

private:
    bool refuse(const QString& message)
    {
        sys::notify(message);
        focusControl(*file_);
        return false;
    }

    void chooseFile()
    {
        file_->store();
        const QString chosen = chooseGpsFile(GLO::ASCI2.get(), this);
        if (chosen.isEmpty() || !ui::takeChosenPath(GLO::ASCI2, chosen))
            return;   // a cancelled dialog, or a name longer than the field, keeps the name
        file_->load();
    }

    db::String fromFile_{1, QStringLiteral("X")};
    ui::FieldControl* file_ = nullptr;
    QPushButton* browse_ = nullptr;
};

} // namespace

gps::LineResult ProcesarLineaWaypoint(const QStringList& texts, const gps::CoordinateFormat& format,
                                      gps::LineNotes* notes)
{
    const QString name = db::clipped(texts[gps::WpName]);
    if (db::foldedName(name).isEmpty())   // a place is never nameless: the line is told apart
        return gps::LineResult::Unnamed;
    const QString position = db::clipped(texts[gps::WpPosition]);
    const QString characteristics = db::clipped(texts[gps::WpComment]) + QStringLiteral(" Profundidad: ")
        + db::clipped(texts[gps::WpDepth]);
    db::FileManager& places = Access::LUGARES;
    db::VersionRead earlier;
    if (findEarlierPlace(name, position, earlier)) {
        // the place the line names, read again in the load's transaction
        const sys::Level written = places.RereadAndWrite(earlier, [&] {
            LUG::CODIGOGPS = gps::gpsCodeOf(name, LUG::CODIGOGPS, notes);
            LUG::CARACTERISTICAS = characteristics;
            notes->doubtful = gps::ConvertirCoordenadasWaypoint(position, format);
        });
        return written == sys::Benign ? gps::LineResult::Updated : gps::LineResult::Failed;
    }
    LUGARES.clear();
    LUG::TIPOLUGAR = "R";
    LUG::NOMBRE = name;
    LUG::CODIGOGPS = gps::gpsCodeOf(name, LUG::CODIGOGPS, notes);
    LUG::ITFGPSNOM = name;
    LUG::ITFGPSPOS = position;
    LUG::CARACTERISTICAS = characteristics;
    notes->doubtful = gps::ConvertirCoordenadasWaypoint(position, format);
    return places.Insert() == sys::Benign ? gps::LineResult::Added : gps::LineResult::Failed;
}

std::unique_ptr<gps::Load> waypointLoad(const gps::CoordinateFormat& format)
{
    return std::make_unique<WaypointLoad>(format);
}

// The settings the import writes (gps_text.h).
[[maybe_unused]] const bool waypointImportMarks =
    db::derivesIn({"VentanaIntFaseGPSWaypoints"}, gps::fixedPositionMarks());
} // namespace places

void VentanaDatosWpyGPS()
{
    GLOBALREQUEST = 0;   // nothing is asked of it; its result is the places written
    ui::run<places::WaypointFileWindow>();
}

void VentanaIntFaseGPSWaypoints()
{
    places::runGpsImport(places::waypointImport());
}

KELN_PROCEDURE(VentanaDatosWpyGPS)
KELN_PROCEDURE(VentanaIntFaseGPSWaypoints)
