/*
 * Shows a GPS file and its field layout in a form, and loads a range of its lines under a
 * cancellable progress window. Before anything is shown, the file named by GLO::ASCI2 is checked
 * and opened in the viewer and the stored settings are read. The layout controls are bound to the
 * fields of one settings half, and each refresh cuts the sample line by them. On accepting, the
 * form is validated and write() passes the layout, the range and the settings version last read to
 * gps::runLoad.
 */
#include "gps_import_window.h"

#include "data/dictionary.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/kept_paths.h"
#include "platform/sys/message_port.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/process.h"
#include "platform/ui/text_file_viewer.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

namespace places {
namespace {

// One function for the whole program, empty until set; the reference returned lets setGpsLoadHook
// replace it.
std::function<void(ui::ProgressWindow&)>& loadHook()
{
    static std::function<void(ui::ProgressWindow&)> hook;
    return hook;
}

class GpsImportWindow : public ui::FormWindow {
public:
    // import.half must not be null: it is dereferenced before the body runs.
    explicit GpsImportWindow(const GpsImport& import)
        : FormWindow(import.procedure, GPSWPOIN), import_(import), half_(*import.half)
    {
        setWindowTitle(import.title);
        QFormLayout* page = currentPage();
        auto* file = new QLabel(GLO::ASCI2.get());
        file->setTextInteractionFlags(Qt::TextSelectableByMouse);
        page->addRow(import.fileCaption, file);
        viewer_ = new ui::TextFileViewer;
        viewer_->setHeaders(import.viewerCaption, QStringLiteral("Campo 2"));
        viewer_->setMinimumSize(ui::dialogUnitsX(440, this), viewer_->verticalHeader()->defaultSectionSize() * 10);
        page->addRow(viewer_);

        followChanges(addRadios(mode_, QStringLiteral("Cómo están definidos los campos en el archivo de interface "),
                                {{QStringLiteral("Separados x caracter"), QStringLiteral("C")},
                                 {QStringLiteral("Posiciones definidas de inicio y longitud"), QStringLiteral("P")}}));
        putNextBeside();
        // A separator chosen by name: in a one-character entry Tab would only move on.
        separator_ = &addChoice(*half_.separator, QStringLiteral("Caracter de separación:"),
                                {{QStringLiteral("Tabulador"), QStringLiteral("\t")},
                                 {QStringLiteral(";"), QStringLiteral(";")},
                                 {QStringLiteral(","), QStringLiteral(",")},
                                 {QStringLiteral("|"), QStringLiteral("|")}},
                                true);
        keepPlaceWhenHidden(separator_->widget());
        keepPlaceWhenHidden(separator_->prompt());

        addEntry(first_, QStringLiteral("Importar datos desde el registro:"), QStringLiteral("@n8b"));
        addBeside(new QLabel(QStringLiteral("(1 = el primero)")));
        addEntry(last_, QStringLiteral("Hasta el registro nro.:"), QStringLiteral("@n8b"));
        addBeside(new QLabel(QStringLiteral("(99999999 = el último)")));
        ui::FieldControl& sample =
            addEntry(sample_, QStringLiteral("Mostrar datos de muestra del registro nro.;"), QStringLiteral("@n8b"));
        // A sample line below 1 becomes 1, and load() brings the corrected number into the entry.
        // The capture refers to the control itself, not to the local name, so it holds after the
        // constructor ends.
        sample.lookup = [this, &sample] {
            if (sample_ < 1) {
                sample_ = 1;
                sample.load();
            }
            return true;
        };

        addFieldGroups(page);
        // addFieldGroups leaves its own page current; without this the format radios would land
        // among the orders.
        setCurrentPage(page);
        QList<QPair<QString, QString>> formats;
        for (const gps::CoordinateFormat& f : import.formats)
            formats.append({f.caption, QString(f.code)});
        addRadios(format_, QStringLiteral("Formato de coordenadas "), formats);

        okButton()->setText(QStringLiteral("Cargar datos"));
        cancelButton()->setText(QStringLiteral("Cerrar"));
    }

protected:
    bool handledWithoutWindow() override
    {
        // a picture or a file far too large chosen by mistake is refused as it would
        // be at the load, before its bytes are read
        QString refusal = gps::fileRefusal(GLO::ASCI2.get());
        // The viewer opens only a file that fileRefusal let through; this catches one that exists
        // but cannot be read.
        if (refusal.isEmpty() && !viewer_->open(sys::fileNamedBy(GLO::ASCI2.get())))
            refusal = QStringLiteral("No se puede leer el archivo de interface|") + GLO::ASCI2.get();
        if (!refusal.isEmpty()) {
            sys::notify(refusal);
            setResponse(sys::RequestCancelled);
            return true;
        }
        gps::Mode mode = gps::Mode::Separated;
        // Fills settingsRead_ too, the version that write() hands to the load. If the settings
        // cannot be opened the window ends as cancelled.
        if (gps::openSettings(half_, &mode, &settingsRead_) != sys::Benign) {
            setResponse(sys::RequestCancelled);
            return true;
        }
        // The enumerator's value is used as the radio's code, so the values of gps::Mode must stay
        // equal to the codes "C" and "P" given to the radios.
        mode_ = QString(QChar(char(mode)));
        // The window starts on the first format, so the list of formats must not be empty.
        format_ = QString(import_.formats.first().code);
        return FormWindow::handledWithoutWindow();
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        showMode();
    }

