// The uses of one secondary engine or generator: the list of a period and the form
// of one use. The engine's hour counter follows every use saved or deleted here
// (boats/engine_uses.h), and both windows show it above their own fields, read
// again after every change.
#include "attachments.h"
#include "engine_uses.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The engine whose uses are shown, as the MOTORSEC buffer holds it: its class in
// large type, then what tells it from another of the same class.
class EngineHeader : public QWidget {
public:
    explicit EngineHeader(const QString& hoursPicture, QWidget* parent = nullptr)
        : QWidget(parent), hoursPicture_(hoursPicture)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        engineClass_ = new QLabel(this);
        QFont large = engineClass_->font();
        large.setPointSizeF(large.pointSizeF() * 1.5);
        large.setBold(true);
        engineClass_->setFont(large);
        column->addWidget(engineClass_);
        auto* fields = new QFormLayout;
        fields->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        column->addLayout(fields);
        const auto add = [this, fields](const QString& prompt, int characters) {
            auto* shown = new QLineEdit(this);
            shown->setReadOnly(true);
            shown->setFocusPolicy(Qt::NoFocus);
            shown->setMinimumWidth(shown->fontMetrics().averageCharWidth() * characters + 12);
            fields->addRow(prompt, shown);
            return shown;
        };
        brand_ = add(QStringLiteral("Marca:"), 20);
        model_ = add(QStringLiteral("Modelo:"), 20);
        serial_ = add(QStringLiteral("Nro. de serie:"), 30);
        hours_ = add(QStringLiteral("Hrs. de uso actuales:"), 12);
        hours_->setAlignment(Qt::AlignRight);
        refresh();
    }

    void refresh()
    {
        engineClass_->setText(boats::accessoryClass(qint32(MTS::NROINTTIPACC.get())).trimmed());
        brand_->setText(MTS::MARCA.get());
        model_->setText(MTS::MODELO.get());
        serial_->setText(MTS::NROSERIE.get());
        hours_->setText(ui::Picture(hoursPicture_).format(MTS::HSACTUAL).trimmed());
    }

    QString hoursShown() const { return hours_->text(); }

private:
    QString hoursPicture_;
    QLabel* engineClass_;
    QLineEdit* brand_;
    QLineEdit* model_;
    QLineEdit* serial_;
    QLineEdit* hours_;
};

// The engine of the list read again into the MOTORSEC buffer, with the counter its
// uses have moved.
void readEngineAgain(qint32 engine)
{
    MOTORSEC.clear();
    MTS::CODIDENTSEC = engine;
    Access::MOTORSEC.TryFetch(MTS::PORCODINTERNO);
}

