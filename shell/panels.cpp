// The panels of the panel edition: a tree of small windows of large buttons, from
// the main panel down, each button calling a window of the libraries or another panel.
#include "panels.h"

#include "frame.h"

#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {
namespace {

using A = PanelAction;

const PanelButton salir{"Salir", "exit", nullptr, A::ClosePanel};

const QList<Panel> allPanels{
    {"MNUPRI",
     "PANEL INICIAL DEL DALMORA",
     {{"TRAVESIAS", "sailboat", "MNU5"},
      {"SISTEMA", "gear", "MNU1"},
      {"MI EMBARCACION", "motorboat", "MNU3"},
      {"BITACORA", "logbook", "BrowseBitacora"},
      {"ESTADISTICAS", "chart", "MNU7"},
      {"CARTOGRAFIA", "map", "MNU6"},
      {"MANTENIMIENTO", "wrench", "MNU4"},
      {"COPIAS DE SEGURIDAD", "backup", "MNU2"},
      {"Salir", "exit", nullptr, A::CloseProgram}}},
    {"MNU1",
     "PANEL INICIAL DEL DALMORA",
     {{"CONFIGURACION", "settings", "MNU1_1"},
      {"Manual del usuario", "manual", "VerManualUsuario"},
      {"Acerca de..", "helm", "Acercade"},
      salir}},
    {"MNU1_1",
     "PANEL DE CONFIGURACION ",
     {{"Definir valores globales", "settings", "UpdateValDefecto"},
      {"Definir tipos de embarcaciones", "motorboat", "BrowseTipBarco"},
      {"Definir mis embarcaciones", "sailboat", "BrowseBarcos"},
      {"Definir puestos y funciones", "captain", "BrowseCargosDefinidos"},
      salir}},
    {"MNU2",
     "TAREAS DE COPIAS DEL SISTEMA",
     {{"Restaurar datos salvados", nullptr, "RestaurarBases"},
      {"Realizar copia de datos", nullptr, "resguardo"},
      {"Copiar DALMORA de otra PC", "transfer", "TraerBaseDeOtraPC"},
      salir}},
    {"MNU3",
     "MI EMBARCACION",
     {{"Imprimir ficha", "printer", "ListadodelBarco"},
      {"Características", "document", "MiBarco"},
      {"Equipos y generadores", "generator", "BrowseMotoresSec"},
      {"Electrónica y acc. instalados", "gps", "BrowseAccesorios"},
      {"Armamento", "lifebuoy", "BrowseEquipamientos"},
      {"Inventario gral.", "inventory", "BrowseInventario"},
      {"Tripulantes habituales", "crew", "BrowseTripuxDef"},
      salir}},
    {"MNU4",
     "MANTENIMIENTO",
     {{"Tareas, repuestos, contratistas", "wrench", "MNU4_1"},
      {"Tareas programadas", "calendar", "MNU4_2"},
      {"Trabajos realizados", "tools", "MNU4_3"},
      {"Incidentes o problemas", "warning", "BrowseProblemasxDescri"},
      {"Gastos varios", "money", "MNU4_4"},
      {"Actualizar valores del tablero", "gauge", "ActuRelojes"},
      {"Motores y patas desintaladas", "engine_removed", "MNU4_6"},
      {"Vencimientos y obligaciones a pagar", "due_dates", "VerObligaciones"},
      {"Listados", "printer", "MNU4_5"},
      salir}},
    {"MNU4_1",
     "TAREAS, REPUESTOS, CONTRATISTAS",
     {{"Definir tareas de mantenimiento", "checklist", "BrowseTareaMant"},
      {"Trabajar con contratistas", "worker", "BrowseProveedores"},
      {"Trabajar con repuestos", "parts", "BrowsePartes"},
      salir}},
    {"MNU4_2",
     "TAREAS PROGRAMADAS",
     {{"Plan de tareas", "calendar", "BrowseTareaMante"},
      {"Tareas programadas x realizar", "hourglass", "BrowseTareaMantePorHacer"},
      {"Tareas programadas atrasadas", "overdue", "BrowseTareaManteAtrasadas"},
      salir}},
    {"MNU4_3",
     "TRABAJOS ",
     {{"Ingresar trabajo realizado", "work_add", "NuevoTrabajoWindow"},
      {"Todos", "list", "BrowseTrabajosRealizados", A::Open, "Consultar trabajos realizados: "},
      {"Por un contratista", "worker", "BrowseTrabajosxProveedor", A::Open, "Consultar trabajos realizados: "},
      {"En un sector", "sector", "BrowseTrabajosxFecha", A::Open, "Consultar trabajos realizados: "},
      {"Por tarea", "checklist", "BrowseTrabajosxTarea", A::Open, "Consultar trabajos realizados: "},
      salir}},
    {"MNU4_4",
     "GASTOS",
     {{"Ingresar gasto realizado", "money_add", "NuevoGastoWindow"},
      {"Ver gastos realizados", "ledger", "VerGastos"},
      salir}},
    {"MNU4_5",
     "LISTADOS DE GASTOS ",
     {{"Selección de listados ordenado x fecha", "printer", "DatosGastosCompleto"},
      {"Selección de listados filtrando un tipo de gasto", "printer", "DatosGastosCompletoxTipoGasto"},
      {"Selección de listados filtrando x mantenimiento", "printer", "DatosGastosCompletoxTipoMantenimiento"},
      salir}},
    {"MNU4_6",
     "MOTORES Y PATAS DESINSTALADAS",
     {{"Motores desinstalados", "engine_removed", "BrowseMotoresDesinstalados"},
      {"Patas desinstaladas", "leg_removed", "BrowsePatasDesinstaladas"},
      salir}},
    {"MNU5",
     "TRAVESIAS",
     {{"ESTADISTICAS", "chart", "BrowseResuTravesias"},
      {"Travesías planificadas", "calendar", "BrowseViajesProx"},
      {"Travesía actual", "compass", "VentanaTraveActual"},
      {"Ver travesías realizadas", "route_done", "MNU5_1"},
      {"Libro de bitácora", "logbook", "BrowseBitacora"},
      {"Bolsa de navegantes", "crew", "BrowseTripulantes"},
      salir}},
    {"MNU5_1",
     "TRAVESIAS REALIZADAS",
     {{"Realizadas con esta embarcación", "sailboat", "BrowseViajesCab"},
      {"Realizadas con cualquier embarcación", "fleet", "VerViajesCabTodas"},
      {"Realizadas sobre curso de agua", "river", "BrowseTravxCursodeAgua"},
      {"Realizadas a un lugar determinado", "pin", "BrowseTravxLug"},
      {"Realizadas por un tripulante", "crew", "BrowseTravxTripulante"},
      salir}},
    {"MNU6",
     "CARTOGRAFIA",
     {{"Cartas e imágenes precargadas ", "map", "BrowseCartas"},
      {"Lugares relevados", "pin", "BrowseLugares"},
      {"Cursos de agua", "river", "BrowseRios"},
      {"Derroteros", "route", "BrowseDerroteros"},
      {"Biblioteca de abordo", "books", "BrowseBiblioteca"},
      {"Cartas y fotos de lugares", "photo_place", "BrowseFotosLugares"},
      {"Cartas y fotos de cursos de aguas", "photo_river", "BrowseRiosMapa"},
      salir}},
    {"MNU7",
     "PLANILLAS y ESTADISTICAS",
     {{"Impresión de planillas", nullptr, "Pidecopias"},
      {"Impresión de estadísticas", nullptr, "VentanaDatosEstadisticos"},
      salir}},
};

PanelCaller& caller()
{
    static PanelCaller c;
    return c;
}

QIcon panelIcon(const char* name)
{
    return name ? QIcon(QStringLiteral(":/panels/%1.png").arg(QLatin1String(name))) : QIcon();
}

// A large button: the icon over the caption. Every tile has one width, in which
// the caption wraps; the tiles of a panel have the height of its longest caption.
class PanelTile : public QAbstractButton {
public:
    static constexpr int iconSize = 48;

