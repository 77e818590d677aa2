/*
 * Builds the windows of the data copy and the field that picks a backup folder by letter. The
 * field keeps its entry and its list in step: typing a letter highlights its row, choosing a row
 * writes its letter, and a folder picked with the button joins the locations and is selected. All
 * of this rests on rows standing in letter order from A. The window stacks its texts, field and
 * buttons downwards in the order its add methods are called.
 */
#include "copy_window.h"

#include "data/keln1.h"

#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {
namespace {

LocationField::FolderChooser& chooser()
{
    // One chooser shared by all the fields; while it is empty, chooseFolder falls back on the file
    // dialog.
    static LocationField::FolderChooser c;
    return c;
}

} // namespace

LocationField::LocationField(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    entry_ = new QLineEdit(this);
    entry_->setMaxLength(1);
    entry_->setToolTip(QStringLiteral("Carpeta de resguardo de datos del programa"));
    entry_->setFixedWidth(entry_->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    // textEdited comes from the user's typing and not from setText, so putting the capital letter
    // back does not run this again.
    connect(entry_, &QLineEdit::textEdited, this, [this](const QString& text) {
        entry_->setText(text.toUpper());
        highlight(text);
    });
    row->addWidget(entry_, 0, Qt::AlignTop);

    auto* side = new QVBoxLayout;
    list_ = new QListWidget(this);
    list_->setToolTip(QStringLiteral("Ubicaciones ofrecidas para el resguardo"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideMiddle);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when nothing is current, as when a typed letter matches no location; the
        // entry then keeps what the user typed.
        if (row >= 0 && row < locations_.all().size())
            entry_->setText(locations_.all().at(row).letter);
    });
    side->addWidget(list_);
    auto* more = new QPushButton(QStringLiteral("..."), this);
    more->setToolTip(QStringLiteral("Elegir otra carpeta"));
    more->setAutoDefault(false);
    connect(more, &QPushButton::clicked, this, &LocationField::chooseFolder);
    side->addWidget(more, 0, Qt::AlignRight);
    row->addLayout(side, 1);
    showLocations();
}

void LocationField::setFolderChooser(FolderChooser c)
{
    chooser() = std::move(c);
}

void LocationField::showLocations()
{
    // The letter lives in the entry, not in the list, so it outlasts the clearing and can be
    // highlighted again below.
    list_->clear();
    int widest = 0;
    for (const BackupLocation& l : locations_.all()) {
        const QString text = QStringLiteral("%1   %2").arg(l.letter, l.description);
        list_->addItem(text);
        widest = std::max(widest, list_->fontMetrics().horizontalAdvance(text));
    }
    // the location the entry names stays highlighted, as the list is drawn again
    highlight(letter());
    // Every location whole on its line (a very long path shortened in the middle),
    // and every line in sight up to eight.
    const int frame = 2 * list_->frameWidth() + 16;
    list_->setMinimumWidth(std::clamp(widest + frame, ui::dialogUnitsX(200, this), ui::dialogUnitsX(360, this)));
    // Two locations still get the height of three rows; twelve get that of eight, and the list
    // scrolls.
    const int rows = std::clamp(int(locations_.all().size()), 3, 8);
    list_->setFixedHeight(rows * list_->sizeHintForRow(0) + 2 * list_->frameWidth() + 4);
    fitWindow();
}

void LocationField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor fills the list before the window is visible, when fitWindow does nothing, so
    // the fitting is asked for again here.
    fitWindow();
}

void LocationField::fitWindow()
{
    // Once the layouts have taken the list's new height.
    QTimer::singleShot(0, this, [this] {
        // Fitting works only for a field that is a direct child of a ui::Window; under another
        // parent the cast gives null and the size is left alone.
        auto* w = dynamic_cast<ui::Window*>(parentWidget());
        if (!w || !w->isVisible())
            return;
        QWidget* outer = w->outerWidget();
        // Each dimension grows if needed and never shrinks: 400 by 300 with a hint of 380 by 340
        // becomes 400 by 340.
        outer->resize(outer->size().expandedTo(outer->sizeHint()));
    });
}

