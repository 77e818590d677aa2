#pragma once

#include "voyage_panel.h"

#include "platform/db/field.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace boats {
class AttachmentPanel;
}

namespace places {
class TypeDisplay;
}

namespace ui {
class BrowseList;
class ImageBox;
}

namespace voyages {

// The windows that show logbook entries, each with its own captions.
enum class EntryPanelKind {
    VoyageLogbook,   // the entries of one voyage, kept from there
    BoatLogbook,     // the current boat's entries of a period, with a picture preview
    ReadOnly,        // the entries of one voyage, only viewed: everything in sight, no files
};

// The logbook entry under the cursor of a list of entries: its place with its
// waterway, province and country, type, GPS code and position; its notes; its
// conditions with their units (blank when 0); and its files. The notes, the
// conditions and the files each sit on a tab shown only while the entry has any.
class EntryPanel : public QWidget {
    Q_OBJECT
public:
    EntryPanel(EntryPanelKind kind, QWidget* parent = nullptr);

    // Joins a list of entries to their places, and the places to their waterway,
    // province and country: each row carries its own (blank where a part is
    // missing), never the row's before it.
    static void joinPlaces(ui::BrowseList& list);

    // Shows the entry whose row is in the buffers; none when `any` is false.
    void showEntry(bool any);

    QTabWidget* tabs() const { return tabs_; }
    // The tabs by their content (null for the read-only kind).
    QWidget* notesTab() const { return notesTab_; }
    QWidget* conditionsTab() const { return conditionsTab_; }
    QWidget* filesTab() const { return filesTab_; }
    bool isTabShown(QWidget* tab) const;
    boats::AttachmentPanel* files() const { return files_; }
    // "Visualizar imagen" and the picture (the boat's logbook only).
    QCheckBox* showPictureBox() const { return showPicture_; }
    ui::ImageBox* picture() const { return picture_; }

private:
    QWidget* makePlace();
    QWidget* makeConditions();
    void makeFiles();
    void showPlace(bool any);
    void showConditions(bool any);
    void showPicture();
    void setTabShown(QWidget* tab, bool shown);

    EntryPanelKind kind_;
    QTabWidget* tabs_ = nullptr;
    QWidget* notesTab_ = nullptr;
    QWidget* conditionsTab_ = nullptr;
    QWidget* filesTab_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QList<std::pair<db::Field*, QLineEdit*>> placeValues_;
    QList<std::pair<db::Field*, QLineEdit*>> conditions_;
    QuadrantRadios quadrants_;
    QLineEdit* longitudeSide_ = nullptr;
    QLineEdit* latitudeSide_ = nullptr;
    places::TypeDisplay* type_ = nullptr;
    boats::AttachmentPanel* files_ = nullptr;
    QCheckBox* showPicture_ = nullptr;
    ui::ImageBox* picture_ = nullptr;
    // the entry whose files are listed
    db::Long voyage_;
    db::Date date_;
    db::Time time_;
    db::Long place_;
};

} // namespace voyages
