/*
 * Builds a small window of two labels and a button once, in the constructor, then shows and hides
 * that same instance on demand. montrer places it before its first show and sets dejaMontre_,
 * while Button1Click only hides it, so the widgets and that flag carry over to the next call.
 */
#include "forms/Unit2.h"

#include "forms/Couleurs.h"
#include "forms/Icones.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"

#include <QPushButton>

#include <algorithm>

namespace {

// Designed outer size; the client area is that less a classic frame.
constexpr int largeurExterieure = 208;
constexpr int hauteurExterieure = 191;
constexpr int largeurClient = 200;
constexpr int hauteurClient = 164;

} // namespace

// Qt::Window keeps this a top-level window even when a parent is given; without it, the widget
// would be drawn inside the parent.
TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Auteur"));
    setWindowIcon(iconeFenetre());
    setPalette(
        ui::coloredPalette(palette(), couleurs::purple, palette().color(QPalette::WindowText)));
    setAutoFillBackground(true);
    setFont(ui::formFont(8));
    resize(largeurClient, hauteurClient);
    // Closing the main window ends the program even while this one is shown.
    setAttribute(Qt::WA_QuitOnClose, false);

    const QColor texte = palette().color(QPalette::WindowText);
    Label1 = new ui::AutoSizeLabel(this, QStringLiteral("Label1"));
    Label1->setPalette(ui::coloredPalette(Label1->palette(), couleurs::purple, texte));
    Label1->setFont(ui::formFont(12));
    Label1->setText(QStringLiteral("\u00a9"));
    Label1->place(32, 44);

    Label2 = new ui::AutoSizeLabel(this, QStringLiteral("Label2"));
    Label2->setPalette(ui::coloredPalette(Label2->palette(), couleurs::purple, texte));
    Label2->setFont(ui::formFont(8));
    Label2->setText(QStringLiteral("L'\u00e9quipe Tarvelio, 2026"));
    Label2->place(56, 48);

    Button1 = new QPushButton(QStringLiteral("&Retour"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(56, 108, 75, 25);
    Button1->setCursor(Qt::PointingHandCursor);
    // Return and keypad Enter press the focused button, as Space does.
    Button1->setAutoDefault(true);
    ui::connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm2::montrer(const QWidget* principal)
{
    if (!dejaMontre_) {
        const QRect cadre = principal->frameGeometry();
        // Uses the designed outer width because the real frame is unknown before the first show. A
        // main window at left 100, 800 wide, gives 100 + (800 - 208) / 2 = 396.
        const int gauche = cadre.left() + (cadre.width() - largeurExterieure) / 2;
        const int haut = cadre.top() + (cadre.height() - hauteurExterieure) / 2;
        // A main window narrower than this one can give a negative place: left 10, width 100 gives
        // -44, which becomes 0.
        move(std::max(gauche, 0), std::max(haut, 0));
        dejaMontre_ = true;
    }
    show();
    // show() does nothing on a window already visible, so raising and activating bring it forward
    // from behind others.
    raise();
    activateWindow();
}

void TForm2::Button1Click()
{
    hide();
}
