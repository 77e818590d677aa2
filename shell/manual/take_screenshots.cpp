// Takes the pictures of the manual (and of the README) from the real windows: a
// throwaway data folder gets one boat with a voyage of two legs, a few plan tasks
// and a few expenses, both editions' frames open on it, each window is started by
// its procedure's name as the menus start it, and is grabbed into a PNG.
//   take_screenshots DATA_FOLDER IMAGE_FOLDER
// Run by scripts/screenshots; not part of the programs or the tests.
#include "shell/menu_kelni.h"
#include "shell/menu_paneles.h"
#include "shell/program.h"

#include "data/dictionary.h"
#include "places/gps_text.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/ini_manager.h"
#include "platform/ui/procedures.h"
#include "platform/ui/translations.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

QString imageFolder;
int failures = 0;

// Lets the windows open, read their first rows and paint.
void settle()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void click(QWidget& window, const char* caption)
{
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(caption)) {
            b->click();
            settle();
            return;
        }
    std::fprintf(stderr, "take_screenshots: no button %s\n", caption);
    ++failures;
}

// A sample row the database refused would leave a picture showing less than the
// manual says: it is told, and the script fails at its end.
void written(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "take_screenshots: %s was refused\n", what);
    ++failures;
}

void written(sys::Level level, const char* what)
{
    written(level == sys::Benign, what);
}

// A palette of 256 colours keeps the pictures small and the texts sharp.
void save(QWidget& widget, const char* name)
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const QString path = QDir(imageFolder).filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG", 9)) {
        std::fprintf(stderr, "take_screenshots: could not write %s\n", qPrintable(path));
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

qint32 insertOrZero(db::FileManager& access, const db::Long& id)
{
    return access.Insert() == sys::Benign ? qint32(id.get()) : 0;
}

qint32 addPlace(const char* name, int latMinutes, int longMinutes)
{
    LUGARES.clear();
    LUG::NOMBRE = QString::fromUtf8(name);
    LUG::TIPOLUGAR = "P";
    LUG::LATGR = 34;
    LUG::LATMIN = latMinutes;
    LUG::LATLETRA = "S";
    LUG::LONGGR = 58;
    LUG::LONGMIN = longMinutes;
    LUG::LONGLETRA = "O";
    return insertOrZero(Access::LUGARES, LUG::CODINTLUG);
}

void addEntry(qint32 voyage, qint32 boat, qint32 date, qint32 time, qint32 place, const char* note)
{
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::CODIDENT = boat;
    VDT::FECHA = date;
    VDT::HORA = time;
    VDT::CODLUGAR = place;
    VDT::CUADVTO = "S";
    VDT::CONDTIEMPO = "Bueno";
    VDT::NOTAS = QString::fromUtf8(note);
    written(Access::VIAJESDET.Insert(), "a row of VIAJESDET");
}

