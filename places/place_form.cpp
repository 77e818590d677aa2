// The form of one place: its name, type, position, waterway and province on
// "Datos", the services of a club, port or landing stage, its characteristics and
// rating, and its notes. A change rewrites the stored route points that name the
// place in the same transaction as the place itself.
#include "place_rules.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/error_manager.h"
#include "platform/ui/form_window.h"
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

QList<QPair<QString, QString>> typeOptions()
{
    // The form lists ports and clubs first, the points of no interest last.
    QList<QPair<QString, QString>> options;
    for (const char* letter : {"P", "C", "E", "I", "Y", "Q", "X", "B", "R", "O"}) {
        const QString l = QString::fromLatin1(letter);
        options.append({places::typeLabel(l, places::TypeLabels::Form), l});
    }
    return options;
}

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
        setServicesEnabled(!isInsert() && places::hasServices(LUG::TIPOLUGAR));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Entering the type closes the services until a type is chosen again.
        if (event->type() == QEvent::FocusIn && typeRadios_.contains(watched))
            setServicesEnabled(false);
        return FormWindow::eventFilter(watched, event);
    }

    // A change writes the place and the copies of it that stored route points carry
    // in one transaction: both, or neither. The place is written first, so a place
    // the data layer refuses leaves the points as they were.
    bool write() override
    {
        if (!isChange())
            return FormWindow::write();
        db::FileManager& access = Access::LUGARES;
        sys::ErrorManager& errors = access.errors();
        const db::FileManager::WriteState asRead = access.writeState();
        db::Transaction t;
        if (!t.started()) {
            errors.setFile(access.GetName());
            errors.setErrorText(db::Store::instance().lastError());
            errors.raise(21);
            return false;
        }
        // A place refused by the data layer has said why, and may show the record as
        // another station left it: the form goes on from that record.
        if (LUGARES.save() != asOpened_ && Relate::LUGARES.Update(true) != sys::Benign) {
            t.rollback();
            return false;
        }
        const bool copied = places::copyToRoutePoints();
        if (copied && t.commit())
            return true;
        if (copied) {
            errors.setFile(access.GetName());
            errors.setErrorText(db::Store::instance().lastError());
            errors.raise(25);
        } else {
            t.rollback();
        }
        // the place as stored is the one read: its write went with the points'
        access.restoreWriteState(asRead);
        return false;
    }

private:
    void buildDataTab()
    {
        addTab(QStringLiteral("Datos"));
        QFormLayout* tab = currentPage();
        ui::FieldControl& type = addRadioGrid(LUG::TIPOLUGAR, QStringLiteral("Tipo de Lugar"), typeOptions(), 5,
                                              QStringLiteral("Seleccione el tipo de lugar que corresponda"));
        const QList<QPair<QString, QString>> options = typeOptions();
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
        buildCoordinates(tab);
        setCurrentPage(tab);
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
        QLabel* country = addNote(QStringLiteral("País:"), [] {
            if (LUG::CODIDPROVIN.isEmpty())
                return QString();
            EST::CODIDPROVIN = LUG::CODIDPROVIN;
            if (Access::PROVINCIAS.TryFetch(EST::PORCODIGO) != sys::Benign)
                return QString();
            PAI::CODIDPAIS = EST::CODIDPAIS;
            return Access::PAISES.TryFetch(PAI::PORCODIGO) == sys::Benign ? PAI::NOMBRE.get() : QString();
        });
        country->setObjectName(QStringLiteral("country"));
    }

    // Degrees, minutes and seconds of each axis in columns under their headings,
    // with the hemisphere beside them. A value out of its range shows red.
    void buildCoordinates(QFormLayout* tab)
    {
        auto* box = new QGroupBox(QStringLiteral("Coordenadas:"));
        auto* rows = new QFormLayout(box);
        rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        rows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        tab->addRow(box);
        const int width = fontMetrics().averageCharWidth() * 5 + 14;
        auto* headings = new QWidget;
        auto* headingRow = new QHBoxLayout(headings);
        headingRow->setContentsMargins(0, 0, 0, 0);
        for (const char* heading : {"Grad.", "Min.", "Seg."}) {
            auto* label = new QLabel(QString::fromLatin1(heading));
            label->setFixedWidth(width);
            label->setAlignment(Qt::AlignCenter);
            headingRow->addWidget(label);
        }
        headingRow->addStretch(1);
        rows->addRow(QString(), headings);
        setCurrentPage(rows);
        const auto axis = [&](const QString& prompt, db::Decimal& degrees, db::Decimal& minutes, db::Decimal& seconds,
                              db::String& letter, const QStringList& tips, const QList<QPair<QString, QString>>& sides) {
            const QStringList pictures{QStringLiteral("@n3b"), QStringLiteral("@n2b"), QStringLiteral("@n3b")};
            db::Decimal* parts[] = {&degrees, &minutes, &seconds};
            for (int i = 0; i < 3; ++i) {
                if (i > 0)
                    putNextBeside();
                ui::FieldControl& c = addEntry(*parts[i], i == 0 ? prompt : QString(), pictures[i], tips[i]);
                c.widget()->setFixedWidth(width);
                checkRuleWhenAccepted(c);
            }
            putNextBeside();
            ui::FieldControl& side =
                addRadios(letter, QString(), sides, QStringLiteral("Seleccione el que corresponda"));
            auto* frame = static_cast<QGroupBox*>(side.widget());
            frame->setFlat(true);
            frame->layout()->setContentsMargins(6, 0, 0, 0);
        };
        axis(QStringLiteral("Longitud:"), LUG::LONGGR, LUG::LONGMIN, LUG::LONGSEG, LUG::LONGLETRA,
             {QStringLiteral("Ingrese los grados de la longitud"), QStringLiteral("Ingrese los minutos de la longitud"),
              QStringLiteral("Ingrese los segundos de la longitud")},
             {{QStringLiteral("Oeste"), QStringLiteral("O")}, {QStringLiteral("Este"), QStringLiteral("E")}});
        axis(QStringLiteral("Latitud:"), LUG::LATGR, LUG::LATMIN, LUG::LATSEG, LUG::LATLETRA,
             {QStringLiteral("Ingrese los grados de latitud"), QStringLiteral("Ingrese los minutos de latitud"),
              QStringLiteral("Ingrese los segundos de latitud")},
             {{QStringLiteral("Norte"), QStringLiteral("N")}, {QStringLiteral("Sur"), QStringLiteral("S")}});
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
    db::Record asOpened_;
};

} // namespace

void ActuLugares() { ui::run<PlaceForm>(); }

KELN_PROCEDURE(ActuLugares)
