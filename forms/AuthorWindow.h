#pragma once
// The author window.

#include <QWidget>

class QPushButton;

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

private slots:
    void onBackClicked();

private:
    QPushButton* backButton_ = nullptr;
    bool shownBefore_ = false;
};

} // namespace tarvelio::forms
