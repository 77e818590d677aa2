// The boat's usual crew: the people of the crew pool who usually sail on the
// current boat, each with the position held on board, from which a new voyage
// takes its crew; and the form of one of them. A row keeps a copy of its
// position's level, taken as its position is chosen, so that the crew lists in
// hierarchy order.
#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "voyages/crew_fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const boats::CurrentBoatRecord newDefaultCrewMember{
    "Tripxdef:Ficha", TRIPXDEF, TPF::CODIDENT,
    "a person is added to the current boat's usual crew, the only boat's its list shows"};

// What a usual crew row records of its position, taken only when it is chosen anew
// (validateForm, and the position list as it is chosen).
[[maybe_unused]] const bool defaultCrewRowCopies =
    db::derives({"Tripxdef:Ficha"}, TPF::NIVEL, {&TPF::CARGO}, "the position's level, as the position is chosen");

class DefaultCrewList : public ui::ListWindow {
public:
    DefaultCrewList() : ListWindow(QStringLiteral("BrowseTripuxDef"), TRIPXDEF)
    {
        setWindowTitle(QStringLiteral("Tripulación por defecto"));
        setEnterMovesFocus(true);
        boats::showsCurrentBoat(*this);
        ui::BrowseList& l = list();
        l.setOrder(&TPF::PORBARCOYCARGO);
        l.setConditions([](db::View& v) { v.addEquals(TPF::CODIDENT, GLO::NROINTERNO); });
        l.addJoin(TRIPULANTES, TRI::PORCODIGO, {&TPF::CODIDENTTRIPU});
        l.addJoin(CARGOS, CTP::PORCARGO, {&TPF::CARGO});
        l.setStepLocator(TPF::NIVEL);
        l.addColumn(TRI::APEYNOMBRE, QStringLiteral("Apellido y nombre"), QStringLiteral("@s30"), 120);
        l.addColumn(TRI::HABINAU, QStringLiteral("Título habilitante"), QStringLiteral("@s50"), 150);
        l.addColumn(CTP::DESCARGO, QStringLiteral("Puesto / Función"), QStringLiteral("@s20"), 80);
        l.addDetailText(QStringLiteral("Comentarios:"), TRI::COMENTARIOS, 3);

        photo_ = voyages::addPhotoBesideList(*this, l);

        setSelectButton(QStringLiteral("&Elegir"));
        setFormButtons(QStringLiteral("Tripxdef:Ficha"), QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                       QStringLiteral("&Borrar"));
        setCloseButton(QStringLiteral("Salir"));
        connect(&l, &ui::BrowseList::rowShown, this, [this] { showPhoto(); });
        connect(&l, &ui::BrowseList::tabApplied, this, [this] { showPhoto(); });
        resize(860, 480);
    }

    void callForm(int request) override
    {
        ListWindow::callForm(request);
        showPhoto();
    }

private:
    void showPhoto() { photo_->showFile(list().isEmpty() ? QString() : TRI::FOTO.get().trimmed()); }

    ui::ImageBox* photo_;
};

class DefaultCrewForm : public ui::FormWindow {
public:
    DefaultCrewForm() : FormWindow(QStringLiteral("Tripxdef:Ficha"), TRIPXDEF)
    {
        setEnterMovesFocus(true);
        setTitles(QStringLiteral("Agregar navegante habitual"), QStringLiteral("Cambiar navegante habitual"));
        // The person is chosen from the crew pool; an id that names nobody (the
        // person removed meanwhile) opens the pool again as the row is saved.
        ui::Lookup person;
        person.value = &TPF::CODIDENTTRIPU;
        person.table = &TRIPULANTES;
        person.key = &TRI::PORCODIGO;
        person.keyField = &TRI::CODIDENTTRIPU;
        person.pickList = QStringLiteral("BrowseTripulantes");
        person.describe = [] { return TRI::APEYNOMBRE.get(); };
        person.acceptedAfterPick = true;
        addLookupRow(QStringLiteral("Navegante:"), QStringLiteral("Abre la ventana de bolsa de navegantes"),
                     std::move(person));
        position_ = &voyages::addPositionList(*this, TPF::CARGO, TPF::NIVEL);
        position_->prompt()->setText(QStringLiteral("Puesto / Función habitual:"));
        photo_ = new ui::ImageBox;
        photo_->setObjectName(QStringLiteral("photo"));
        photo_->setFixedSize(160, 200);
        photo_->hide();
        currentPage()->addRow(QString(), photo_);
        okButton()->setText(QStringLiteral("Aceptar"));
    }

protected:
    void primeFields() override { newDefaultCrewMember.putInNewRecord(); }

    // The person chosen shows with the photo, when there is one.
    void onRefresh() override
    {
        const db::KeptFile kept(Access::TRIPULANTES);
        const bool shown = voyages::readPerson(TPF::CODIDENTTRIPU.get()) && !TRI::FOTO.isEmpty();
        photo_->showFile(shown ? TRI::FOTO.get().trimmed() : QString());
        photo_->setVisible(shown);
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        positionAsRead_ = isChange() ? TPF::CARGO.get() : -1;
    }

    // The row keeps the level it recorded: it is the position's only when a
    // position is chosen here (the position list), and 0 with none.
    bool validateForm() override
    {
        const bool chosenHere = TPF::CARGO.get() != positionAsRead_;
        if (TPF::CARGO.get() <= 0) {
            if (chosenHere)
                TPF::NIVEL = 0;
            return true;
        }
        const db::KeptFile kept(Access::CARGOS);
        if (!voyages::readPosition(TPF::CARGO.get())) {
            sys::notify(QStringLiteral("Debe definir un cargo válido"));
            position_->widget()->setFocus();
            return false;
        }
        if (chosenHere)
            TPF::NIVEL = CTP::NIVEL.get();
        return true;
    }

private:
    qint64 positionAsRead_ = -1;
    ui::FieldControl* position_;
    ui::ImageBox* photo_;
};

} // namespace

void BrowseTripuxDef() { ui::run<DefaultCrewList>(); }
void TripxdefFicha() { ui::run<DefaultCrewForm>(); }

KELN_PROCEDURE(BrowseTripuxDef)
KELN_PROCEDURE_NAMED("Tripxdef:Ficha", TripxdefFicha)
