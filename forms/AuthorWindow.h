#pragma once
// The author window.

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace tarvelio::ui {
class AutoSizeLabel;
}

namespace tarvelio::forms {

class WindowZoom;

// A credit and a button that hides the window again. Created hidden at start and kept for the
// whole run; closing it only hides it.
class AuthorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AuthorWindow(QWidget* parent = nullptr);

    // Shows the window and brings it to the front. The first time, it is centred over
    // `mainWindow`; later showings keep the place where it was left.
    void showCentredOver(const QWidget* mainWindow);
    // Every place, size and font of the window multiplied by the zoom `owner` draws the main
    // window at, now and at each of its changes; shown, it is then centred on its screen.
    void followZoom(const WindowZoom& owner);
    // Fits the window to the zoom drawn and, shown, centres it on its screen, wholly inside the
    // screen's free area (a browser's page): at each change of the zoom drawn, of the page, and
    // of the screen it is on.
    void refit();

private slots:
    void onBackClicked();

private:
    // The zoom the main window is drawn at; 100 % before followZoom.
    double zoom() const;
    void placeAll();

    ui::AutoSizeLabel* copyright_ = nullptr;
    ui::AutoSizeLabel* credit_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPointer<const WindowZoom> zoomOwner_;
    bool shownBefore_ = false;
    bool watchingScreen_ = false;
};

} // namespace tarvelio::forms
