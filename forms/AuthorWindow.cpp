#include "AuthorWindow.h"

#include "Layout.h"
#include "Placement.h"
#include "WindowZoom.h"
#include "Zoom.h"

#include <QPushButton>

namespace tarvelio::forms {

namespace {

// clang-format off
const WindowRow authorWindowRow{designed::authorWindowName, "Auteur", sizeOf(designed::authorClient), sizeOf(designed::authorFrame), font8};
constexpr LabelRow copyrightRow = labelRow(designed::authorCopyright, font12, QColor(), "\u00a9", true);
constexpr LabelRow creditRow = labelRow(designed::authorCredit, font8, QColor(), "L'\u00e9quipe Tarvelio, 2026", true);
constexpr ButtonRow backRow = buttonRow(designed::authorBackButton, font8, "&Retour", true, true);
// clang-format on

} // namespace

AuthorWindow::AuthorWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setUpWindow(this, authorWindowRow);
    // Closing the main window ends the program even while this one is shown.
    setAttribute(Qt::WA_QuitOnClose, false);

    copyright_ = makeLabel(this, copyrightRow);
    credit_ = makeLabel(this, creditRow);
    backButton_ = makeButton(this, backRow);
    // Needs all three controls made; with no owner yet, the zoom is 1.0.
    placeAll();
    connect(backButton_, &QPushButton::clicked, this, &AuthorWindow::onBackClicked);
}

void AuthorWindow::showCentredOver(const QWidget* mainWindow)
{
    if (!shownBefore_) {
        move(centredIn(mainWindow->frameGeometry(), ui::scaled(authorWindowRow.frame, zoom())));
        shownBefore_ = true;
    }
    show();
    if (!watchingScreen_) {
        ui::whenScreenChanges(this, [this] { refit(); });
        watchingScreen_ = true;
    }
    raise();
    activateWindow();
}

void AuthorWindow::followZoom(const WindowZoom& owner)
{
    if (zoomOwner_)
        disconnect(zoomOwner_, nullptr, this, nullptr);
    zoomOwner_ = &owner;
    connect(&owner, &WindowZoom::drawnZoomChanged, this, &AuthorWindow::refit);
    refit();
}

double AuthorWindow::zoom() const
{
    // The QPointer becomes null if the owner is destroyed, which brings back 1.0.
    return zoomOwner_ ? zoomOwner_->drawnZoom() : 1.0;
}

void AuthorWindow::refit()
{
    zoomWindow(this, authorWindowRow, zoom());
    placeAll();
    if (isVisible())
        ui::centreOnScreen(this);
}

void AuthorWindow::placeAll()
{
    const double zoom = this->zoom();
    place(copyright_, copyrightRow, zoom);
    place(credit_, creditRow, zoom);
    place(backButton_, backRow, zoom);
}

void AuthorWindow::onBackClicked()
{
    hide();
}

} // namespace tarvelio::forms
