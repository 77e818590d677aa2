// The form of one place: its name, type, position, waterway and province on
// "Datos", the services of a club, port or landing stage, its characteristics and
// rating, and its notes. A change rewrites the stored route points that name the
// place in the same transaction as the place itself.
#include "place_fields.h"
#include "place_files.h"
#include "place_rules.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const char* const kTypeOrder[10] = {"P", "C", "E", "I", "Y", "Q", "X", "B", "R", "O"};   // ports and clubs first

class PlaceForm : public ui::FormWindow {
public:
    PlaceForm() : FormWindow(QStringLiteral("ActuLugares"), LUGARES)
    {
        setTitles(QStringLiteral("Ingreso de un nuevo lugar"), QStringLiteral("Cambiar datos de lugares"));
        addEntry(LUG::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s50"), QStringLiteral("Ingrese el nombre de lugar"));
        buildDataTab();
        buildServicesTab();
        addTab(QStringLiteral("Características"));
        addText(LUG::CARACTERISTICAS, QString(), 10,
                QStringLiteral("Tipear cualquier texto explicativo de las características del lugar"))
            .keepsHistory = false;
        addRadios(LUG::PUNTAJE, QStringLiteral("Calificación del lugar (si corresponde) "),
                  {{QStringLiteral("s/d"), QStringLiteral("0")},
                   {QStringLiteral("Malo"), QStringLiteral("1")},
                   {QStringLiteral("Regular"), QStringLiteral("2")},
                   {QStringLiteral("Normal"), QStringLiteral("3")},
                   {QStringLiteral("Agradable"), QStringLiteral("4")},
                   {QStringLiteral("Muy agradable"), QStringLiteral("5")}});
        addTab(QStringLiteral("Notas"));
        addText(LUG::OBSERVACIONES, QString(), 14, QStringLiteral("Tipear cualquier texto explicativo con notas sobre el lugar"))
            .keepsHistory = false;
        buildFilesTab();
    }

    bool servicesEnabled() const { return tabWidget()->isTabEnabled(servicesTab_); }

protected:
    void primeFields() override
    {
        LUG::LONGLETRA = "O";
        LUG::LATLETRA = "S";
        LUG::PUNTAJE = 0;
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        asOpened_ = LUGARES.save();
        pointsRead_ = isChange() ? places::readRoutePoints() : places::RoutePointsRead{};
        setServicesEnabled(!isInsert() && places::hasServices(LUG::TIPOLUGAR));
        // a new place was added as the form opened: its files can come before OK
        files_->setOwner(qint32(LUG::CODINTLUG.get()));
        files_->setReadOnly(isView());
    }

    // A route point or the place changed since the form read them: both as stored
    // now, so that the next OK carries what the user changes then over them.
    void readRecordsAgain() override
    {
        FormWindow::readRecordsAgain();
        asOpened_ = LUGARES.save();
        pointsRead_ = places::readRoutePoints();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Entering the type closes the services until a type is chosen again.
        if (event->type() == QEvent::FocusIn && typeRadios_.contains(watched))
            setServicesEnabled(false);
        return FormWindow::eventFilter(watched, event);
    }

    // A change writes the place and what the user changed of the copies of it that
    // stored route points carry in one transaction: both, or neither. The place is
    // written first, so a place the data layer refuses leaves the points as they
    // were.
    bool write() override
    {
        if (!isChange())
            return FormWindow::write();
        // A place refused by the data layer has said why, and may show the record
        // as another station left it: the form goes on from that record.
        return db::writeTogether({&Access::LUGARES, &Access::DETDERROTEROS}, [&] {
            return (LUGARES.save() == asOpened_ || Relate::LUGARES.Update(versionAsRead(), true) == sys::Benign)
                && places::copyChangesToRoutePoints(asOpened_, pointsRead_);
        });
    }

private:
    void buildDataTab()
    {
        addTab(QStringLiteral("Datos"));
        ui::FieldControl& type =
            addRadioGrid(LUG::TIPOLUGAR, QStringLiteral("Tipo de Lugar"), places::typeOptions(kTypeOrder), 5,
                         QStringLiteral("Seleccione el tipo de lugar que corresponda"));
        const QList<QPair<QString, QString>> options = places::typeOptions(kTypeOrder);
        for (QRadioButton* radio : type.widget()->findChildren<QRadioButton*>()) {
            for (const auto& [label, letter] : options)
                if (label == radio->text())
                    typeRadios_.insert(radio, letter);
            radio->installEventFilter(this);
            connect(radio, &QRadioButton::clicked, this, [this] { applyType(); });
            connect(radio, &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    applyType();
            });
        }
        places::addCoordinates(*this, {QStringLiteral("@n03b"), QStringLiteral("@n02b"), QStringLiteral("@n03b")}, true);
        addEntry(LUG::CODIGOGPS, QStringLiteral("Código registrado en el GPS:"), QStringLiteral("@s10"),
                 QStringLiteral("Ingresar el código de identificación del lugar usado en el equipo de GPS"));

        ui::Lookup river;
        river.value = &LUG::CODIDENTRIO;
        river.table = &RIOS;
        river.key = &RIO::PORCODIGO;
        river.keyField = &RIO::CODIDENTRIO;
        river.pickList = QStringLiteral("SeleccionarRios");
        river.describe = [] { return RIO::NOMBRE.get(); };
        addLookupRow(QStringLiteral("Ubicado sobre el:"), QStringLiteral("Abre ventana de cursos de agua definidos"), river);

        ui::Lookup province;
        province.value = &LUG::CODIDPROVIN;
        province.table = &PROVINCIAS;
        province.key = &EST::PORCODIGO;
        province.keyField = &EST::CODIDPROVIN;
        province.pickList = QStringLiteral("BrowseProvincias");
        province.describe = [] { return EST::NOMBRE.get(); };
        addLookupRow(QStringLiteral("Provincia:"), QStringLiteral("Abre ventana de provincias definidas"), province);
        // A place has no country of its own: it is its province's.
        QLabel* country = addNote(QStringLiteral("País:"), places::countryOfPlace);
        country->setObjectName(QStringLiteral("country"));
    }