    PanelTile(const PanelButton& button, QWidget* parent) : QAbstractButton(parent)
    {
        setText(QString::fromUtf8(button.caption));
        setIcon(panelIcon(button.icon));
        setIconSize(QSize(iconSize, iconSize));
        setToolTip(text().trimmed());
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);   // lit as the mouse passes, as a push button is
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The lines the caption takes at the tile's width.
    int captionLines() const
    {
        const QFontMetrics m = fontMetrics();
        const QRect needed = m.boundingRect(QRect(0, 0, captionWidth(), 1000), Qt::AlignHCenter | Qt::TextWordWrap,
                                            text().trimmed());
        return std::max(1, (needed.height() + m.lineSpacing() - 1) / m.lineSpacing());
    }
    void setLines(int lines)
    {
        lines_ = lines;
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        return {captionWidth() + 2 * margin, margin + iconSize + gap + lines_ * fontMetrics().lineSpacing() + margin};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
        const int lineSpacing = fontMetrics().lineSpacing();
        const int lines = std::min(captionLines(), lines_);
        QRect caption(margin, 0, width() - 2 * margin, lines * lineSpacing);
        if (icon().isNull()) {
            // without an icon the caption stands alone in the middle of the tile
            caption.moveTop((height() - caption.height()) / 2);
        } else {
            // the icon and the caption as one block in the middle of the tile
            const int top = (height() - iconSize - gap - caption.height()) / 2;
            icon().paint(&p, QRect(width() / 2 - iconSize / 2, top, iconSize, iconSize), Qt::AlignCenter,
                         isEnabled() ? QIcon::Normal : QIcon::Disabled);
            caption.moveTop(top + iconSize + gap);
        }
        style()->drawItemText(&p, caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, palette(), isEnabled(),
                              text().trimmed(), QPalette::ButtonText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(4, 4, -4, -4);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }

private:
    static constexpr int margin = 8;
    static constexpr int gap = 6;
    int captionWidth() const { return fontMetrics().averageCharWidth() * 22; }

    int lines_ = 1;
};

// The tiles of one part of the panel in a grid of at most four columns, with as
// few rows as that needs and the tiles spread evenly over them.
QGridLayout* tileGrid(const QList<QAbstractButton*>& tiles)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    const int count = int(tiles.size());
    const int rows = (count + 3) / 4;
    const int columns = (count + rows - 1) / rows;
    for (int i = 0; i < count; ++i)
        grid->addWidget(tiles.at(i), i / columns, i % columns);
    return grid;
}

// The frame the program runs in, when there is one.
Frame* runningFrame()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<Frame*>(w); frame && frame->isVisible())
            return frame;
    return nullptr;
}

} // namespace

