// The secondary engines and generators run during a voyage: the uses of the
// voyage in the VIAJESCAB buffer and the form of one use. Every use saved or
// deleted here moves its engine's hour counter with it (boats/engine_uses.h).
#include "boats/attachments.h"
#include "boats/edited_boat.h"
#include "boats/engine_uses.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

class VoyageUseList : public ui::ListWindow {
public:
    VoyageUseList() : ListWindow(QStringLiteral("Usomotsec"), USOMOTSE)
    {
        setWindowTitle(QStringLiteral("Motores y generadores utilizados en la travesía"));
        voyage_ = VCB::CODIDENTVIAJE.get();

        auto* voyage = new QFormLayout;
        voyage->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        const auto shown = [this, voyage](const QString& prompt, const QString& text, const char* name, int width) {
            auto* field = new QLineEdit(text, this);
            field->setObjectName(QString::fromLatin1(name));
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::NoFocus);
            field->setFixedWidth(field->fontMetrics().averageCharWidth() * width + 12);
            voyage->addRow(prompt, field);
        };
        shown(QStringLiteral("Travesía:"), VCB::DESCRIPCION.get().trimmed(), "voyage", 50);
        shown(QStringLiteral("Fecha de partida:"), ui::Picture(QStringLiteral("@d06")).format(VCB::FECHA).trimmed(),
              "departure", 11);
        static_cast<QVBoxLayout*>(layout())->insertLayout(0, voyage);

        ui::BrowseList& l = list();
        l.setOrder(&UMS::PORVIAJE);
        l.setConditions([this](db::View& v) { v.addEquals(UMS::CODIDENTVIAJE, voyage_); });
        l.addJoin(MOTORSEC, MTS::PORCODINTERNO, {&UMS::CODIDENTSEC});
        l.addJoin(TIPOSACC, TIA::PORNROINTTIPACC, {&MTS::NROINTTIPACC});
        l.addColumn(UMS::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
        l.addColumn(TIA::DESCRIPCION, QStringLiteral("Descripción del motor"), QStringLiteral("@s50"), 120);
        l.addColumn(MTS::MARCA, QStringLiteral("Marca"), QStringLiteral("@s20"), 70);
        l.addColumn(MTS::MODELO, QStringLiteral("Modelo"), QStringLiteral("@s20"), 70);
        l.addColumn(MTS::NROSERIE, QStringLiteral("Nro Serie"), QStringLiteral("@s30"), 80);
        l.addColumn(UMS::HSUSO, QStringLiteral("Hrs. de uso"), QStringLiteral("@n10.2"), 44).right();

        // no caller picks a use: the button stays hidden
        setSelectButton(QStringLiteral("&Seleccionar"));
        setFormButtons(QStringLiteral("Cargadeuso"), QStringLiteral("Agregar uso"), QStringLiteral("&Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }

private:
    db::Long voyage_;
};

class VoyageUseForm : public ui::FormWindow {
public:
    VoyageUseForm() : FormWindow(QStringLiteral("Cargadeuso"), USOMOTSE)
    {
        setEnterMovesFocus(true);
        voyage_ = qint32(VCB::CODIDENTVIAJE.get());
        boat_ = qint32(VCB::CODIDENT.get());
        departure_ = qint32(VCB::FECHA.get());
        const QString title = QStringLiteral("Motores utilizados en la travesía: ") + VCB::DESCRIPCION.get().trimmed();
        setTitles(title, title);

        // The engine of the use as stored, read again whenever the window is: the
        // first of these reads it, the others show it.
        QLabel* engineClass = addNote(QString(), [this] {
            found_ = readEngine();
            return found_ ? boats::accessoryClass(qint32(MTS::NROINTTIPACC.get())).trimmed() : QString();
        });
        QFont large = engineClass->font();
        large.setPointSizeF(large.pointSizeF() * 1.3);
        large.setBold(true);
        engineClass->setFont(large);
        engineClass->setObjectName(QStringLiteral("engineClass"));
        addNote(QStringLiteral("Marca:"), [this] { return found_ ? MTS::MARCA.get().trimmed() : QString(); });
        addNote(QStringLiteral("Modelo:"), [this] { return found_ ? MTS::MODELO.get().trimmed() : QString(); });
        addNote(QStringLiteral("Nro. de serie:"), [this] { return found_ ? MTS::NROSERIE.get().trimmed() : QString(); });

        ui::FieldControl& engine =
            addEntry(UMS::CODIDENTSEC, QStringLiteral("Motor:"), QStringLiteral("@n-14"),
                     QStringLiteral("sobre que motor secundario"));
        QPushButton* pick = ellipsisButton(QStringLiteral("Abre la lista de motores secundarios"));
        pick->setObjectName(QStringLiteral("pickEngine"));
        addBeside(pick);
        ui::Lookup lookup;
        lookup.value = &UMS::CODIDENTSEC;
        lookup.table = &MOTORSEC;
        lookup.key = &MTS::PORCODINTERNO;
        lookup.keyField = &MTS::CODIDENTSEC;
        lookup.pickList = QStringLiteral("SelectMotorSec");
        lookup.control = &engine;
        lookup.button = pick;
        addLookup(std::move(lookup));
        addEntry(UMS::FECHA, QStringLiteral("Fecha:"), QStringLiteral("@d06b"));
        addEntry(UMS::DESCRIPCION, QStringLiteral("Descripción:"), QStringLiteral("@s50"));
        addEntry(UMS::HSUSO, QStringLiteral("Hrs. de utilización:"), QStringLiteral("@n10.2b"));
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

    // A new use is of the voyage and its boat, on its first day, on no engine yet.
    void primeFields() override
    {
        UMS::FECHA = departure_;
        UMS::CODIDENT = boat_;
        UMS::CODIDENTSEC = 0;
        UMS::CODIDENTVIAJE = voyage_;
    }

    void aboutToShow() override
    {
        opened_ = isInsert() ? boats::UseAsOpened{} : boats::UseAsOpened::fromBuffer();
        // the engines offered are those of the use's boat, whichever boat is current
        edited_.emplace(context(), qint32(UMS::CODIDENT.get()));
        FormWindow::aboutToShow();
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
    // The use's engine into the MOTORSEC buffer; none (a blank buffer) when the use
    // names no engine or one no longer stored.
    static bool readEngine()
    {
        const qint32 engine = qint32(UMS::CODIDENTSEC.get());
        MOTORSEC.clear();
        if (engine <= 0)
            return false;
        MTS::CODIDENTSEC = engine;
        if (Access::MOTORSEC.TryFetch(MTS::PORCODINTERNO) == sys::Benign)
            return true;
        MOTORSEC.clear();
        return false;
    }

    qint32 voyage_ = 0;
    qint32 boat_ = 0;
    qint32 departure_ = 0;
    bool found_ = false;
    boats::UseAsOpened opened_;
    std::optional<boats::EditedBoat> edited_;
};

// The engine's hour meter moves with its uses (engine_uses.h).
[[maybe_unused]] const bool voyageUseFormDerives = db::derivesIn({"Cargadeuso"}, boats::engineUseDerivations());

} // namespace

void Usomotsec() { ui::run<VoyageUseList>(); }
void Cargadeuso() { ui::run<VoyageUseForm>(); }

KELN_PROCEDURE(Usomotsec)
KELN_PROCEDURE(Cargadeuso)
