// The crew pool: everyone who sails or may sail on the owner's boats, whatever the
// boat. Its window is a menu window and the pick list of persons of every other
// window; its form adds, changes and deletes a person. A person who sailed, spent
// or consumed something, or embarked or left during a leg stays: the dictionary
// refuses the delete.
#include "boats/picture_path.h"
#include "boats/province_link.h"
#include "data/dictionary.h"
#include "voyages/crew_fields.h"
#include "voyages/keln3.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_window.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Nothing reads this constant: it exists so that the call runs as the program starts, declaring
// that UpdateTripulantes writes TRI::PAIS out of TRI::PROVINCIA. The writing itself is done by the
// accepted step of the province lookup in PersonForm; the two must be changed together.
[[maybe_unused]] const bool countryOfProvince =
    db::derives({"UpdateTripulantes"}, TRI::PAIS, {&TRI::PROVINCIA},
                "a crew member's country, its province's as the province is chosen");

// The letters are those the radios of PersonForm store. Any other value, an empty one included,
// gives an empty text, so the detail stays blank instead of showing a raw letter; a letter added
// to the radios needs its word here too.
QString sexName(const QString& letter)
{
    if (letter == QLatin1String("F"))
        return QStringLiteral("Femenino");
    if (letter == QLatin1String("M"))
        return QStringLiteral("Masculino");
    return {};
}

// The constructor sets up the list; afterwards the photo follows the row shown, and the total is
// counted again whenever the list may have changed: a tab applied, a form called, the window back
// in front.
class CrewPool : public ui::ListWindow {
public:
    CrewPool() : ListWindow(QStringLiteral("BrowseTripulantes"), TRIPULANTES)
    {
        setWindowTitle(QStringLiteral("Bolsa de navegantes"));
        keepPositionIn(&KELN3::frame().ini());
        setEnterMovesFocus(true);
        ui::BrowseList& l = list();
        l.addTab(QStringLiteral("Ordenados x apellidos"), &TRI::PORAPELLIDO);
        // Tab 0 is the one added just above, so the tab has to exist before its locator is set.
        l.setEntryLocator(0, TRI::APEYNOMBRE,
                          QStringLiteral("Tipear las primeras letras del apellido deseado y presiona la tecla TAB"));
        l.locatorEntry()->setMaxLength(30);
        l.addColumn(TRI::APEYNOMBRE, QStringLiteral("Apellido y Nombres"), QStringLiteral("@s30"), 130);

        l.addDetailGroup(QString());
        l.addDetail(QStringLiteral("Nro. de documento:"), TRI::NRODNI, QStringLiteral("@n11b"));
        l.addDetail(QStringLiteral("Nro. de  pasaporte:"), TRI::NROPASAPORTE, QStringLiteral("@s15"));
        l.addDetail(QStringLiteral("Habilitación náutica:"), TRI::HABINAU, QStringLiteral("@s50"));
        l.addDetail(QStringLiteral("Fecha de nacimiento:"), TRI::FECNAC, QStringLiteral("@d06b"));
        l.addDetail(QStringLiteral("Sexo"), [] { return sexName(TRI::SEXO.get()); });
        l.addDetail(QStringLiteral("Actividad:"), TRI::ACTIVIDAD, QStringLiteral("@s40"));
        l.addDetailGroup(QString());
        l.addDetail(QStringLiteral("Domicilio:"), TRI::DOMICILIO, QStringLiteral("@s50"));
        l.addDetail(QStringLiteral("Localidad:"), TRI::LOCALIDAD, QStringLiteral("@s50"));
        l.addDetail(QStringLiteral("Cód. Postal:"), TRI::CODPOSTAL, QStringLiteral("@s20"));
        // a province's and a country's names, as long as their records keep them,
        // are shown whole
        for (QLineEdit* e : {l.addDetail(QStringLiteral("Provincia:"), TRI::PROVINCIA, QStringLiteral("@s40")),
                             l.addDetail(QStringLiteral("Pais:"), TRI::PAIS, QStringLiteral("@s40"))})
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('n'))) + 12);
        l.addDetail(QStringLiteral("Teléfonos:"), TRI::TELEFONOS, QStringLiteral("@s50"));
        l.addDetail(QStringLiteral("e-mail:"), TRI::EMAIL, QStringLiteral("@s40"));
        l.addDetailGroup(QString(), false);
        l.addDetailText(QStringLiteral("Comentarios:"), TRI::COMENTARIOS, 3);

        photo_ = voyages::addPhotoBesideList(*this, l);

        auto* totalRow = new QHBoxLayout;
        totalRow->addStretch(1);
        totalRow->addWidget(new QLabel(QStringLiteral("Total de personas en la lista:")));
        total_ = new QLineEdit(this);
        total_->setObjectName(QStringLiteral("total"));
        total_->setReadOnly(true);
        total_->setFocusPolicy(Qt::NoFocus);
        total_->setAlignment(Qt::AlignRight);
        total_->setFixedWidth(total_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        totalRow->addWidget(total_);
        // The cast is unchecked: it holds only while the base window's own layout is a
        // QVBoxLayout. Index 1 puts the row after that layout's first item.
        static_cast<QVBoxLayout*>(this->layout())->insertLayout(1, totalRow);

        setSelectButton(QStringLiteral("&Seleccionar"));
        setFormButtons(QStringLiteral("UpdateTripulantes"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));
        // The handler takes the path from the TRI buffer, not from the signal, so the buffer must
        // hold the row shown when rowShown is sent.
        connect(&l, &ui::BrowseList::rowShown, this, [this] { photo_->showFile(TRI::FOTO.get()); });
        connect(&l, &ui::BrowseList::tabApplied, this, [this] { showTotal(); });
        resize(820, 560);
    }

    void callForm(int request) override
    {
        // The base call comes first: counted before it, the total would miss a person the form
        // adds or deletes.
        ListWindow::callForm(request);
        showTotal();
    }

