#pragma once

#include "gps_load.h"

#include <functional>
#include <memory>

class QWidget;

namespace ui {
class ProgressWindow;
}

// The one window through which every GPS file is imported: it shows the file named
// by GLO:ASCI2, takes its layout (separated or fixed fields, their orders, starts
// and lengths, the coordinate format) into one half of the settings record, shows
// the fields of a sample line as they read, and loads the chosen range of lines in
// one transaction under a progress window that can cancel it.
namespace places {

// What one import's window is made of.
struct GpsImport {
    QString procedure;           // the procedure the window belongs to
    QString title;
    QString fileCaption;         // above the file's name
    QString viewerCaption;       // the first column of the file's lines
    const gps::Half* half = nullptr;
    QList<gps::CoordinateFormat> formats;
    // The load step, for the coordinate format chosen.
    std::function<std::unique_ptr<gps::Load>(const gps::CoordinateFormat& format)> makeLoad;
};

// Runs the import window modally over the file named by GLO:ASCI2. GLOBALRESPONSE
// is 1 when a load was kept (the end message shown, the window closed), 2 when the
// window was closed without one. A file that cannot be read opens no window.
void runGpsImport(const GpsImport& import);

// The file dialog of the windows that name a GPS file (or a map file beside it):
// every file, from the folder of the name given, else from "bitacora/". Empty when
// cancelled: the caller keeps the name it had.
QString chooseGpsFile(const QString& current, QWidget* parent);

// Called with the progress window every time a load looks at its events: the
// tests press "Cancelar" through it.
void setGpsLoadHook(std::function<void(ui::ProgressWindow&)> hook);

} // namespace places