const QList<Panel>& panels()
{
    return allPanels;
}

const Panel* panel(const QString& name)
{
    for (const Panel& p : allPanels)
        if (name == QLatin1String(p.name))
            return &p;
    return nullptr;
}

void setPanelCaller(PanelCaller c)
{
    caller() = std::move(c);
}

PanelWindow::PanelWindow(const QString& name) : Window(name), panel_(*shell::panel(name))
{
    setWindowTitle(QString::fromUtf8(panel_.title));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(10);

    // the tiles in their order, a framed group where the buttons name one
    QList<PanelTile*> all;
    QList<QAbstractButton*> part;
    QString group;
    const auto placePart = [&] {
        if (part.isEmpty())
            return;
        QGridLayout* grid = tileGrid(part);
        if (group.isEmpty()) {
            layout->addLayout(grid);
            layout->setAlignment(grid, Qt::AlignLeft);   // as the tiles of a group below it
        } else {
            auto* box = new QGroupBox(group, this);
            box->setLayout(grid);
            layout->addWidget(box);
        }
        part.clear();
    };
    const PanelButton* exitButton = nullptr;
    for (const PanelButton& b : panel_.buttons) {
        if (!b.procedure) {
            exitButton = &b;
            continue;
        }
        const QString buttonGroup = b.group ? QString::fromUtf8(b.group) : QString();
        if (buttonGroup != group) {
            placePart();
            group = buttonGroup;
        }
        auto* tile = new PanelTile(b, this);
        connect(tile, &QAbstractButton::clicked, this, [this, &b] { press(b); });
        part << tile;
        all << tile;
    }
    placePart();
    int lines = 1;
    for (const PanelTile* tile : std::as_const(all))
        lines = std::max(lines, tile->captionLines());
    for (PanelTile* tile : std::as_const(all))
        tile->setLines(lines);

    // "Salir" under a rule, in the corner where a window's closing button stands
    if (exitButton) {
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        layout->addWidget(rule);
        auto* exit = new QPushButton(panelIcon(exitButton->icon), QString::fromUtf8(exitButton->caption), this);
        exit->setIconSize(QSize(24, 24));
        exit->setAutoDefault(false);
        connect(exit, &QPushButton::clicked, this, [this, exitButton] { press(*exitButton); });
        auto* bottom = new QHBoxLayout;
        // the panel as wide as its title, which tells where in the tree of panels it is
        const int room = ui::titleWidth(this) - exit->sizeHint().width();
        bottom->addSpacerItem(new QSpacerItem(room, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        bottom->addWidget(exit);
        layout->addLayout(bottom);
    }
}

void PanelWindow::aboutToShow()
{
    // a panel keeps the size of its buttons: it can be moved, minimised or closed
    if (subWindow())
        subWindow()->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                    | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

QMdiArea* PanelWindow::frameArea() const
{
    if (subWindow())
        return subWindow()->mdiArea();
    const Frame* frame = runningFrame();
    return frame ? frame->area() : nullptr;
}

void PanelWindow::press(const PanelButton& button)
{
    switch (button.action) {
    case PanelAction::ClosePanel:
        finish(sys::RequestCompleted);
        return;
    case PanelAction::CloseProgram:
        // Every window is asked to close through its own cancel path, then the frame;
        // the program ends when the frame has closed.
        if (Frame* frame = runningFrame())
            QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
        else
            finish(sys::RequestCompleted);
        return;
    case PanelAction::Open:
        break;
    }
    const QString procedure = QString::fromLatin1(button.procedure);
    GLOBALREQUEST = 0;
    QMdiArea* area = frameArea();
    if (caller()) {
        caller()(procedure, area);
        return;
    }
    // When the window the button opened closes, this panel comes to the front
    // again: the user is back where the window was opened from.
    for (QMdiSubWindow* opened : started_.start(&button, procedure, area))
        connect(opened, &QObject::destroyed, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (isVisible())
                    bringForward();
            });
        });
}

} // namespace shell

