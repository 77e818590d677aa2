#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

namespace shell {

class WallpaperArea;
struct StartupState;

inline constexpr const char* kFrameTitle = "Dalmora - Bitácora electrónica";

// The application frame both editions share: the MDI area with the current boat's
// picture as wallpaper, the status bar (hints; the current boat; weekday and date;
// time) and the watch over the current boat. The editions add their menus or panels.
class Frame : public QMainWindow {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);
    ~Frame() override;

    // The start-up of the frame before it shows: the settings and the current boat;
    // then, once the frame has painted, the overdue scan, the alert window and the
    // edition's first window. False when the program must stop.
    bool startUp();
    // Whether the windows the start opens are open by now.
    bool firstWindowsOpened() const { return firstWindowsOpened_; }

    QMdiArea* area() const;
    WallpaperArea* wallpaper() const { return area_; }
    QString boatStatus() const;   // zone 2
    QString dateStatus() const;   // zone 3
    QString timeStatus() const;   // zone 4
    QMenu* windowsMenu() const { return windows_; }

    // Another start of the program asked this one to come to the front.
    void comeToFront();
    // Every window closes through its normal cancel path (modal ones first, the
    // innermost first). False when one of them stays open.
    bool closeAllWindows();
    // Compares the current boat with the one shown and refreshes title, wallpaper,
    // status bar and the boat's menus when another window has changed it.
    void watchCurrentBoat();

protected:
    // Whether a boat is current now: the edition enables what depends on it.
    virtual void boatCurrent(bool current) { Q_UNUSED(current); }
    // The first window of the edition, once the frame runs (the boat list when no
    // boat is current).
    virtual void openFirstWindow();

    // The entries of the frame's own that both editions' menus offer.
    QAction* addPrinterSetup(QMenu* menu);   // "Definir impresora..."
    QAction* addExit(QMenu* menu);           // "Salir   ": closes the frame
    QMenu* addWindowsMenu();                 // "&Ventanas": the open windows, tile, cascade

    void closeEvent(QCloseEvent* event) override;

private:
    void showClock();
    void showBoat(const QString& text);
    void listWindows();
    void renameInTitles(const QString& before, const QString& after);

    WallpaperArea* area_;
    QLabel* boatZone_;
    QLabel* dateZone_;
    QLabel* timeZone_;
    QTimer* clock_;
    QMenu* windows_ = nullptr;
    qint64 shownBoat_ = 0;
    quint64 shownAfterWrite_ = 0;   // the boats written when the boat was last read
    QString shownName_;   // the boat's name as the windows are titled with it
    QString shownText_;
    QString shownPicture_;
    bool firstWindowsOpened_ = false;
};

} // namespace shell
