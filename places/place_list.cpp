// "Lugares inventariados": every place the owner keeps, in seven orders, with the
// services and type of the highlighted one and the number of places the order
// holds. It is also the pick list every window that needs a place opens.
#include "place_rules.h"
#include "type_display.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Lists the stored places in a window whose single list is reordered and narrowed by seven tabs.
// The constructor adds the joins, tabs and columns first, then builds the controls around the list
// and connects them. Applying a tab shows or hides the controls under the list and recounts;
// showing a row fills the side panel from the LUG fields. The chosen waterway and type live in
// river_ and type_, which the tab conditions read, so a change to either is followed by a refresh
// and then a count. Called windows get no arguments: they work from the shared record buffers and
// global request values, which must be set before each call.
enum Tab { ByName, ByGpsId, ByRiverAndLatitude, ByRiverAndLongitude, ByLatitude, ByLongitude, ByType };

// A box or radio button that shows a value and takes no clicks.
template <class Button>
Button* shown(Button* button)
{
    // Mouse events pass through to the parent and the keyboard cannot reach the button, yet
    // setChecked still works and the button is not greyed as a disabled one would be.
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLineEdit* readOnlyEntry(int characters)
{
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    // Room for one character more than asked, plus 12 pixels: with an average width of 7, 8
    // characters give 7 * 9 + 12 = 75.
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * (characters + 1) + 12);
    return edit;
}

class PlaceList : public ui::ListWindow {
public:
    PlaceList() : ListWindow(QStringLiteral("BrowseLugares"), LUGARES)
    {
        setWindowTitle(QStringLiteral("Lugares inventariados"));
        setEnterMovesFocus(true);
        ui::BrowseList& l = list();
        // a place without a province or a waterway lists with blank names
        l.addJoin(PROVINCIAS, EST::PORCODIGO, {&LUG::CODIDPROVIN});
        l.addJoin(RIOS, RIO::PORCODIGO, {&LUG::CODIDENTRIO});
        addTabs();
        addColumns();

        auto* left = new QVBoxLayout;
        // The cast is unchecked: it relies on ListWindow having installed a QVBoxLayout. The list
        // is taken out of that layout before it goes into the nested one, and the new row is
        // inserted at index 0, ahead of whatever the base class has put there.
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        layout->removeWidget(&l);
        left->addWidget(&l, 1);
        left->addWidget(makeRiverChooser());
        left->addWidget(makeTypeFilter());
        auto* row = new QHBoxLayout;
        row->addLayout(left, 1);
        row->addWidget(makeSidePanel());
        layout->insertLayout(0, row, 1);

        setSelectButton(QStringLiteral("&Seleccionar"));
        setFormButtons(QStringLiteral("ActuLugares"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));

        // Connected only after the controls exist: showTabControls() and count() use pointers that
        // are null until the make functions have run.
        connect(&l, &ui::BrowseList::tabApplied, this, [this] {
            showTabControls();
            count();
        });
        connect(&l, &ui::BrowseList::rowShown, this, [this] { showHighlighted(); });
        resize(1080, 600);
    }

