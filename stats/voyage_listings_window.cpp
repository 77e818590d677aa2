/*
 * Offers six check boxes for what to print of the chosen voyages and turns the ticked ones into
 * report procedures called by name. Boxes are created in one order and printed in another: a box's
 * position tells which listing it stands for, and a separate table gives the order of the reports.
 * Printing leaves the window as it is, and the cancel button finishes it.
 */
#include "voyage_listings_window.h"

#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stats {

QStringList listingProcedures(const QList<VoyageListing>& ticked)
{
    // The order here is the print order, not the enum's: with Logbook and Summaries ticked, the
    // two summary reports run first and the full logbook after them. One listing may stand for
    // several procedures.
    static const QList<std::pair<VoyageListing, QStringList>> kOrder = {
        {VoyageListing::Measurements, {QStringLiteral("ListTravSeldeBitacoraMediPer")}},
        {VoyageListing::Consumption, {QStringLiteral("ListTravSeldeEstadTravC")}},
        {VoyageListing::CrewLists, {QStringLiteral("ListTravSeldePlanilladeRolTravesiaC")}},
        {VoyageListing::Summaries,
         {QStringLiteral("ListTravSeldeResumenTravesias"), QStringLiteral("ListTravSeldeResumenTravesiasDeta")}},
        {VoyageListing::Logbook, {QStringLiteral("ListTravSeldeBitacoraCompleta")}},
        {VoyageListing::Comparative, {QStringLiteral("ListTravSeldeResumenComparativoAnual")}},
    };
    QStringList procedures;
    for (const auto& [listing, names] : kOrder)
        if (ticked.contains(listing))
            procedures << names;
    return procedures;
}

VoyageListingsWindow::VoyageListingsWindow() : Window(QStringLiteral("VentanaSelLisTrav"))
{
    setWindowTitle(QStringLiteral("Listados de travesías"));
    setEnterMovesFocus(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Seleccione los listados a imprimir:")));
    // in the window's order, which is the enum's
    for (const char* text : {"Bitácora completa", "Mediciones", "Consumos", "Planilla de rol",
                             "Planillas de resumen de travesías", "Cuadro comparativo"}) {
        auto* box = new QCheckBox(QString::fromUtf8(text));
        // The position in boxes_ is the listing's enum value: box() goes from listing to position
        // and printTicked() from position to listing. A new listing therefore needs its caption at
        // the same place here as in the enum.
        boxes_.append(box);
        layout->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    print_ = new QPushButton(QStringLiteral("Imprimir"));
    cancel_ = new QPushButton(QStringLiteral("Cancelar"));
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(print_, &QPushButton::clicked, this, [this] { printTicked(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(sys::RequestCancelled); });
}

void VoyageListingsWindow::printTicked()
{
    QList<VoyageListing> ticked;
    for (int i = 0; i < boxes_.size(); ++i)
        if (boxes_.at(i)->isChecked())
            ticked << VoyageListing(i);
    // each report is modal: the next starts when the previous preview closes
    for (const QString& procedure : listingProcedures(ticked))
        ui::callProcedure(procedure);
}

} // namespace stats

void VentanaSelLisTrav()
{
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    ui::run<stats::VoyageListingsWindow>();
}

KELN_PROCEDURE(VentanaSelLisTrav)
