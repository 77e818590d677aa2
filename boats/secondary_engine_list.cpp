// The current boat's generators and other secondary engines, installed or not:
// an engine taken off the boat stays listed with its date, so that its uses and
// files can still be looked up. From here the user reaches an engine's form, its
// uses, its files and the printed valuation.
#include "component_lists.h"
#include "current_boat.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/control_look.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Caption and stored letter of each fuel. addFuelRadios makes one button for each pair, in this
// order, and showHighlighted compares the letter with the engine's, so the letters must be those
// the engine form stores.
const QList<QPair<QString, QString>> fuels{{QStringLiteral("Nafta"), QStringLiteral("N")},
                                           {QStringLiteral("Diesel"), QStringLiteral("D")},
                                           {QStringLiteral("Eléctrico"), QStringLiteral("E")},
                                           {QStringLiteral("Gas"), QStringLiteral("G")}};

class SecondaryEngineList : public ui::ListWindow {
public:
    SecondaryEngineList() : ListWindow(QStringLiteral("BrowseMotoresSec"), MOTORSEC)
    {
        // Copied once as the window opens. The title, the row condition and the boat of a new
        // engine all use this copy, so they agree with each other even if the global number
        // changes meanwhile.
        boat_ = GLO::NROINTERNO.get();
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Motores secundarios del "), boat_.get()));
        boats::showsCurrentBoat(*this);

        ui::BrowseList& l = list();
        l.setOrder(&MTS::POREMBARCACION);
        l.setConditions([this](db::View& v) { v.addEquals(MTS::CODIDENT, boat_); });
        l.setStepLocator(MTS::NROINTTIPACC);
        // The class and sector columns below read fields of these two tables, so each engine row
        // has to bring its class and its sector along.
        l.addJoin(TIPOSACC, TIA::PORNROINTTIPACC, {&MTS::NROINTTIPACC});
        l.addJoin(SECTORES, SEC::PORCODINTERNO, {&MTS::CODIDENTSECTO});
        l.addColumn(MTS::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 80);
        l.addColumn(MTS::MODELO, QStringLiteral("Modelo"), QStringLiteral("@s20"), 80);
        l.addColumn(MTS::FECFABRIC, QStringLiteral("Año"), QStringLiteral("@n04b"), 24).right();
        l.addColumn(MTS::HP, QStringLiteral("Hp."), QStringLiteral("@n5.0"), 24).right();
        l.addHeaderGroup(QStringLiteral("Modelo"), 1, 3);
        l.addColumn(TIA::DESCRIPCION, QStringLiteral("Clase"), QStringLiteral("@s45"), 140);
        // The removal date goes in with the sector's description because the list also holds
        // engines that are no longer on board.
        l.addComputed(QStringLiteral("Ubicación"), QStringLiteral("@s30"), 120,
                      [] { return boats::placeOnBoard(MTS::FECBAJA.get(), SEC::DESCRIPCION.get()); });
        // Width 0 keeps the two ids in the row without showing them.
        l.addColumn(MTS::CODIDENTSEC, QStringLiteral("Cod Ident Sec"), QStringLiteral("@n-14"), 0);
        l.addColumn(MTS::CODIDENT, QString(), QStringLiteral("@n-14"), 0);

        // the highlighted engine, below the list
        l.addDetailGroup(QString());
        l.addDetail(QStringLiteral("Proveedor:"), MTS::FABRICANTE, QStringLiteral("@s30"));
        l.addDetail(QStringLiteral("Aceite utilizado:"), MTS::ACEITE, QStringLiteral("@s20"));
        l.addDetail(QStringLiteral("Nro. de serie:"), MTS::NROSERIE, QStringLiteral("@s30"));
        l.addDetail(QStringLiteral("Valor:"), MTS::PRECIO, QStringLiteral("@N$-15.2B"));
        l.addDetail(QStringLiteral("Instalado el:"), MTS::FECINSTALA, QStringLiteral("@d06b"));
        l.addDetailGroup(QString());
        l.addDetailText(QStringLiteral("Observaciones:"), MTS::OBSERV, 3);
        addFuelRadios();

        setSelectButton(QStringLiteral("Seleccionar"));
        setFormButtons(QStringLiteral("UpdateMotorSec"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        uses_ = addButton(QStringLiteral("Ver usos"),
                          [this] { boats::callForHighlighted(list(), QStringLiteral("BrowseusoMotSec")); });
        files_ = addButton(QStringLiteral("Ver fotos/imágenes"),
                           [this] { boats::callForHighlighted(list(), QStringLiteral("VerFotosMotorSec")); });
        // A local pointer is enough here: showHighlighted switches only the uses and files
        // buttons, so printing stays available when no engine is highlighted.
        QPushButton* print = addButton(QStringLiteral("Imprimir"), [] {
            // Zeroed before the call, so the listing does not start with a request left over from
            // an earlier one.
            GLOBALREQUEST = 0;
            ui::callProcedure(QStringLiteral("PrintMotorSec"));
        });
        print->setToolTip(QStringLiteral("Presione para imprimir listado detallado "));
        setCloseButton(QStringLiteral("Cerrar"));
        // Keeps the fuel buttons and the two switched buttons in step with the highlighted row.
        // They have no other update in this class.
        connect(&l, &ui::BrowseList::rowShown, this, [this] { showHighlighted(); });
        resize(760, 520);
    }

    // A new engine is of the listed boat.
    void callForm(int request) override
    {
        // The parameter hides the method of the same name, hence this->. The window's own request
        // is tested, not the one asked for: a list opened for viewing neither adds, changes nor
        // deletes engines.
        if (this->request() == sys::ViewRecord)
            return;
        ui::callRowForm(list(), QStringLiteral("UpdateMotorSec"), request,
                        {.newRecordValues = [this] { MTS::CODIDENT = boat_.get(); }, .before = {}, .after = {}});
    }

private:
    void addFuelRadios()
    {
        auto* box = new QGroupBox(QStringLiteral("Combustible que utiliza"), this);
        auto* row = new QHBoxLayout(box);
        for (const auto& [caption, value] : fuels) {
            auto* radio = new QRadioButton(caption, box);
            radio->setProperty("fuel", value);
            // Together with the missing focus this leaves the button deaf to both mouse and
            // keyboard, so only showHighlighted changes it. The fuel itself is edited in the
            // engine form.
            radio->setAttribute(Qt::WA_TransparentForMouseEvents);
            radio->setFocusPolicy(Qt::NoFocus);
            ui::showReadOnly(radio, true);
            row->addWidget(radio);
            fuelRadios_.append(radio);
        }
        row->addStretch(1);
        // Position 1 puts the box second in the window's layout. The cast is unchecked and relies
        // on the base class having laid the window out in a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, box);
    }

    // With an empty list the record buffer is not read: the fuel stays empty, no letter matches
    // and all the buttons are cleared.
    void showHighlighted()
    {
        const bool rows = !list().isEmpty();
        uses_->setEnabled(rows);
        files_->setEnabled(rows);
        const QString fuel = rows ? MTS::TIPOCOMB.get() : QString();
        for (QRadioButton* radio : fuelRadios_) {
            // Qt refuses to uncheck the marked button of an exclusive group. Going from a Diesel
            // engine to one without a fuel would leave Diesel marked, so exclusivity is lifted
            // while the mark is set and restored afterwards.
            radio->setAutoExclusive(false);
            radio->setChecked(radio->property("fuel").toString() == fuel);
            radio->setAutoExclusive(true);
        }
    }

    db::Long boat_;
    QPushButton* uses_ = nullptr;
    QPushButton* files_ = nullptr;
    QList<QRadioButton*> fuelRadios_;
};

} // namespace

// The list of the current boat: with none there is nothing to list.
void BrowseMotoresSec() { boats::runOnCurrentBoat<SecondaryEngineList>(); }

KELN_PROCEDURE(BrowseMotoresSec)