    // request() is the mode this window was opened in, the parameter is the operation asked for
    // now. A viewing window opens no form, and a delete is stopped here before the base class sees
    // it. The total is counted again after each call that goes through, since adding or deleting
    // changes it.
    void callForm(int request) override
    {
        if (this->request() == sys::ViewRecord)
            return;
        if (request == sys::DeleteRecord && usedByStoredRoute())
            return;
        ListWindow::callForm(request);
        count();
    }

private:
    // Tabs are told apart by position, so the addTab calls must keep the order of the Tab
    // enumerators: ByType is 6 and must be the seventh tab added. A tab inserted in the middle
    // needs its enumerator at the same place, or showTabControls() and print() act on the wrong
    // tab.
    void addTabs()
    {
        ui::BrowseList& l = list();
        l.addTab(QStringLiteral("Por Nombre"), &LUG::PORNOMBRE);
        l.setEntryLocator(ByName, LUG::NOMBRE);
        l.addTab(QStringLiteral("Por Id. GPS"), &LUG::PORCODDEGPS);
        l.setEntryLocator(ByGpsId, LUG::CODIGOGPS);
        // The waterway is a condition, not the leading part of the order: the places
        // without one (waterway 0, where these tabs start) list and count too.
        l.addTab(QStringLiteral("Por río y latitud"), &LUG::PORLATITUD).conditions = [this](db::View& v) {
            v.addEquals(LUG::CODIDENTRIO, river_);
        };
        l.addTab(QStringLiteral("Por río y longitud"), &LUG::PORLONGITUD).conditions = [this](db::View& v) {
            v.addEquals(LUG::CODIDENTRIO, river_);
        };
        // Same key as the waterway and latitude tab but with no condition, so places on every
        // waterway list together.
        ui::ListTab& latitude = l.addTab(QStringLiteral("Por Latitud"), &LUG::PORLATITUD);
        latitude.locator = ui::ListTab::Locator::Step;
        latitude.locatorField = &LUG::LATLETRA;
        ui::ListTab& longitude = l.addTab(QStringLiteral("Por Longitud"), &LUG::PORLONGITUD);
        longitude.locator = ui::ListTab::Locator::Step;
        longitude.locatorField = &LUG::LONGLETRA;
        // Nothing lists here until a type is chosen: no place has a blank type.
        ui::ListTab& type = l.addTab(QStringLiteral("Por tipo de lugar"), &LUG::PORTIPOYDESC);
        // The condition captures this, not a copy of the letter, so a radio click only has to
        // change type_ and refresh.
        type.conditions = [this](db::View& v) { v.addEquals(LUG::TIPOLUGAR, type_); };
        type.locator = ui::ListTab::Locator::Step;
        type.locatorField = &LUG::NOMBRE;
    }

    void addColumns()
    {
        ui::BrowseList& l = list();
        l.addColumn(LUG::NOMBRE, QStringLiteral("Descripción"), QStringLiteral("@s50"), 150);
        // Adds four columns under one group heading, taking the index of the first from the
        // columns already there. With only the name column present, the longitude group starts at
        // 1 and spans 1 to 4; latitude then spans 5 to 8.
        const auto position = [&](const QString& group, db::Field& degrees, db::Field& minutes, db::Field& seconds,
                                  db::Field& letter) {
            const int first = int(l.columns().size());
            l.addColumn(degrees, QStringLiteral("Grad."), QStringLiteral("@n03"), 22);
            l.addColumn(minutes, QStringLiteral("Min."), QStringLiteral("@n02"), 20);
            l.addColumn(seconds, QStringLiteral("Seg."), QStringLiteral("@n03"), 22);
            l.addColumn(letter, QString(), QStringLiteral("@s1"), 8).centred();
            l.addHeaderGroup(group, first, first + 3);
        };
        position(QStringLiteral("Longitud"), LUG::LONGGR, LUG::LONGMIN, LUG::LONGSEG, LUG::LONGLETRA);
        position(QStringLiteral("Latitud"), LUG::LATGR, LUG::LATMIN, LUG::LATSEG, LUG::LATLETRA);
        l.addColumn(LUG::CODIGOGPS, QStringLiteral("Id. GPS"), QStringLiteral("@s10"), 44);
        l.addColumn(RIO::NOMBRE, QStringLiteral("Situado en"), QStringLiteral("@s40"), 120);
        l.addColumn(LUG::CODIDENTRIO, QStringLiteral("Cod Ident Rio"), QStringLiteral("@n-14"), 0);
        l.addColumn(LUG::CODINTLUG, QStringLiteral("Cod Ident"), QStringLiteral("@n-14"), 0);
    }

    // Both river tabs show the waterway chosen for them; its code is kept out of sight.
    QWidget* makeRiverChooser()
    {
        riverChooser_ = new QWidget;
        auto* row = new QHBoxLayout(riverChooser_);
        row->setContentsMargins(0, 0, 0, 0);
        auto* prompt = new QLabel(QStringLiteral("Seleccionar curso de agua:"));
        riverButton_ = ui::FormWindow::ellipsisButton(QStringLiteral("Abre ventana de cursos de agua definidos"));
        prompt->setBuddy(riverButton_);
        riverName_ = readOnlyEntry(40);
        riverName_->setObjectName(QStringLiteral("riverName"));
        row->addWidget(prompt);
        row->addWidget(riverButton_);
        row->addWidget(riverName_);
        row->addStretch(1);
        connect(riverButton_, &QPushButton::clicked, this, [this] { chooseRiver(); });
        return riverChooser_;
    }

