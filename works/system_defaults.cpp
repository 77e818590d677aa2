// The system defaults: the unit labels the whole program prints beside its values,
// and whether the program looks for overdue planned tasks every time it starts. They
// live in the one settings record, which this window only changes.
#include "keln4.h"

#include "data/dictionary.h"
#include "data/unit_defaults.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

using Options = QList<QPair<QString, QString>>;

QFormLayout* column(QHBoxLayout* row)
{
    auto* holder = new QWidget;
    auto* form = new QFormLayout(holder);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    row->addWidget(holder, 1, Qt::AlignTop);
    return form;
}

class SystemDefaultsForm : public ui::FormWindow {
public:
    SystemDefaultsForm() : FormWindow(QStringLiteral("UpdateValDefecto"), INICIAL)
    {
        setServes(false, true, false);
        setTitles(QString(), QStringLiteral("Valores por defecto del sistema"));
        setWindowTitle(QStringLiteral("Valores por defecto del sistema"));
        keepPositionIn(&KELN4::frame().ini());

        auto* heading = new QLabel(QStringLiteral("Defina los valores a utilizar:"));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        currentPage()->addRow(heading);
        auto* columns = new QWidget;
        auto* row = new QHBoxLayout(columns);
        row->setContentsMargins(0, 0, 0, 0);
        currentPage()->addRow(columns);
        QFormLayout* page = currentPage();

        setCurrentPage(column(row));
        addRadios(INI::UNIDLONG, QStringLiteral("Longitud"), Options{{"En metros", "mts."}, {"En pies", "pies"}},
                  QStringLiteral("Unidad de medida de longitud"));
        addRadios(INI::UNIPROFUND, QStringLiteral("Profundidad"), Options{{"En metros", "mts."}, {"En pies", "pies"}},
                  QStringLiteral("Unidad de medida para profundidades"));
        addRadios(INI::UNIDISTAN, QStringLiteral("Distancia"),
                  Options{{"En kilómetros", "kms."}, {"En millas", "millas"}},
                  QStringLiteral("Unidad de medida de distancias"));
        addRadios(INI::UNIVELOC, QStringLiteral("Velocidad"), Options{{"En Kms./h", "km/h"}, {"En nudos", "nudos"}},
                  QStringLiteral("Unidad de medida de velocidad"));
        setCurrentPage(column(row));
        addRadios(INI::UNITEMP, QStringLiteral("Temperatura"),
                  Options{{"En ° centígrados", "°C"}, {"En ° farenheit", "°F"}},
                  QStringLiteral("Unidades de temperatura"));
        addRadios(INI::UNIPRE, QStringLiteral("Presión"),
                  Options{{"En mm. de mercurio", "mm/Hg"}, {"En hectopascales", "Hpa"}},
                  QStringLiteral("Unidades de presion"));
        addRadios(INI::UNIVOL, QStringLiteral("Volúmen"), Options{{"En litros", "lts"}, {"En galones", "gal"}},
                  QStringLiteral("Unidades de volumen"));

        setCurrentPage(page);
        addCheck(INI::VERTARPRG, QStringLiteral("Mostrar aviso de tareas atrasadas cada vez que inicie el programa"),
                 QStringLiteral("S"), QString(),
                 QStringLiteral("Ver aviso de tareas programadas atrasadas cada vez que arranca el sistema"));
    }

protected:
    bool handledWithoutWindow() override
    {
        if (FormWindow::handledWithoutWindow())
            return true;
        Access::INICIAL.SetRecordOrder();
        found_ = Access::INICIAL.Next() == sys::Benign;
        if (!found_ && !Access::INICIAL.GetEOF()) {
            setResponse(sys::RequestCancelled);   // the data layer said why
            return true;
        }
        if (!found_)
            INICIAL.clear();
        // Shown as chosen, and stored so on OK, though nothing is written yet.
        data::putUnitDefaults();
        return false;
    }

    // Written whether or not anything was changed here: units shown by default
    // become the record's own.
    bool write() override
    {
        if (isView())
            return true;
        // The start-up makes the record; should it be gone since, it is made again
        // so that the choices are not lost.
        if (!found_)
            return Access::INICIAL.Insert() == sys::Benign;
        return Relate::INICIAL.Update(versionAsRead(), true) == sys::Benign;
    }

    // A blank program means the desktop's own program for the file, in the record
    // and for the run alike. The unit labels show from the next start.
    void afterSave() override
    {
        GLO::VIDEO = INI::PROGVIDEO;
        GLO::TEXTOS = INI::PROGTEXTOS;
    }

private:
    bool found_ = false;
};

} // namespace

// The menus and panels call it without a request: it changes the one record.
void UpdateValDefecto()
{
    if (GLOBALREQUEST == sys::NoRequest)
        GLOBALREQUEST = sys::ChangeRecord;
    ui::run<SystemDefaultsForm>();
}

KELN_PROCEDURE(UpdateValDefecto)
