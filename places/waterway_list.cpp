// "Nómina de mares, ríos y arroyos" with the places on each waterway: the
// waterways by name above; below, the places of the highlighted one by name,
// latitude or longitude with their listings, the position and type of the
// highlighted place, its details and the waterway's charts.
#include "type_display.h"
#include "waterways.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Couples two browse lists in one window: moving through the waterways narrows the places below,
// and moving through the places fills a read-only panel. The link is river_, the code of the
// highlighted waterway, which followWaterway sets before it refreshes the places, as the
// conditions on the place tabs filter by it. The buttons work on the shared record buffers: the
// selection is loaded into its buffer first, then a procedure is called by name, and both lists
// are refreshed when it returns.
enum PlaceTab { PlacesByName, PlacesByLatitude, PlacesByLongitude };

// The listing of each tab, of the waterway in the waterways' buffer.
const char* const kListings[] = {"PrintLugaresxRioxNombre", "PrintLugaresxRioxLat", "PrintLugaresxRioxLong"};

// The inherited list holds the waterways and places_ the places. The constructor builds the lower
// half before it connects the waterways' rowShown, because the handler uses places_ at once.
class WaterwaysWindow : public boats::CatalogueListWindow {
public:
    WaterwaysWindow() : CatalogueListWindow(places::waterwayList("BrowseRios"))
    {
        setEnterMovesFocus(true);
        addButtonOnRow(QStringLiteral("Ver Cartas/Mapas"), [this] { showCharts(); })->setObjectName(QStringLiteral("charts"));
        // "Cerrar" stays the last of the row
        auto* buttons = static_cast<QBoxLayout*>(layout()->itemAt(1)->layout());
        // Taking the button out of the layout does not delete it, so it can be added again at the
        // end. This has to happen before the places are inserted, since afterwards item 1 of the
        // window's layout is their group box and no longer the button row.
        buttons->removeWidget(closeButton());
        buttons->addWidget(closeButton());
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, makePlaces(), 1);
        connect(&list(), &ui::BrowseList::rowShown, this, [this] { followWaterway(); });
        resize(720, 640);
    }

    // The form may have added, changed or deleted a waterway, and a deletion takes its places
    // along, so the lower half is read again whatever the request was.
    void callForm(int request) override
    {
        CatalogueListWindow::callForm(request);
        followWaterway();
    }