    // No radio starts checked, which matches the blank type_. The button group makes the choice
    // exclusive.
    QWidget* makeTypeFilter()
    {
        typeFilter_ = new QGroupBox(QStringLiteral("Mostrar solamente los que se correspondan con:"));
        typeFilter_->setObjectName(QStringLiteral("typeFilter"));
        auto* grid = new QGridLayout(typeFilter_);
        auto* group = new QButtonGroup(typeFilter_);
        int i = 0;
        // The order here is the order on screen, five to a row: the eighth letter, I, has i = 7
        // and lands in row 1, column 2.
        for (const char* letter : {"C", "B", "E", "Y", "P", "X", "O", "I", "Q", "R"}) {
            const QString l = QString::fromLatin1(letter);
            auto* radio = new QRadioButton(places::typeLabel(l, places::TypeLabels::PlacesFilter));
            group->addButton(radio);
            grid->addWidget(radio, i / 5, i % 5);
            ++i;
            // The letter is captured by value because l ends with each pass of the loop. The
            // signal is clicked, so choosing the checked type again also rereads the list.
            connect(radio, &QRadioButton::clicked, this, [this, l] {
                type_ = l;
                list().refresh();
                count();
            });
        }
        // Column 5 holds nothing and takes the spare width, which keeps the radios together on the
        // left.
        grid->setColumnStretch(5, 1);
        return typeFilter_;
    }

    // The highlighted place's services and type, and the number of places listed.
    QWidget* makeSidePanel()
    {
        auto* panel = new QWidget;
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);

        auto* services = new QGroupBox(QStringLiteral("Servicios"));
        services->setObjectName(QStringLiteral("services"));
        auto* serviceRows = new QGridLayout(services);
        // Each flag points at a field of the global place record, not at a copy, so the box can be
        // set later from whichever place is loaded then.
        const struct {
            db::String* flag;
            const char* caption;
        } flags[] = {
            {&LUG::SERVICIOS, "Agua:"}, {&LUG::ENERGIA, "Luz:"},     {&LUG::COMBUSTIBLE, "Nafta:"},
            {&LUG::GASOIL, "Gas Oil:"}, {&LUG::COMIDA, "Víveres:"}, {&LUG::AMARRAS, "Amarras:"},
            {&LUG::MECANICA, "Mecánica:"}, {&LUG::RECOBASURA, "Rec. residuos:"},
        };
        int i = 0;
        for (const auto& f : flags) {
            QCheckBox* box = shown(new QCheckBox(QString::fromUtf8(f.caption)));
            serviceRows->addWidget(box, i / 2, i % 2);
            serviceBoxes_.append({f.flag, box});
            ++i;
        }
        auto* vhfRow = new QHBoxLayout;
        vhfRow->addWidget(new QLabel(QStringLiteral("VHF:")));
        vhf_ = readOnlyEntry(15);
        vhfRow->addWidget(vhf_);
        vhfRow->addStretch(1);
        // After eight flags i is 8, so this row is 4, just below the last boxes, across both
        // columns. The sum relies on an even number of flags: with nine, i / 2 would still be 4,
        // the row of the ninth box.
        serviceRows->addLayout(vhfRow, i / 2, 0, 1, 2);
        column->addWidget(services);

        QList<QPair<QString, QString>> options;
        for (const QString& letter : places::typeLetters())
            options.append({places::typeLabel(letter, places::TypeLabels::PlacesWindow), letter});
        types_ = new places::TypeDisplay(QStringLiteral("Tipo de lugar"), options, 2);
        types_->setObjectName(QStringLiteral("types"));
        column->addWidget(types_);

        auto* totalRow = new QHBoxLayout;
        totalRow->addWidget(new QLabel(QStringLiteral("Total de lugares relevados:")));
        total_ = readOnlyEntry(8);
        total_->setObjectName(QStringLiteral("total"));
        total_->setAlignment(Qt::AlignRight);
        totalRow->addWidget(total_);
        column->addLayout(totalRow);