protected:
    void backInFront() override
    {
        // Other windows may have changed the pool while this one was behind, so the count is taken
        // anew.
        ListWindow::backInFront();
        showTotal();
    }

private:
    // The whole pool, not the page shown.
    void showTotal() { total_->setText(QString::number(list().view().count())); }

    ui::ImageBox* photo_;
    QLineEdit* total_;
};

// The fields work on the shared TRI buffer, and the lookups tie province and country together:
// accepting a province rewrites the country, and countryFollowsProvince then decides whether the
// country can still be typed.
class PersonForm : public ui::FormWindow {
public:
    PersonForm() : FormWindow(QStringLiteral("UpdateTripulantes"), TRIPULANTES)
    {
        setTitles(QStringLiteral("Ingreso a la bolsa de navegantes"), QStringLiteral("Actualizar bolsa de navegantes"));
        keepPositionIn(&KELN3::frame().ini());
        addTab(QStringLiteral("Datos"));
        addEntry(TRI::APEYNOMBRE, QStringLiteral("Apellido y Nombres:"), QStringLiteral("@s30"),
                 QStringLiteral("Ingrese el apellido y nombre del tripulante"));
        addEntry(TRI::DOMICILIO, QStringLiteral("Domicilio:"), QStringLiteral("@s50"),
                 QStringLiteral("Ingrese el domicilio, calle y nro."));
        addEntry(TRI::LOCALIDAD, QStringLiteral("Localidad:"), QStringLiteral("@s50"),
                 QStringLiteral("Ingrese la localidad"));
        addEntry(TRI::CODPOSTAL, QStringLiteral("Código Postal:"), QStringLiteral("@s20"),
                 QStringLiteral("Ingrese el código postal"));
        ui::FieldControl& province = addEntry(TRI::PROVINCIA, QStringLiteral("Provincia:"), QStringLiteral("@s40"),
                                              QStringLiteral("Descripción de la provincia"));
        QPushButton* provinces = ellipsisButton(QStringLiteral("Abre la ventana de provincias"));
        addBeside(provinces);
        ui::FieldControl& country = addEntry(TRI::PAIS, QStringLiteral("País:"), QStringLiteral("@s40"),
                                             QStringLiteral("Descripción del país"));
        country_ = &country;
        countries_ = ellipsisButton(QStringLiteral("Abre ventana de países definidos"));
        addBeside(countries_);
        addEntry(TRI::TELEFONOS, QStringLiteral("Teléfonos:"), QStringLiteral("@s50"),
                 QStringLiteral("Ingrese los números de teléfono"));
        addEntry(TRI::EMAIL, QStringLiteral("e-mail:"), QStringLiteral("@s40"),
                 QStringLiteral("Ingrese el correo electrónico"));
        addEntry(TRI::ACTIVIDAD, QStringLiteral("Actividad:"), QStringLiteral("@s40"),
                 QStringLiteral("Ingrese la profesión, ocupación o actividad"));
        addEntry(TRI::NRODNI, QStringLiteral("Nro. de Documento:"), QStringLiteral("@n11b"),
                 QStringLiteral("Ingrese el número de documento nacional de identidad"));
        addEntry(TRI::NROPASAPORTE, QStringLiteral("Nro. de Pasaporte:"), QStringLiteral("@s20"),
                 QStringLiteral("Ingrese el número de pasaporte"));
        addEntry(TRI::FECNAC, QStringLiteral("Fecha de Nacimiento:"), QStringLiteral("@d06b"),
                 QStringLiteral("Ingrese la fecha de nacimiento, en formato ddmmaaaa"));
        addEntry(TRI::HABINAU, QStringLiteral("Habilitación náutica:"), QStringLiteral("@s50"));
        addEntry(TRI::NACIONALIDAD, QStringLiteral("Nacionalidad:"), QStringLiteral("@s40"),
                 QStringLiteral("Ingrese la nacionalidad "));
        addRadios(TRI::SEXO, QStringLiteral("Sexo"), {{"Femenino", "F"}, {"Masculino", "M"}},
                  QStringLiteral("Seleccione lo que corresponda"));

        // Made without a parent because the tab it belongs to comes later, while addPicturePath
        // already needs the box. It gets its parent below, once the photo tab exists.
        photo_ = new ui::ImageBox;
        ui::FileRequest request;
        request.title = QStringLiteral("Seleccione el archivo ");
        request.startFolder = QStringLiteral("bitacora/");
        request.filters = {{"*.jpg", "*.jpg"}, {"*.pcx", "*.pcx"}, {"*.bmp", "*.bmp"}, {"*.gif", "*.gif"},
                           {"Todos los archivos", "*.*"}};
        boats::addPicturePath(*this, TRI::FOTO, QStringLiteral("Nombre del archivo de la foto:"),
                              QStringLiteral("Ingrese el nombre del archivo de la foto"),
                              QStringLiteral("Abre ventana de selección de archivos"), *photo_, request);

        addTab(QStringLiteral("Comentarios"));
        addText(TRI::COMENTARIOS, QString(), 14, QStringLiteral("Tipee cualquier texto aclaratorio"));
        QWidget* photoTab = addTab(QStringLiteral("Foto"));
        photo_->setParent(photoTab);
        photo_->setMinimumSize(320, 300);
        currentPage()->addRow(photo_);
        // The path is edited on the first tab and the picture stands on the third: reading
        // TRI::FOTO at each change of tab brings the picture up to date with the buffer.
        connect(tabWidget(), &QTabWidget::currentChanged, this, [this] { photo_->showFile(TRI::FOTO.get()); });

        // The province is named, not coded, by its name and its country's: a name
        // not among the provinces, or one several countries have, opens their list.
        // The country follows the province typed or chosen here (a province left as
        // shown leaves both as stored); a crew member without a province may have a
        // country typed.
        ui::Lookup lookup;
        lookup.value = &TRI::PROVINCIA;
        lookup.table = &PROVINCIAS;
        lookup.key = &EST::PORNOMBRE;
        lookup.keyField = &EST::NOMBRE;
        lookup.find = [] { return boats::findProvince(TRI::PROVINCIA.get(), TRI::PAIS.get()); };
        lookup.pickList = QStringLiteral("BrowseProvincias");
        lookup.control = &province;
        lookup.button = provinces;
        // Relies on the EST buffer holding the province when one was found. When none was,
        // TRI::PAIS is left as it stands.
        lookup.accepted = [this, &country](bool found) {
            if (found) {
                // Emptied first, so that a province without a country code, or with one that
                // PAISES does not have, leaves no country of the former province behind. With
                // Uruguay stored and a province of Argentina chosen, the field goes from Uruguay
                // to empty to Argentina.
                TRI::PAIS.clear();
                PAI::CODIDPAIS = EST::CODIDPAIS;
                const db::KeptFile kept(Access::PAISES);
                if (!EST::CODIDPAIS.isEmpty() && Access::PAISES.TryFetch(PAI::PORCODIGO) == sys::Benign)
                    TRI::PAIS = PAI::NOMBRE.get();
                // The assignment above changed the record alone; the control shows the new country
                // once it loads the field again.
                country.load();
            }
            // Runs also when nothing was found: a province that was emptied must open the country
            // for typing again.
            countryFollowsProvince();
        };
        addLookup(std::move(lookup));

        // A country typed where no province gives it is one of the countries: a
        // name that is none of theirs opens their list, as the province's does.
        ui::Lookup ofCountry;
        // Unlike the province's, this lookup sets neither find nor accepted: a country is
        // identified by its name alone, and no other field is filled from it here.
        ofCountry.value = &TRI::PAIS;
        ofCountry.table = &PAISES;
        ofCountry.key = &PAI::PORNOMBRE;
        ofCountry.keyField = &PAI::NOMBRE;
        ofCountry.pickList = QStringLiteral("BrowsePaises");
        ofCountry.control = &country;
        ofCountry.button = countries_;
        addLookup(std::move(ofCountry));
    }

protected:
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        // A stored person may already have a province though no lookup has been accepted yet, so
        // the country's state has to be set before the window shows.
        countryFollowsProvince();
    }
    void onRefresh() override { photo_->showFile(TRI::FOTO.get()); }

private:
    // The country is typed only where no province gives it.
    void countryFollowsProvince()
    {
        // Going on in a view would make the country writable for a person without a province.
        if (isView())
            return;
        // The control's flag and its widget are set alike. With Salta as the province both are
        // read-only and the button is off; with an empty province all three are open.
        country_->readOnly = !TRI::PROVINCIA.isEmpty();
        country_->setReadOnly(country_->readOnly);
        // The button is locked too: otherwise a country picked from the list could contradict the
        // province.
        countries_->setEnabled(!country_->readOnly);
    }

    ui::ImageBox* photo_;
    ui::FieldControl* country_ = nullptr;
    QPushButton* countries_ = nullptr;
};

} // namespace

// These names are also used as text: CrewPool gives UpdateTripulantes as its form, so renaming a
// procedure means changing the strings as well.
void BrowseTripulantes() { ui::run<CrewPool>(); }
void UpdateTripulantes() { ui::run<PersonForm>(); }

KELN_PROCEDURE(BrowseTripulantes)
KELN_PROCEDURE(UpdateTripulantes)
