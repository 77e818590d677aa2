#pragma once

#include "backup_locations.h"

#include "platform/ui/window.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace shell {

// The field in which the user names a backup location by its letter, with the
// offered locations listed beside it and "..." to choose another folder.
class LocationField : public QWidget {
    Q_OBJECT
public:
    explicit LocationField(QWidget* parent = nullptr);

    QLineEdit* entry() const { return entry_; }
    QListWidget* list() const { return list_; }
    const BackupLocations& locations() const { return locations_; }

    // The folder of the letter typed. When the letter is blank (`blankMessage`) or
    // not offered, says so, puts the focus back on the field and answers empty.
    QString chosenFolder(const QString& blankMessage);
    // The letter typed, upper case.
    QString letter() const;
    // Offers one more location, described so (not kept for the next time).
    void offer(const QString& path, const QString& description);

    // How "..." asks for a folder (the tests answer it); an empty function puts
    // back the folder dialog.
    using FolderChooser = std::function<QString(QWidget* parent)>;
    static void setFolderChooser(FolderChooser chooser);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseFolder();
    void showLocations();
    // The location the letter `typed` names highlighted in the list; none when it
    // names none.
    void highlight(const QString& typed);
    // The window grows to show every line of the list (it may have been kept
    // smaller, when fewer locations were offered).
    void fitWindow();

    BackupLocations locations_;
    QLineEdit* entry_;
    QListWidget* list_;
};

// The plain windows of the data copy: lines of text, perhaps the location field,
// and a row with the window's own OK button and "Cancelar".
class CopyWindow : public ui::Window {
    Q_OBJECT
public:
    CopyWindow(const QString& procedureName, const QString& title);

protected:
    // A line of text; with the information icon beside it, as a button that does nothing.
    QLabel* addText(const QString& text, bool informationIcon = false);
    LocationField* addLocationField();
    QPushButton* addButtons(const QString& okCaption, std::function<void()> ok);

private:
    QVBoxLayout* layout_;
};

// Whether the program running is the panel edition: its INI file is kelndesk's.
bool panelEdition();

} // namespace shell