        column->addSpacing(8);
        // Creates the button and adds it to the column at once, so the order of calls is the order
        // on screen; the braced list below is evaluated left to right. Auto-default is off so that
        // Enter does not press a button in a dialog.
        const auto button = [&](const QString& caption, std::function<void()> action, const QString& tip = {}) {
            auto* b = new QPushButton(caption);
            b->setAutoDefault(false);
            b->setToolTip(tip);
            connect(b, &QPushButton::clicked, this, std::move(action));
            column->addWidget(b);
            return b;
        };
        // the highlighted place's: none while the list is empty
        for (QPushButton* b :
             {button(QStringLiteral("Características del lugar"), [this] { showPlace(QStringLiteral("VerCaracLugar")); }),
              button(QStringLiteral("Notas relacionadas"), [this] { showPlace(QStringLiteral("VerObsLugar")); }),
              button(QStringLiteral("Imágenes y textos"), [this] { showPlace(QStringLiteral("BrowseLugFotos")); }),
              button(QStringLiteral("Imprimir"), [this] { print(); },
                     QStringLiteral("Realiza la impresión del lugar seleccionado"))})
            list().addRowButton(b);
        button(QStringLiteral("Importar del GPS"), [this] { importFromGps(); });
        column->addStretch(1);
        return panel;
    }

    // Only visibility changes here. river_ and type_ keep their values while another tab is shown,
    // so coming back finds the same choice.
    void showTabControls()
    {
        const int tab = list().currentTab();
        riverChooser_->setVisible(tab == ByRiverAndLatitude || tab == ByRiverAndLongitude);
        typeFilter_->setVisible(tab == ByType);
    }

    // The number of places the tab's order and conditions hold: what it can show.
    void count()
    {
        // The count comes before failed() is asked, so a failure of the count itself is noticed.
        // Zero and failure both leave the entry blank.
        const qint64 places = list().view().count();
        total_->setText(places == 0 || list().view().failed() ? QString() : QString::number(places));
    }

    // The LUG fields are read only while the list has a row. On an empty list everything is
    // cleared, so the values of the last place shown do not linger.
    void showHighlighted()
    {
        const bool any = !list().isEmpty();
        for (const auto& [flag, box] : serviceBoxes_)
            box->setChecked(any && places::isOffered(*flag));
        vhf_->setText(any ? LUG::CANALVHF.get() : QString());
        types_->setType(any ? LUG::TIPOLUGAR.get() : QString());
    }

    void chooseRiver()
    {
        // Viewing, the window opens nothing of its own.
        if (request() == sys::ViewRecord)
            return;
        // river_ changes only when the picker completes. With river_ at 12, choosing 15 makes it
        // 15; cancelling leaves 12, which is then checked like any other code.
        RIO::CODIDENTRIO = river_;
        if (pickRiver())
            river_ = RIO::CODIDENTRIO;
        // A code that names no waterway (deleted meanwhile) asks for another.
        if (!river_.isEmpty() && !riverExists()) {
            if (!pickRiver()) {
                riverButton_->setFocus();
                return;
            }
            river_ = RIO::CODIDENTRIO;
        }
        // riverExists() is called for its effect too: it reads the waterway of river_ into the
        // buffer, so the name taken next belongs to that code. Code 0 skips the read and shows a
        // blank name.
        riverName_->setText(river_.isEmpty() || !riverExists() ? QString() : RIO::NOMBRE.get());
        list().refresh();
        count();
    }

    // The request is set right before the call and the response read right after it, since both
    // are globals that other procedures share. On true the chosen code is in RIO::CODIDENTRIO,
    // where chooseRiver() takes it from.
    bool pickRiver()
    {
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QStringLiteral("SeleccionarRios"));
        return GLOBALRESPONSE == sys::RequestCompleted;
    }

    // The waterway of the river tabs, read into the waterways' buffer.
    bool riverExists()
    {
        RIO::CODIDENTRIO = river_;
        return Access::RIOS.TryFetch(RIO::PORCODIGO) == sys::Benign;
    }

    // Characteristics, notes, files: of the highlighted place, nothing on an empty list.
    void showPlace(const QString& procedure)
    {
        // The called procedure finds its place in the record buffer, so the highlighted row must
        // be read first; if that read fails nothing opens.
        if (list().isEmpty() || !list().readSelection())
            return;
        ui::callProcedure(procedure);
        list().refresh();
    }

    // The waterway tabs have a listing each, in the tab's own order. With no waterway chosen the
    // code is 0, and that listing raises an error instead of printing. A viewing window can print
    // only these two.
    void print()
    {
        const int tab = list().currentTab();
        if (tab == ByRiverAndLatitude || tab == ByRiverAndLongitude) {
            // the listing prints the waterway in the waterways' buffer: this tab's
            RIO::CODIDENTRIO = river_;
            ui::callProcedure(tab == ByRiverAndLatitude ? QStringLiteral("PrintLugaresxRioxLat")
                                                        : QStringLiteral("PrintLugaresxRioxLong"));
        } else if (request() != sys::ViewRecord) {
            ui::callProcedure(QStringLiteral("PrintLugares"));
        }
        // The listings go through the same places file and LUG fields that this window shows, so
        // the list is read again afterwards.
        list().refresh();
    }

    // Also on an empty catalogue: the first import is how many users fill it.
    void importFromGps()
    {
        ui::callProcedure(QStringLiteral("VentanaDatosWpyGPS"));
        list().refresh();
        count();
    }

    // A stored route point copies its place: such a place is kept, and the message
    // names the route of the first point found. Points that could not be read keep
    // it too (the read has said why).
    bool usedByStoredRoute()
    {
        if (list().isEmpty())
            return false;
        list().loadSelection();
        // Kept in a local because the search below needs the code twice: once to position on the
        // key and once to compare with the point found.
        const qint64 place = LUG::CODINTLUG.get();
        // These two last until the function returns, whichever return is taken, and cover both
        // files the check moves in.
        const db::KeptFile points(Access::DETDERROTEROS);
        const db::KeptFile routes(Access::CABDERROTEROS);
        DETDERROTEROS.clear();
        DRT::CODLUGA = place;
        // With the buffer cleared and only the place set, the search starts at the first point
        // whose key is not below that place.
        Access::DETDERROTEROS.SetKeyFrom(DRT::PORLUGAR);
        // No next point has two meanings. At the end of the file readFailed() is false and the
        // place may go; after a read error it is true and the place stays.
        if (Access::DETDERROTEROS.TryNext() != sys::Benign)
            return Access::DETDERROTEROS.readFailed();
        // The next point may belong to a later place: looking for 40 among points of 35 and 52
        // finds 52, so 40 is unused. As the key is ordered by place, one read settles it.
        if (DRT::CODLUGA.get() != place)
            return false;
        CABDERROTEROS.clear();
        CDT::NROREGISTRO = DRT::NROREGISTRO;
        // A route header that cannot be fetched leaves the name blank, but the place is still
        // kept.
        const QString route =
            Access::CABDERROTEROS.TryFetch(CDT::PORCODIGO) == sys::Benign ? CDT::DESCRISINTETICA.get() : QString();
        sys::notify(QStringLiteral("Lugar en derrotero: ") + route + QStringLiteral("|Imposible eliminarlo!"));
        return true;
    }

    db::Long river_;        // LOC:CODIDENTRIO, the waterway of the river tabs (0: places on none)
    db::String type_{1};    // LOC:TIPOLUGAR, the type of the type tab
    // These widgets are owned by their Qt parents once laid out, so the class never deletes them.
    QWidget* riverChooser_ = nullptr;
    QPushButton* riverButton_ = nullptr;
    QLineEdit* riverName_ = nullptr;   // LOC:NOMBRIO
    QGroupBox* typeFilter_ = nullptr;
    QLineEdit* total_ = nullptr;       // LOC:TOTLUG
    QLineEdit* vhf_ = nullptr;
    QList<QPair<db::String*, QCheckBox*>> serviceBoxes_;
    places::TypeDisplay* types_ = nullptr;
};

} // namespace

void BrowseLugares() { ui::run<PlaceList>(); }

// Procedures are called by a name in a string, as print() does, so this name must stay the one
// that callers spell.
KELN_PROCEDURE(BrowseLugares)