void MNUPRI() { ui::run<shell::PanelWindow>(QStringLiteral("MNUPRI")); }
void MNU1() { ui::run<shell::PanelWindow>(QStringLiteral("MNU1")); }
void MNU1_1() { ui::run<shell::PanelWindow>(QStringLiteral("MNU1_1")); }
void MNU2() { ui::run<shell::PanelWindow>(QStringLiteral("MNU2")); }
void MNU3() { ui::run<shell::PanelWindow>(QStringLiteral("MNU3")); }
void MNU4() { ui::run<shell::PanelWindow>(QStringLiteral("MNU4")); }
void MNU4_1() { ui::run<shell::PanelWindow>(QStringLiteral("MNU4_1")); }
void MNU4_2() { ui::run<shell::PanelWindow>(QStringLiteral("MNU4_2")); }
void MNU4_3() { ui::run<shell::PanelWindow>(QStringLiteral("MNU4_3")); }
void MNU4_4() { ui::run<shell::PanelWindow>(QStringLiteral("MNU4_4")); }
void MNU4_5() { ui::run<shell::PanelWindow>(QStringLiteral("MNU4_5")); }
void MNU4_6() { ui::run<shell::PanelWindow>(QStringLiteral("MNU4_6")); }
void MNU5() { ui::run<shell::PanelWindow>(QStringLiteral("MNU5")); }
void MNU5_1() { ui::run<shell::PanelWindow>(QStringLiteral("MNU5_1")); }
void MNU6() { ui::run<shell::PanelWindow>(QStringLiteral("MNU6")); }
void MNU7() { ui::run<shell::PanelWindow>(QStringLiteral("MNU7")); }

KELN_PROCEDURE(MNUPRI)
KELN_PROCEDURE(MNU1)
KELN_PROCEDURE(MNU1_1)
KELN_PROCEDURE(MNU2)
KELN_PROCEDURE(MNU3)
KELN_PROCEDURE(MNU4)
KELN_PROCEDURE(MNU4_1)
KELN_PROCEDURE(MNU4_2)
KELN_PROCEDURE(MNU4_3)
KELN_PROCEDURE(MNU4_4)
KELN_PROCEDURE(MNU4_5)
KELN_PROCEDURE(MNU4_6)
KELN_PROCEDURE(MNU5)
KELN_PROCEDURE(MNU5_1)
KELN_PROCEDURE(MNU6)
KELN_PROCEDURE(MNU7)