    // The samples follow every change of the layout or of the sample line.
    void onRefresh() override
    {
        // The viewer takes an int, so a larger sample number is brought down to 2147483647 instead
        // of wrapping round.
        const QString line = viewer_->line(int(qMin<qint64>(sample_.get(), std::numeric_limits<int>::max())));
        const gps::Layout layout = layoutNow();
        for (int i = 0; i < samples_.size(); ++i) {
            samples_[i]->setText(gps::fieldText(line, layout, half_.fields[i]));
            // setText leaves the cursor at the end, which would show the tail of a long text; this
            // shows its beginning.
            samples_[i]->setCursorPosition(0);
        }
    }

    bool validateForm() override
    {
        // Fixed positions need no separator, so an empty one is refused only in separated mode.
        if (layoutNow().mode == gps::Mode::Separated && half_.separator->isEmpty()) {
            sys::notify(QStringLiteral("Debe especificar caracter de separación de campos!!"));
            focusControl(*separator_);
            return false;
        }
        return true;
    }

    // Another station changed the settings since the window read them: it shows them
    // as stored now, and its next load writes over them.
    void readRecordsAgain() override
    {
        // Read into a local first: if the reading fails, settingsRead_ keeps the version it had.
        db::VersionRead read;
        if (gps::readSettings(&read))
            settingsRead_ = read;
    }

    // The load: kept, it says what it wrote and the window closes; cancelled or
    // refused, nothing of it stays and the window stays open.
    bool write() override
    {
        // front() may not be called on an empty string, hence the null character; a code not found
        // falls back to the first format below.
        const gps::CoordinateFormat* format =
            gps::formatOf(import_.formats, format_.isEmpty() ? QChar() : format_.get().front());
        const std::unique_ptr<gps::Load> load = import_.makeLoad(format ? *format : import_.formats.first());
        const gps::LoadRequest request{&half_, layoutNow().mode, first_.get(), last_.get(), viewer_->lineCount(),
                                       settingsRead_};
        ui::ProgressWindow progress(QStringLiteral("Procesando interface del GPS"), this);
        progress.setUserText(QStringLiteral("Este proceso puede demorar un rato\n"
                                            "Por favor, espere mientras se importan los datos del GPS"));
        // The load handles events while it runs; modality keeps the user from reaching the import
        // window and starting a second load meanwhile.
        progress.setWindowModality(Qt::ApplicationModal);
        bool cancelled = false;
        connect(&progress, &ui::ProgressWindow::cancelled, &progress, [&cancelled] { cancelled = true; });
        progress.adjustSize();
        // Needs the size settled by adjustSize: a 300 by 100 window has its centre at (149, 49),
        // so over a centre of (500, 400) it goes to (351, 351).
        progress.move(geometry().center() - progress.rect().center());
        progress.show();
        QApplication::setOverrideCursor(Qt::BusyCursor);
        gps::LoadCounts counts;
        // runLoad calls this before the first line, then between lines at intervals of at least
        // 100 ms, and once more at 100 percent before the commit. A press of cancel is delivered
        // by processEvents and seen in the same call; the false returned makes the load end as
        // Cancelled, with the transaction not committed.
        const gps::LoadOutcome outcome = gps::runLoad(*load, request, &counts, [&](const gps::LoadCounts&, int percent) {
            progress.setPercent(percent);
            if (loadHook())
                loadHook()(progress);
            QCoreApplication::processEvents();
            return !cancelled;
        });
        QApplication::restoreOverrideCursor();
        progress.hide();
        switch (outcome) {
        case gps::LoadOutcome::Kept:
            sys::notify(gps::endMessage(counts), {}, sys::Icon::Information);
            return true;
        case gps::LoadOutcome::Cancelled:
            sys::notify(QStringLiteral("Carga cancelada|No se incorporaron datos"));
            return false;
        case gps::LoadOutcome::Declined:   // told already; the layout can be put right
        case gps::LoadOutcome::Failed:
            break;
        }
        return false;
    }

private:
    // Orders and starts with their lengths beside them, and the sample of each field
    // as the chosen line reads, row for row.
    void addFieldGroups(QFormLayout* page)
    {
        auto* orders = new QGroupBox(QStringLiteral("Orden de cada campo en el archivo de interface"));
        auto* ordersPage = new QFormLayout(orders);
        auto* sampleBox = new QGroupBox(QStringLiteral("Datos de muestra del registro seleccionado "));
        auto* samplePage = new QFormLayout(sampleBox);
        auto* headers = new QWidget;
        auto* headerRow = new QHBoxLayout(headers);
        headerRow->setContentsMargins(0, 0, 0, 0);
        auto* startHeader = new QLabel(QStringLiteral("Orden/Inicio"));
        lengthHeader_ = new QLabel(QStringLiteral("Longitud"));
        // The wider heading plus 8 pixels, used for the entries below as well so that they line
        // up: headings of 70 and 50 give columns of 78.
        const int columnWidth = qMax(startHeader->sizeHint().width(), lengthHeader_->sizeHint().width()) + 8;
        keepPlaceWhenHidden(lengthHeader_);
        for (QLabel* header : {startHeader, lengthHeader_}) {
            header->setFixedWidth(columnWidth);
            header->setAlignment(Qt::AlignCenter);
            headerRow->addWidget(header);
        }
        ordersPage->addRow(QString(), headers);
        // An empty label as high as the headings, so that each sample starts level with the
        // entries of its field.
        auto* sampleHeader = new QLabel;
        sampleHeader->setFixedHeight(headers->sizeHint().height());
        samplePage->addRow(sampleHeader);
        // addEntry adds to the current page, so the orders page must be current before the loop;
        // the constructor sets the main page back.
        setCurrentPage(ordersPage);
        for (const gps::FieldLayout& f : half_.fields) {
            addEntry(*f.start, f.caption, QStringLiteral("@n3b")).widget()->setFixedWidth(columnWidth);
            putNextBeside();
            ui::FieldControl& length = addEntry(*f.length, QString(), QStringLiteral("@n3b"));
            length.widget()->setFixedWidth(columnWidth);
            keepPlaceWhenHidden(length.widget());
            lengths_ << &length;
            auto* text = new QLineEdit;
            text->setReadOnly(true);
            text->setFocusPolicy(Qt::NoFocus);
            text->setMinimumWidth(text->fontMetrics().averageCharWidth() * (f.width + 2));
            samplePage->addRow(text);
            // One sample for each field, in the order of half_.fields: onRefresh pairs the two
            // lists by index.
            samples_ << text;
        }
        auto* groups = new QWidget;
        auto* row = new QHBoxLayout(groups);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(orders);
        row->addWidget(sampleBox, 1);
        page->addRow(groups);
    }

