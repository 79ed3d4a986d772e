#pragma once
// The author window.

#include <QWidget>

class QPushButton;

namespace tarvelio::ui {
class AutoSizeLabel;
}

namespace tarvelio::forms {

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
    // Every place, size and font of the window multiplied by `zoom`, as the main window's.
    void setZoom(double zoom);

private slots:
    void onBackClicked();

private:
    void placeAll();

    ui::AutoSizeLabel* copyright_ = nullptr;
    ui::AutoSizeLabel* credit_ = nullptr;
    QPushButton* backButton_ = nullptr;
    double zoom_ = 1.0;
    bool shownBefore_ = false;
};

} // namespace tarvelio::forms