class UseList : public ui::ListWindow {
public:
    UseList() : ListWindow(QStringLiteral("BrowseusoMotSec"), USOMOTSE)
    {
        setWindowTitle(QStringLiteral("Uso de motores y generadores"));
        engine_ = MTS::CODIDENTSEC.get();
        const qint32 today = db::today();
        from_ = db::dayNumber(db::yearOf(today), db::monthOf(today), 1);
        to_ = today;

        auto* top = new QVBoxLayout;
        header_ = new EngineHeader(QStringLiteral("@n10.2b"), this);
        top->addWidget(header_);
        auto* period = new QHBoxLayout;
        fromEntry_ = addDate(period, QStringLiteral("Ver usos realizados entre el"), from_);
        toEntry_ = addDate(period, QStringLiteral("y el"), to_);
        auto* history = new QPushButton(QStringLiteral("Historial hasta hoy"), this);
        history->setAutoDefault(false);
        connect(history, &QPushButton::clicked, this, [this] {
            from_ = 0;
            to_ = db::today();
            periodChanged();
        });
        period->addWidget(history);
        period->addStretch(1);
        top->addLayout(period);
        static_cast<QVBoxLayout*>(layout())->insertLayout(0, top);

        ui::BrowseList& l = list();
        l.setOrder(&UMS::PORMOTORSEC);
        l.setConditions([this](db::View& v) {
            v.addEquals(UMS::CODIDENTSEC, engine_);
            v.addBetween(UMS::FECHA, from_, to_);
        });
        l.setStepLocator(UMS::FECHA);
        l.addColumn(UMS::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 50);
        l.addColumn(UMS::DESCRIPCION, QStringLiteral("Observaciones"), QStringLiteral("@s50"), 200);
        l.addColumn(UMS::HSUSO, QStringLiteral("Hrs. de uso"), QStringLiteral("@n10.2"), 50).right();
        l.addColumn(UMS::NROINTUSOSEC, QString(), QStringLiteral("@n-14"), 0);

        setSelectButton(QStringLiteral("&Seleccionar"));
        setFormButtons(QStringLiteral("UpdateUsomotse"), QStringLiteral("Agregar uso"), QStringLiteral("&Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }

    void callForm(int request) override
    {
        ListWindow::callForm(request);
        readEngineAgain(qint32(engine_.get()));
        header_->refresh();
    }

private:
    ui::VariableEntry* addDate(QHBoxLayout* row, const QString& prompt, db::Date& date)
    {
        auto* label = new QLabel(prompt, this);
        auto* entry = new ui::VariableEntry(date, QStringLiteral("@d06b"), this);
        entry->setToolTip(QStringLiteral("Ingrese la fecha en formato ddmmaaaa"));
        label->setBuddy(entry);
        row->addWidget(label);
        row->addWidget(entry);
        connect(entry, &ui::VariableEntry::accepted, this, [this] { periodChanged(); });
        return entry;
    }

    void periodChanged()
    {
        fromEntry_->load();
        toEntry_->load();
        list().refresh();
    }

    db::Long engine_;
    db::Date from_;   // LOC:DESDE; none: no lower limit
    db::Date to_;     // LOC:HASTA
    EngineHeader* header_;
    ui::VariableEntry* fromEntry_;
    ui::VariableEntry* toEntry_;
};

class UseForm : public ui::FormWindow {
public:
    UseForm() : FormWindow(QStringLiteral("UpdateUsomotse"), USOMOTSE)
    {
        const QString title = QStringLiteral("Usos de motores y/o generadores");
        setTitles(title, title);
        header_ = new EngineHeader(QStringLiteral("@n-10.2"));
        currentPage()->addRow(header_);
        addEntry(UMS::FECHA, QStringLiteral("Fecha:"), QStringLiteral("@d06b"));
        addEntry(UMS::DESCRIPCION, QStringLiteral("Descripción:"), QStringLiteral("@s50"));
        addEntry(UMS::LTSCOMBUSO, QStringLiteral("Combustible utilizado:"), QStringLiteral("@n-10.2b"));
        addEntry(UMS::IMPORTE, QStringLiteral("Importe:"), QStringLiteral("@n-21.2b"));
        addEntry(UMS::HSUSO, QStringLiteral("Hrs. de utilización:"), QStringLiteral("@n10.2b"));
        setEnterMovesFocus(true);
    }

protected:
    // Deleted from the list: the use and its hours off the engine's counter go
    // together, after message 9.
    bool handledWithoutWindow() override
    {
        if (request() != sys::DeleteRecord)
            return FormWindow::handledWithoutWindow();
        setResponse(boats::deleteEngineUse() ? sys::RequestCompleted : sys::RequestCancelled);
        return true;
    }

    // A new use is of the engine above it and of that engine's own boat, not of
    // whichever boat is current; it belongs to no voyage.
    void primeFields() override
    {
        UMS::FECHA = db::today();
        UMS::CODIDENTSEC = MTS::CODIDENTSEC.get();
        UMS::CODIDENT = MTS::CODIDENT.get();
        UMS::CODIDENTVIAJE = 0;
        UMS::LTSCOMBUSO = 0;
        UMS::IMPORTE = 0;
        UMS::HSUSO = 0;
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        opened_ = isInsert() ? boats::UseAsOpened{} : boats::UseAsOpened::fromBuffer();
        header_->refresh();
    }

    bool write() override
    {
        return boats::saveEngineUse(opened_, [this] { return FormWindow::write(); });
    }

    // Another station changed the use meanwhile: the form goes on from it as
    // stored now, and so do the hours its engine's counter holds of it.
    void readRecordsAgain() override
    {
        FormWindow::readRecordsAgain();
        if (isChange())
            opened_ = boats::UseAsOpened::fromBuffer();
    }

private:
    EngineHeader* header_;
    boats::UseAsOpened opened_;
};

// The engine's hour meter moves with its uses (engine_uses.h).
[[maybe_unused]] const bool useFormDerives = db::derivesIn({"UpdateUsomotse"}, boats::engineUseDerivations());

} // namespace

void BrowseusoMotSec() { ui::run<UseList>(); }
void UpdateUsomotse() { ui::run<UseForm>(); }

KELN_PROCEDURE(BrowseusoMotSec)
KELN_PROCEDURE(UpdateUsomotse)