    // Offered services are ticked boxes, stored as 'X' as every window and listing
    // reads them.
    void buildServicesTab()
    {
        QWidget* page = addTab(QStringLiteral("Servicios"));
        servicesTab_ = tabWidget()->indexOf(page);
        const QString offered(QChar(places::kOffered));
        const struct {
            db::String& flag;
            const char* caption;
        } services[] = {
            {LUG::SERVICIOS, "Agua Corriente:"},    {LUG::ENERGIA, " Energía Eléctrica:"},
            {LUG::COMBUSTIBLE, "Nafta:"},           {LUG::GASOIL, "Gas Oil:"},
            {LUG::COMIDA, "Víveres:"},              {LUG::AMARRAS, "Amarras:"},
            {LUG::MECANICA, "Servicio mecánico:"}, {LUG::RECOBASURA, " Recolección de residuos:"},
        };
        // Two captions begin with a blank, which would set their boxes apart.
        for (const auto& s : services)
            addCheck(s.flag, QString::fromUtf8(s.caption).trimmed(), offered);
        addEntry(LUG::CANALVHF, QStringLiteral("Canales de  VHF:"), QStringLiteral("@s15"));
        addEntry(LUG::TELEFONO, QStringLiteral("Nros. telefónicos:"), QStringLiteral("@s40"));
        addEntry(LUG::CONTACTO, QStringLiteral("Nombre de personas de contacto:"), QStringLiteral("@s40"));
    }

    // The windows called from the files show the place as typed so far, and leave
    // what is typed as it was.
    void buildFilesTab()
    {
        QWidget* page = addTab(QStringLiteral("Textos, cartas, fotos, videos y sonidos asociados"));
        tabWidget()->setTabToolTip(tabWidget()->indexOf(page), QStringLiteral("Relacionar imágenes con el lugar"));
        files_ = new boats::AttachmentPanel(places::placeFiles(true));
        currentPage()->addRow(files_);
        files_->list().beforeCall = [this] { storeControls(); };
        files_->list().afterCall = [this] { refreshWindow(); };
    }

    // A type chosen: the services are there for clubs, ports and landing stages.
    void applyType()
    {
        for (auto it = typeRadios_.cbegin(); it != typeRadios_.cend(); ++it)
            if (static_cast<QRadioButton*>(it.key())->isChecked())
                setServicesEnabled(places::hasServices(it.value()));
    }

    void setServicesEnabled(bool on) { tabWidget()->setTabEnabled(servicesTab_, on); }

    QHash<QObject*, QString> typeRadios_;   // each type's radio and its letter
    int servicesTab_ = 0;
    boats::AttachmentPanel* files_ = nullptr;
    db::Record asOpened_;
    places::RoutePointsRead pointsRead_;   // as the form opened, or read again since
};

// The place's name, position and GPS code go to the waypoints at it (place_rules.h).
[[maybe_unused]] const bool placeFormDerives = db::derivesIn({"ActuLugares"}, places::placeInWaypoints());
} // namespace

void ActuLugares() { ui::run<PlaceForm>(); }

KELN_PROCEDURE(ActuLugares)