private:
    QWidget* makePlaces()
    {
        auto* box = new QGroupBox(QStringLiteral("Nomina de lugares relevados en el curso de agua"));
        auto* row = new QHBoxLayout(box);
        auto* left = new QVBoxLayout;
        places_ = new ui::BrowseList(LUGARES);
        places_->setObjectName(QStringLiteral("places"));
        const auto tab = [this](const QString& caption, QList<db::Field*> thenBy) {
            ui::ListTab& t = places_->addTab(caption, &LUG::PORRIOS);
            // With river_ at 0 the two conditions ask for a code equal to 0 and at least 1, which
            // no record meets, so even places stored with waterway code 0 stay out.
            t.conditions = [this](db::View& v) {
                v.addEquals(LUG::CODIDENTRIO, river_);
                v.addAtLeast(LUG::CODIDENTRIO, one_);   // no waterway highlighted: no places
            };
            t.thenBy = std::move(thenBy);
        };
        // The tabs must be added in the order of kListings, because printPlaces uses the tab's
        // index to pick the listing.
        tab(QStringLiteral("Por nombre"), {&LUG::NOMBRE});
        // The letter sorts first, then degrees, minutes and seconds: under the same letter, 34°
        // 20' comes before 34° 35'. The panel shows the letter last instead.
        tab(QStringLiteral("Por latitud"), {&LUG::LATLETRA, &LUG::LATGR, &LUG::LATMIN, &LUG::LATSEG});
        tab(QStringLiteral("Por longitud"), {&LUG::LONGLETRA, &LUG::LONGGR, &LUG::LONGMIN, &LUG::LONGSEG});
        places_->addColumn(LUG::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s50"), 200);
        places_->addColumn(LUG::CODINTLUG, QStringLiteral("Cod Ident"), QStringLiteral("@n-14"), 0);
        left->addWidget(places_, 1);
        auto* print = new QPushButton(QStringLiteral("Lugares"));
        print->setAutoDefault(false);
        print->setToolTip(QStringLiteral("Imprime datos del lugar"));
        connect(print, &QPushButton::clicked, this, [this] { printPlaces(); });
        places_->addRowButton(print);   // the waterway's places: none to print while none is listed
        auto* printRow = new QHBoxLayout;
        printRow->addWidget(print);
        printRow->addStretch(1);
        left->addLayout(printRow);
        row->addLayout(left, 1);

        auto* right = new QVBoxLayout;
        right->addWidget(makeCoordinates());
        auto* details = new QPushButton(QStringLiteral("Ver detalles del lugar"));
        details->setAutoDefault(false);
        connect(details, &QPushButton::clicked, this, [this] { showPlace(); });
        places_->addRowButton(details);
        right->addWidget(details);
        right->addStretch(1);
        row->addLayout(right);
        // Connected only after makeCoordinates has run, since the handler dereferences types_ and
        // walks coordinates_.
        connect(places_, &ui::BrowseList::rowShown, this, [this] { showHighlightedPlace(); });
        return box;
    }

    // Shows the highlighted place: nothing typed here is saved.
    QWidget* makeCoordinates()
    {
        auto* box = new QGroupBox(QStringLiteral("Coordenadas del lugar"));
        box->setObjectName(QStringLiteral("coordinates"));
        auto* grid = new QGridLayout(box);
        // Lays out one axis on a grid row, taking at most four parts, one for each mark. The
        // prompt is in column 0, degrees in 1 with ° in 2, minutes in 3 and 4, seconds in 5 and 6,
        // and the letter in 7.
        const auto axis = [&](int line, const QString& prompt, QList<std::pair<db::Field*, QString>> parts) {
            grid->addWidget(new QLabel(prompt), line, 0);
            const char* const marks[] = {"°", "'", "''", ""};
            int column = 1;
            int i = 0;
            for (const auto& [field, picture] : parts) {
                // Created without a parent: adding it to the grid makes the group box its owner.
                auto* shown = new QLineEdit;
                shown->setReadOnly(true);
                shown->setFocusPolicy(Qt::NoFocus);
                shown->setFixedWidth(shown->fontMetrics().averageCharWidth() * 4 + 12);
                shown->setAlignment(Qt::AlignRight);
                grid->addWidget(shown, line, column++);
                // The letter's mark is an empty string, whose first character is the terminating
                // zero, so no label is added and no column used up.
                if (*marks[i])
                    grid->addWidget(new QLabel(QString::fromUtf8(marks[i])), line, column++);
                ++i;
                coordinates_.append({field, ui::Picture(picture), shown});
            }
        };
        const QString degrees = QStringLiteral("@n03b");
        const QString minutes = QStringLiteral("@n02b");
        const QString letter = QStringLiteral("@s1");
        axis(0, QStringLiteral("Latitud:"),
             {{&LUG::LATGR, degrees}, {&LUG::LATMIN, minutes}, {&LUG::LATSEG, degrees}, {&LUG::LATLETRA, letter}});
        axis(1, QStringLiteral("Longitud:"),
             {{&LUG::LONGGR, degrees}, {&LUG::LONGMIN, minutes}, {&LUG::LONGSEG, degrees}, {&LUG::LONGLETRA, letter}});

        types_ = new places::TypeDisplay(QStringLiteral("Tipo de Lugar"),
                                         {{QStringLiteral("Club"), QStringLiteral("C")},
                                          {QStringLiteral("Puerto"), QStringLiteral("P")},
                                          {QStringLiteral("Sitio de interés"), QStringLiteral("R")},
                                          {QStringLiteral("Otro"), QStringLiteral("O")},
                                          {QStringLiteral("Isla"), QStringLiteral("I")},
                                          {QStringLiteral("Embarcadero"), QStringLiteral("E")},
                                          {QStringLiteral("Playa"), QStringLiteral("Y")},
                                          {QStringLiteral("Pesquero"), QStringLiteral("Q")},
                                          {QStringLiteral("Peligro aislado"), QStringLiteral("X")},
                                          {QStringLiteral("Banco de arena"), QStringLiteral("B")}},
                                         2);
        types_->setObjectName(QStringLiteral("types"));
        // Spans the eight columns, 0 to 7, that each axis row fills.
        grid->addWidget(types_, 2, 0, 1, 8);
        return box;
    }

    // The places follow the highlighted waterway: another from the first in the tab's
    // order, the same on the place highlighted.
    void followWaterway()
    {
        // The waterway buffer is read only when a row is highlighted; otherwise 0 empties the
        // places list through the tab conditions.
        river_ = list().isEmpty() ? 0 : qint32(RIO::CODIDENTRIO.get());
        places_->refresh();
        // Called outright so that the panel is also blanked when the new waterway has no places.
        showHighlightedPlace();
    }

    // Formats straight from the place buffer, which therefore has to hold the highlighted row.
    // With no places the buffer is not consulted, and empty texts replace what the previous place
    // left on screen.
    void showHighlightedPlace()
    {
        const bool any = !places_->isEmpty();
        for (const Coordinate& c : coordinates_)
            c.shown->setText(any ? c.picture.format(*c.field) : QString());
        types_->setType(any ? LUG::TIPOLUGAR.get() : QString());
    }

    // The waterway highlighted, back in the waterways' buffer for what is called.
    bool loadWaterway()
    {
        if (list().isEmpty())
            return false;
        list().loadSelection();
        return true;
    }

    void showCharts()
    {
        if (!loadWaterway())
            return;
        // The request is shared by the whole program; clearing it keeps one left by an earlier
        // call from reaching the charts window.
        GLOBALREQUEST = 0;
        ui::callProcedure(QStringLiteral("BrowseCartasRios"));
        refreshBoth();
    }

    void printPlaces()
    {
        if (!loadWaterway())
            return;
        // The listing takes its waterway from the buffer loaded above. Tab 1, by latitude, gives
        // "PrintLugaresxRioxLat".
        ui::callProcedure(QString::fromLatin1(kListings[places_->currentTab()]));
        refreshBoth();
    }

    void showPlace()
    {
        // Emptiness is tested first, so a selection is read only when there is one; if that read
        // fails, the details are not opened.
        if (places_->isEmpty() || !places_->readSelection())
            return;
        GLOBALREQUEST = 0;
        ui::callProcedure(QStringLiteral("VerDetalleLugar"));
        refreshBoth();
    }

    // Does not set river_ itself: that is left to followWaterway.
    void refreshBoth()
    {
        list().refresh();
        places_->refresh();
        showHighlightedPlace();
    }

    // Ties a field of the place buffer to the box that shows it. Both pointers are borrowed: the
    // box belongs to its Qt parent.
    struct Coordinate {
        db::Field* field;
        ui::Picture picture;
        QLineEdit* shown;
    };
    db::Long river_;      // the highlighted waterway
    // A member, not a local of makePlaces, because the tab conditions use it long after that
    // method has returned.
    db::Long one_{1};
    ui::BrowseList* places_ = nullptr;
    QList<Coordinate> coordinates_;
    places::TypeDisplay* types_ = nullptr;
};

} // namespace

void BrowseRios() { ui::run<WaterwaysWindow>(); }

KELN_PROCEDURE(BrowseRios)
