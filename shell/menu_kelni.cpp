#include "menu_kelni.h"

#include "program.h"

#include "platform/ui/procedures.h"

#include <QMenu>
#include <QMenuBar>

namespace shell {

const QList<MenuEntry>& menuEntries()
{
    static const QList<MenuEntry> entries{
        {"Parámetros del sistema", "Definir valores de configuración", "UpdateValDefecto"},
        {"Parámetros del sistema", "Definir tipos de embarcaciones", "BrowseTipBarco"},
        {"Parámetros del sistema", "Definir embarcaciones", "BrowseBarcos"},
        {"Parámetros del sistema", "Definir puestos y funciones", "BrowseCargosDefinidos"},
        {"Parámetros del sistema", "Definir Tipos de Accesorios y Piezas", "BrowseTiposAcc"},
        {"Parámetros del sistema", "Definir clases de tareas de mantenimiento", "BrowseTiposMante"},
        {"Parámetros del sistema", "Definir conceptos de gastos", "BrowseCenInfo"},
        {"Parámetros del sistema", "-", nullptr},
        {"Parámetros del sistema", "Traer la base de datos de otra PC", "TraerBaseDeOtraPC"},
        {"Parámetros del sistema", "-", nullptr},
        {"Parámetros del sistema", "Realizar resguardo de datos", "resguardo"},
        {"Parámetros del sistema", "-", nullptr},
        {"Parámetros del sistema", "Recuperar datos del último resguardo", "RestaurarBases"},
        {"Parámetros del sistema", "-", nullptr},
        {"Parámetros del sistema", "Definir impresora...", nullptr},
        {"Parámetros del sistema", "-", nullptr},
        {"Parámetros del sistema", "Acerca de ...", "Acercade"},
        {"Parámetros del sistema", "-", nullptr},
        {"Parámetros del sistema", "Ver manual del usuario", "VerManualUsuario"},
        {"Parámetros del sistema", "-", nullptr},
        {"Parámetros del sistema", "Salir   ", nullptr},
        {"Mi embarcación", "Características", "MiBarco"},
        {"Mi embarcación", "Imprimir ficha", "ListadodelBarco"},
        {"Mi embarcación", "Generadores y equipos secundarios", "BrowseMotoresSec"},
        {"Mi embarcación", "Sectores", "BrowseSectores"},
        {"Mi embarcación", "Accesorios Electrónicos", "BrowseAccesorios"},
        {"Mi embarcación", "Elementos del Armamento", "BrowseEquipamientos"},
        {"Mi embarcación", "Elementos de Inventario", "BrowseInventario"},
        {"Mi embarcación/Motores y patas desinstaladas", "Motores desinstalados", "BrowseMotoresDesinstalados"},
        {"Mi embarcación/Motores y patas desinstaladas", "Patas desinstaladas", "BrowsePatasDesinstaladas"},
        {"Mi embarcación", "Definir navegantes habituales", "BrowseTripuxDef"},
        {"Mantenimiento", "Definir tareas de mantenimiento", "BrowseTareaMant"},
        {"Mantenimiento", "Ver plan de tareas programadas", "BrowseTareaMante"},
        {"Mantenimiento", "Ver tareas programadas por realizar", "BrowseTareaMantePorHacer"},
        {"Mantenimiento", "Ver tareas programadas atrasadas", "BrowseTareaManteAtrasadas"},
        {"Mantenimiento/Trabajos de mantenimiento realizados", "Ingresar trabajo de mantenimiento realizado",
         "NuevoTrabajoWindow"},
        {"Mantenimiento/Trabajos de mantenimiento realizados", "Ver todos los trabajos de mantenimiento realizados",
         "BrowseTrabajosRealizados"},
        {"Mantenimiento/Trabajos de mantenimiento realizados", "Ver trabajos de mantenimiento realizados (por tarea)",
         "BrowseTrabajosxTarea"},
        {"Mantenimiento/Trabajos de mantenimiento realizados", "Ver trabajos de mantenimiento realizados (por sector)",
         "BrowseTrabajosxFecha"},
        {"Mantenimiento/Trabajos de mantenimiento realizados",
         "Ver trabajos de mantenimiento realizados por un contratista", "BrowseTrabajosxProveedor"},
        {"Mantenimiento/Incidentes y problemas", "Trabajar con incidentes o problemas ocurridos",
         "BrowseProblemasxDescri"},
        {"Mantenimiento", "Trabajar con repuestos", "BrowsePartes"},
        {"Mantenimiento", "Lista de proveedores y contratistas", "BrowseProveedores"},
        {"Mantenimiento/Gastos Varios", "Ver gastos realizados", "VerGastos"},
        {"Mantenimiento/Gastos Varios", "Carga de gastos", "NuevoGastoWindow"},
        {"Mantenimiento/Gastos Varios/Listados de Gastos", "Gastos del período x fecha", "DatosGastosCompleto"},
        {"Mantenimiento/Gastos Varios/Listados de Gastos", "Gastos del período x fecha y x clase de gasto",
         "DatosGastosCompletoxTipoGasto"},
        {"Mantenimiento/Gastos Varios/Listados de Gastos", "Gastos el período x fecha y tipo de mantenimiento",
         "DatosGastosCompletoxTipoMantenimiento"},
        {"Mantenimiento", "Vencimientos y obligaciones", "VerObligaciones"},
        {"Mantenimiento", "Actualizar valores del tablero", "ActuRelojes"},
        {"Travesías", "Travesía actual", "VentanaTraveActual"},
        {"Travesías/Travesías Realizadas", "Realizadas con esta embarcación", "BrowseViajesCab"},
        {"Travesías/Travesías Realizadas", "Realizadas con todas mis embarcaciones", "VerViajesCabTodas"},
        {"Travesías/Travesías Realizadas", "Realizadas a un lugar determinado", "BrowseTravxLug"},
        {"Travesías/Travesías Realizadas", "Realizadas sobre un curso de agua determinado", "BrowseTravxCursodeAgua"},
        {"Travesías/Travesías Realizadas", "Realizadas por un tripulante", "BrowseTravxTripulante"},
        {"Travesías", "Planificadas", "BrowseViajesProx"},
        {"Travesías", "Fotos y recuerdos de travesías", "BrowseFotosViajes"},
        {"Travesías", "Registro de Bitácora", "BrowseBitacora"},
        {"Travesías/Plan de consumos", "Consumos realizados", "VerConsumos"},
        {"Travesías/Plan de consumos", "Cargar plan de consumo", "NuevoConsumo"},
        {"Travesías", "Bolsa de navegantes", "BrowseTripulantes"},
        {"Travesías", "Estadísticas", "BrowseResuTravesias"},
        {"Cartografía", "Lugares relevados", "BrowseLugares"},
        {"Cartografía", "Cartas e imágenes de mis lugares", "BrowseFotosLugares"},
        {"Cartografía", "Derroteros", "BrowseDerroteros"},
        {"Cartografía", "Cursos de agua", "BrowseRios"},
        {"Cartografía", "Biblioteca de abordo", "BrowseBiblioteca"},
        {"Cartografía", "Cartas e Imágenes de mis cursos de agua", "BrowseRiosMapa"},
        {"Cartografía", "Cartas e imágenes precargadas con el sistema", "BrowseCartas"},
        {"Cartografía", "Curso de astronomía", "BrowseScanLibroAstro"},
        {"Listados", "Impresión de Planillas", "Pidecopias"},
        {"Listados", "Estadísticas", "VentanaDatosEstadisticos"},
    };
    return entries;
}

namespace {
// The menus that work on the current boat's own data.
const char* const kBoatMenus[] = {"Mi embarcación", "Mantenimiento", "Travesías"};
} // namespace

MenuKelni::MenuKelni(QWidget* parent) : Frame(parent)
{
    for (const MenuEntry& e : menuEntries())
        addEntry(e);
    addWindowsMenu();
}

QMenu* MenuKelni::menuFor(const QString& path)
{
    for (const auto& [name, m] : std::as_const(menus_))
        if (name == path)
            return m;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QMenu* created = slash < 0 ? menuBar()->addMenu(path) : menuFor(path.left(slash))->addMenu(path.mid(slash + 1));
    menus_.append({path, created});
    return created;
}

QMenu* MenuKelni::menu(const QString& path) const
{
    for (const auto& [name, m] : menus_)
        if (name == path)
            return m;
    return path == QLatin1String("&Ventanas") ? windowsMenu() : nullptr;
}

QAction* MenuKelni::action(const QString& menuPath, const QString& item) const
{
    if (const QMenu* m = menu(menuPath))
        for (QAction* a : m->actions())
            if (a->text() == item)
                return a;
    return nullptr;
}

void MenuKelni::addEntry(const MenuEntry& entry)
{
    QMenu* m = menuFor(QString::fromUtf8(entry.menu));
    const QString item = QString::fromUtf8(entry.item);
    if (item == QLatin1String("-")) {
        m->addSeparator();
        return;
    }
    if (entry.procedure) {
        const QString procedure = QString::fromLatin1(entry.procedure);
        QAction* action = m->addAction(item);
        connect(action, &QAction::triggered, this, [this, action, procedure] { started_.start(action, procedure, area()); });
    } else if (item == QLatin1String("Definir impresora...")) {
        addPrinterSetup(m);
    } else if (item == QLatin1String("Salir   ")) {
        addExit(m);
    }
}

void MenuKelni::boatCurrent(bool current)
{
    for (const char* name : kBoatMenus)
        menu(QString::fromUtf8(name))->menuAction()->setEnabled(current);
}

} // namespace shell
