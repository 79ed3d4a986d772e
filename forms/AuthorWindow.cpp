#include "AuthorWindow.h"

#include "Dialogs.h"
#include "Layout.h"

#include <QPushButton>

namespace tarvelio::forms {

namespace {

// clang-format off
const WindowRow authorWindowRow{"Form2", "Auteur", {200, 164}, {208, 191}, font8};
constexpr LabelRow copyrightRow{"Label1", 32, 44, Anchor::Left, font12, QColor(), "\u00a9", true};
constexpr LabelRow creditRow{"Label2", 56, 48, Anchor::Left, font8, QColor(), "L'\u00e9quipe Tarvelio, 2026", true};
constexpr ButtonRow backRow{"Button1", {56, 108, 75, 25}, font8, "&Retour", true, true};
// clang-format on

} // namespace

AuthorWindow::AuthorWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setUpWindow(this, authorWindowRow);
    // Closing the main window ends the program even while this one is shown.
    setAttribute(Qt::WA_QuitOnClose, false);

    place(makeLabel(this, copyrightRow), copyrightRow);
    place(makeLabel(this, creditRow), creditRow);
    backButton_ = makeButton(this, backRow);
    place(backButton_, backRow);
    ui::connectHandler(backButton_, &QPushButton::clicked, this, [this] { onBackClicked(); });
}

void AuthorWindow::showCentredOver(const QWidget* mainWindow)
{
    if (!shownBefore_) {
        move(centredIn(mainWindow->frameGeometry(), authorWindowRow.frame));
        shownBefore_ = true;
    }
    show();
    raise();
    activateWindow();
}

void AuthorWindow::onBackClicked()
{
    hide();
}

} // namespace tarvelio::forms