// One boat, current and default, with what the pictures show.
void addSampleData()
{
    const qint32 today = db::today();
    const qint32 hour = db::kHundredthsPerHour;
    BARCOS.access().Open();   // the database open, so that one transaction holds every row
    db::Transaction t;
    BARCOS.clear();
    BAR::NOMBRE = "Albatros";
    BAR::MARCA = "Beneteau";
    BAR::MODELO = "Oceanis 40";
    BAR::REGISTRO = "REY";
    BAR::NROREGISTRO = "0123";
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    BAR::HSACTUAL = db::Dec(412);
    BAR::KMACTUALES = db::Dec(2310);
    BAR::FECCOMPRA = today - 900;
    BAR::PRECIOCPRA = db::Dec(95000);
    const qint32 boat = insertOrZero(Access::BARCOS, BAR::CODIDENT);

    INICIAL.clear();
    INI::NROINTERNO = boat;
    INI::NOMBRE = "Albatros";
    INI::VERTARPRG = "S";
    written(Access::INICIAL.Insert(), "a row of INICIAL");

    const qint32 port = addPlace("Puerto de Olivos", 30, 29);
    const qint32 island = addPlace("Isla Martín García", 10, 17);
    const qint32 colonia = addPlace("Colonia del Sacramento", 28, 51);

    // a weekend recorded after it: out to the island, then across to Colonia
    const qint32 date = today - 20;
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = date;
    VCB::HORA = 8 * hour + 1;
    VCB::DESCRIPCION = "Fin de semana en Martín García";
    const qint32 voyage = insertOrZero(Access::VIAJESCAB, VCB::CODIDENTVIAJE);
    const struct {
        qint32 from, to, day, departure, arrival;
        int startKm, endKm;
    } legs[] = {{port, island, date, 8 * hour + 1, 14 * hour + 31, 2210, 2262},
                {island, colonia, date + 1, 10 * hour + 1, 13 * hour + 1, 2262, 2310}};
    for (const auto& l : legs) {
        VIAJESTRA.clear();
        VIA::CODIDENTVIAJE = voyage;
        VIA::CODLUGPARTIDA = l.from;
        VIA::FECHAPARTIDA = l.day;
        VIA::HORAPARTIDA = l.departure;
        VIA::CODLUGDESTINO = l.to;
        VIA::FECHALLEGADA = l.day;
        VIA::HORALLEGADA = l.arrival;
        VIA::KMINICIAL = l.startKm;
        VIA::KMSUSO = l.endKm;
        VIA::LTSCOMBINI = 300;
        VIA::LTSCOMBFIN = 280;
        VIA::COMBCONSUMO = 20;
        written(Access::VIAJESTRA.Insert(), "a row of VIAJESTRA");
        VIAJESROL.clear();
        VIR::CODIDENTVIAJE = voyage;
        VIR::CODLUGPARTIDA = l.from;
        VIR::FECHAPARTIDA = l.day;
        VIR::HORAPARTIDA = l.departure;
        VIR::CODIDENT = boat;
        written(Access::VIAJESROL.Insert(), "a row of VIAJESROL");
        addEntry(voyage, boat, l.day, l.departure, l.from, "Zarpamos con viento del este");
        addEntry(voyage, boat, l.day, l.arrival, l.to, "Amarrados");
    }

    // the plan: one task overdue, two to come
    const struct {
        const char* task;
        qint32 next;
    } tasks[] = {{"Cambio de aceite del motor", today - 10},
                 {"Revisión de la jarcia", today + 45},
                 {"Pintura del casco (antifouling)", today + 160}};
    for (const auto& k : tasks) {
        TAREMANT.clear();
        TAR::DESCRIPCION = QString::fromUtf8(k.task);
        const qint32 task = insertOrZero(Access::TAREMANT, TAR::CODIDENTTAM);
        PROGMANT.clear();
        PRO::CODIDENT = boat;
        PRO::CODIDENTTAM = task;
        PRO::ULTFECHA = k.next - 365;
        PRO::PROXFECHA = k.next;
        PRO::ANUAL = "X";
        written(Access::PROGMANT.Insert(), "a row of PROGMANT");
    }

    const char* const concepts[] = {"Amarra", "Combustible", "Seguro"};
    QList<qint32> conceptIds;
    for (const char* c : concepts) {
        CENTINFO.clear();
        CEN::DESCRIPCION = QString::fromUtf8(c);
        CEN::ABREVIATURA = QString::fromUtf8(c).left(10).toUpper();
        conceptIds << (Access::CENTINFO.Insert() == sys::Benign ? qint32(CEN::TIPO.get()) : 0);
    }
    const struct {
        const char* what;
        int conceptNumber;
        int pesos;
        qint32 day;
    } expenses[] = {{"Amarra del mes", 1, 120000, today - 40},
                    {"Gasoil para el fin de semana", 2, 45000, today - 21},
                    {"Póliza anual", 3, 310000, today - 60},
                    {"Amarra del mes", 1, 120000, today - 10}};
    for (const auto& e : expenses) {
        GASTOS.clear();
        GSA::CODIDENT = boat;
        GSA::FECHA = e.day;
        GSA::DESCRIPCION = QString::fromUtf8(e.what);
        GSA::PRECIO = db::Dec(e.pesos);
        GSA::TIPOGASTO = conceptIds.value(e.conceptNumber - 1);
        written(Access::GASTOS.Insert(), "a row of GASTOS");
    }
    written(t.commit(), "the sample data");
}