    // The controls a mode hides keep their place, so that the window does not jump
    // about as the mode changes.
    static void keepPlaceWhenHidden(QWidget* widget)
    {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }

    // A choice among radios takes effect at once.
    void followChanges(ui::FieldControl& radios)
    {
        for (QRadioButton* radio : radios.widget()->findChildren<QRadioButton*>())
            connect(radio, &QRadioButton::toggled, this, [this, &radios](bool on) {
                // Changing the choice toggles two buttons, one off and one on; only the one turned
                // on is acted upon, so the work is done once.
                if (!on)
                    return;
                // Stored first, because showMode and the refresh read the mode from mode_ through
                // layoutNow.
                radios.store();
                showMode();
                refreshWindow();
            });
    }

    // Fixed mode shows the lengths and their heading and hides the separator; separated mode does
    // the reverse. Only visibility changes: the values stay in the fields for when the mode is
    // switched back.
    void showMode()
    {
        const bool fixed = layoutNow().mode == gps::Mode::Fixed;
        separator_->setVisible(!fixed);
        lengthHeader_->setVisible(fixed);
        for (ui::FieldControl* length : lengths_)
            length->setVisible(fixed);
    }

    // Any mode other than "P" counts as separated. Only the first character of the separator is
    // used; an empty one gives a null character, which validateForm keeps out of a separated load.
    gps::Layout layoutNow() const
    {
        const QString separator = half_.separator->get();
        return {mode_ == "P" ? gps::Mode::Fixed : gps::Mode::Separated, separator.isEmpty() ? QChar() : separator.front()};
    }

    // References, not copies: the caller's GpsImport and its half must outlive the window.
    const GpsImport& import_;
    const gps::Half& half_;
    ui::TextFileViewer* viewer_;
    ui::FieldControl* separator_ = nullptr;
    QLabel* lengthHeader_ = nullptr;
    QList<ui::FieldControl*> lengths_;
    QList<QLineEdit*> samples_;
    db::String mode_{1};
    db::Long first_{1};
    db::Long last_{99999999};
    db::Long sample_{2};
    db::String format_{1};
    db::VersionRead settingsRead_;   // the settings record as the window read it opening
};

} // namespace

void runGpsImport(const GpsImport& import)
{
    GLOBALREQUEST = 0;   // the import takes no request
    ui::run<GpsImportWindow>(import);
}

QString chooseGpsFile(const QString& current, QWidget* parent)
{
    ui::FileRequest request;
    request.current = current;
    request.startFolder = QStringLiteral("bitacora");
    request.fallback = QStandardPaths::DocumentsLocation;
    request.filters = {{QStringLiteral("All Files"), QStringLiteral("*.*")}};
    request.parent = parent;
    return ui::chooseFile(request);
}

// The hook stays in force for later loads until replaced; an empty function turns it off, as
// write() tests it before calling.
void setGpsLoadHook(std::function<void(ui::ProgressWindow&)> hook)
{
    loadHook() = std::move(hook);
}

} // namespace places