void LocationField::chooseFolder()
{
    ui::FileRequest request;
    request.kind = ui::FileRequest::Kind::Folder;
    request.title = QStringLiteral("Carpeta de resguardo");
    const QString typed = letter();
    // The dialog starts at the folder of the letter already typed, when that letter names a
    // location.
    if (const BackupLocation* location = typed.isEmpty() ? nullptr : locations_.find(typed.at(0)))
        request.current = location->path;
    request.fallback = QStandardPaths::HomeLocation;
    request.parent = window();
    const QString folder = chooser() ? chooser()(window()) : ui::chooseFile(request);
    if (folder.isEmpty())
        return;
    const QChar letter = locations_.addFolder(folder);
    // A null letter means the folder got no place among the locations; the entry and the list stay
    // as they were.
    if (letter.isNull())
        return;
    // The list is redrawn first so that the new letter has a row to highlight. The highlight is
    // then asked for explicitly, because setText does not set off the handler for typing.
    showLocations();
    entry_->setText(letter);
    highlight(letter);
}

void LocationField::highlight(const QString& typed)
{
    const BackupLocation* named = typed.isEmpty() ? nullptr : locations_.find(typed.at(0));
    // The row is the letter's distance from A: C gives row 2. No match gives -1, which clears the
    // highlight.
    list_->setCurrentRow(named ? int(named->letter.unicode() - u'A') : -1);
}

void LocationField::offer(const QString& path, const QString& description)
{
    // A null letter means nothing was added, so the list needs no redrawing.
    if (!locations_.add(path, description).isNull())
        showLocations();
}

QString LocationField::letter() const
{
    // Trimming makes a lone space count as blank, so chosenFolder answers it with the blank
    // message.
    return entry_->text().trimmed().toUpper();
}

QString LocationField::chosenFolder(const QString& blankMessage)
{
    const QString typed = letter();
    const BackupLocation* location = typed.isEmpty() ? nullptr : locations_.find(typed.at(0));
    if (!location) {
        // The box bears the title of the window that asks.
        const QWidget* asking = parentWidget() ? parentWidget() : this;
        sys::notify(typed.isEmpty() ? blankMessage
                                    : QStringLiteral("La letra %1 no es ninguna de las ubicaciones de la lista|"
                                                     "Ingrese una letra de la lista, o elija una carpeta con el botón ...")
                                          .arg(typed),
                    asking->windowTitle());
        entry_->setFocus();
        // The entry holds one character, so the wrong letter is selected for the next one typed to
        // replace it.
        entry_->selectAll();
        return {};
    }
    return location->path;
}

CopyWindow::CopyWindow(const QString& procedureName, const QString& title) : ui::Window(procedureName)
{
    setWindowTitle(title);
    // Enter on the letter moves on, to the locations and the buttons, as in every form
    setEnterMovesFocus(true);
    // The add methods all append to this layout, so it has to exist before a derived window calls
    // them.
    layout_ = new QVBoxLayout(this);
}

QLabel* CopyWindow::addText(const QString& text, bool informationIcon)
{
    // One line each, as the window was drawn: the window is as wide as its texts.
    auto* label = new QLabel(text, this);
    if (!informationIcon) {
        layout_->addWidget(label);
        return label;
    }
    auto* row = new QHBoxLayout;
    // a picture, not a button: nothing to press
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    layout_->addLayout(row);
    return label;
}

LocationField* CopyWindow::addLocationField()
{
    auto* field = new LocationField(this);
    layout_->addWidget(field);
    return field;
}

// Call this last: the stretch added before the row pushes the buttons to the bottom, and anything
// added later would land beneath them. Cancel finishes the window with RequestCancelled, whereas
// the OK button just runs the callback, which must close the window itself if it is to close.
QPushButton* CopyWindow::addButtons(const QString& okCaption, std::function<void()> ok)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* okButton = new QPushButton(okCaption, this);
    okButton->setDefault(true);
    auto* cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancelar"), this);
    cancel->setAutoDefault(false);
    row->addWidget(okButton);
    row->addWidget(cancel);
    layout_->addStretch(1);
    layout_->addLayout(row);
    connect(okButton, &QPushButton::clicked, this, std::move(ok));
    connect(cancel, &QPushButton::clicked, this, [this] { finish(sys::RequestCancelled); });
    return okButton;
}

bool panelEdition()
{
    // The whole file name is compared, ignoring letter case: "KELNDESK.ini" matches, a name with
    // anything added does not.
    return KELN1::frame().ini().fileName().compare(QLatin1String("kelndesk.INI"), Qt::CaseInsensitive) == 0;
}

} // namespace shell