// A small file as a GPS program exports it, and the import settings that read it.
void addGpsFile()
{
    QDir(sys::dataFolder()).mkpath(QStringLiteral("bitacora"));
    const QString path = QStringLiteral("bitacora/waypoints.txt");   // in the data folder
    QFile file(sys::dataPath(path));
    if (file.open(QIODevice::WriteOnly))
        file.write("Nombre;Posición;Comentario;Profundidad\n"
                   "Boya 12;S34 35.500 W058 22.456;Boya roja;5.2\n"
                   "Faro Punta Indio;S35 16.200 W057 14.050;Faro;\n"
                   "Canal Costanero;S34 32.875 W058 25.300;;12\n");
    file.close();
    using namespace places::gps;
    const Half& half = waypointHalf();
    Mode mode = Mode::Separated;
    written(openSettings(half, &mode), "the GPS import settings record");
    *half.separator = ";";
    for (int i = 0; i < half.fields.size(); ++i)
        *half.fields[i].start = i + 1;
    written(writeSettings(half, Mode::Separated, path), "the GPS import settings");
    GLO::ASCI2 = path;
}

QMdiSubWindow* lastSubWindow(const shell::Frame& frame)
{
    const QList<QMdiSubWindow*> windows = frame.area()->subWindowList(QMdiArea::CreationOrder);
    return windows.isEmpty() ? nullptr : windows.last();
}

// Starts a procedure as the menu does and grabs its window, frame and title included,
// after pressing the button given, if any.
void grabStarted(shell::Frame& frame, const char* procedure, const char* name, const char* button = nullptr,
                 const char* tab = nullptr)
{
    ui::startProcedure(QString::fromLatin1(procedure), frame.area());
    settle();
    QMdiSubWindow* window = lastSubWindow(frame);
    if (!window || window->widget()->objectName() != QLatin1String(procedure)) {
        std::fprintf(stderr, "take_screenshots: %s opened no window\n", procedure);
        ++failures;
        return;
    }
    window->move(0, 0);
    settle();
    if (button)
        click(*window->widget(), button);
    if (tab)
        for (QTabBar* bar : window->widget()->findChildren<QTabBar*>())
            for (int i = 0; i < bar->count(); ++i)
                if (bar->tabText(i) == QString::fromUtf8(tab)) {
                    bar->setCurrentIndex(i);
                    settle();
                }
    save(*window, name);
    window->widget()->close();
    settle();
}

// Calls a procedure modally, as another window does, and grabs its window once shown.
void grabCalled(const char* procedure, const char* name)
{
    bool grabbed = false;
    QTimer::singleShot(500, qApp, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String(procedure)) {
                save(*w, name);
                grabbed = true;
                w->close();
                return;
            }
    });
    ui::callProcedure(QString::fromLatin1(procedure));
    settle();
    if (!grabbed) {
        std::fprintf(stderr, "take_screenshots: %s showed no window\n", procedure);
        ++failures;
    }
}

void closeAll(shell::Frame& frame)
{
    for (QMdiSubWindow* w : frame.area()->subWindowList())
        w->widget()->close();
    settle();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: take_screenshots DATA_FOLDER IMAGE_FOLDER\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Dalmora"));
    ui::installSpanishTexts();
    imageFolder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(imageFolder);
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    sys::ErrorManager errors;
    sys::IniManager ini(QStringLiteral("kelnmain.INI"));
    shell::startLibraries(&errors, &ini);
    shell::program() = shell::Program{&ini, false};
    addSampleData();
    {
        shell::MenuKelni frame;
        if (!frame.startUp())
            return 1;
        frame.resize(1024, 720);
        frame.show();
        settle();
        // the overdue task opens the start-up alert
        if (QMdiSubWindow* alert = lastSubWindow(frame)) {
            alert->move(0, 0);
            settle();
            save(*alert, "alert.png");
            click(*alert->widget(), "Continuar");
        }
        closeAll(frame);
        save(frame, "frame.png");
        grabStarted(frame, "BrowseViajesCab", "voyage.png", "Todas");
        grabStarted(frame, "MiBarco", "boat.png");
        grabStarted(frame, "BrowseTareaMante", "plan.png");
        grabStarted(frame, "VerGastos", "costs.png", "En el último año", "Todos");
        grabStarted(frame, "resguardo", "backup.png");
        addGpsFile();
        grabCalled("VentanaIntFaseGPSWaypoints", "gps.png");
        closeAll(frame);
    }
    {
        shell::MenuPaneles frame;
        if (!frame.startUp())
            return 1;
        frame.resize(1024, 720);
        frame.show();
        settle();
        for (QMdiSubWindow* w : frame.area()->subWindowList())
            if (w->widget()->objectName() == QLatin1String("WindowTareaProgAtra"))
                click(*w->widget(), "Continuar");
        save(frame, "panel.png");
        closeAll(frame);
    }
    shell::endLibraries();
    db::Store::instance().close();
    return failures == 0 ? 0 : 1;
}
