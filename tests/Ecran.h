#pragma once
// What the command tests share beside FormFixture: a real mouse click, a base-B writing
// computed here independently of the program, the visible part of the equivalence row, and a
// snapshot of everything a command may change on the screen.

#include "Fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <vector>

namespace ecran {

inline void clic(QAbstractButton* bouton)
{
    QTest::mouseClick(bouton, Qt::LeftButton);
}

// The eight digit texts of n in base b, units first, empty above the leading digit.
inline QStringList ecriture(long long n, int b)
{
    QStringList textes(8);
    int i = 0;
    do {
        textes[i++] = QString::number(n % b);
        n /= b;
    } while (n > 0 && i < 8);
    return textes;
}

inline QString numeral(long long n, int b)
{
    const QStringList textes = ecriture(n, b);
    QString s;
    for (int i = 7; i >= 0; --i)
        s += textes[i];
    return s;
}

// b^8 - 1, the largest number of eight digits.
inline long long plusGrand(int b)
{
    long long m = 1;
    for (int i = 0; i < 8; ++i)
        m *= b;
    return m - 1;
}

inline QStringList chiffres(const TForm1& w)
{
    QStringList textes;
    for (const std::string& c : w.EtatAbaque.chiffres)
        textes << QString::fromStdString(c);
    return textes;
}

// Names of the controls of the equivalence row that the pupil sees.
inline QStringList rangeeVisible(const TForm1& w)
{
    QStringList noms;
    for (const QWidget* c : w.etiquettesA)
        if (c->isVisible())
            noms << c->objectName();
    for (const QWidget* c : w.egal)
        if (c->isVisible())
            noms << c->objectName();
    for (const QWidget* c : w.carresEquiv)
        if (c->isVisible())
            noms << c->objectName();
    noms.sort();
    return noms;
}

// The row that explains a carry into position k: "1" above k, the base above k - 1.
inline QStringList rangeeDe(const TForm1& w, int k)
{
    if (k == 0)
        return {};
    QStringList noms{w.etiquettesA[k - 1]->objectName(), w.etiquettesA[k]->objectName(),
                     w.egal[k - 1]->objectName(), w.carresEquiv[k - 1]->objectName(),
                     w.carresEquiv[k]->objectName()};
    noms.sort();
    return noms;
}

inline std::vector<QPushButton*> commandes(const TForm1& w)
{
    return {w.boutonConvertir, w.boutonAjouter, w.boutonEnlever, w.boutonRAZ, w.boutonBase};
}

inline std::vector<QWidget*> afficheurs(const TForm1& w)
{
    return {w.NbrDecimal, w.basedix, w.NbrBaseN, w.baseN};
}

// The column markers "a" … "h" from left to right.
inline std::vector<QWidget*> reperes(const TForm1& w)
{
    std::vector<QWidget*> marqueurs;
    for (int n = 4; n <= 11; ++n)
        marqueurs.push_back(ui::findControl(w.client(), QStringLiteral("Label%1").arg(n)));
    std::sort(marqueurs.begin(), marqueurs.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    return marqueurs;
}

// Everything on screen that a command may change, to compare before and after.
struct Photo
{
    int nombre = 0;
    QStringList chiffres, compteurs, etats;
    QString perles;

    static Photo prendre(const TForm1& w)
    {
        Photo p;
        p.nombre = w.EtatAbaque.nombre;
        p.chiffres = ecran::chiffres(w);
        for (const auto* c : w.compteurs)
            p.compteurs << c->caption() + (c->isVisible() ? "" : " (hidden)");
        for (const auto& colonne : w.perles)
            for (const auto* perle : colonne)
                p.perles += perle->isVisible() ? QLatin1Char('o') : QLatin1Char('.');
        const auto* focus = QApplication::focusWidget();
        p.etats
            << QStringLiteral("focus=%1").arg(focus ? focus->objectName() : QStringLiteral("none"));
        for (const auto* l :
             {w.NbrDecimal, w.basedix, w.NbrBaseN, w.baseN, w.CptDecimal, w.IndicBase, w.Label3})
            p.etats << QStringLiteral("%1='%2' %3")
                           .arg(l->objectName(), l->caption(), l->isVisible() ? "shown" : "hidden");
        for (const auto* c : w.client()->findChildren<QWidget*>()) {
            if (qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c))
                p.etats << QStringLiteral("%1 %2 %3")
                               .arg(c->objectName(), c->isEnabled() ? "enabled" : "disabled",
                                    c->isVisible() ? "shown" : "hidden");
            if (const auto* b = qobject_cast<const QAbstractButton*>(c))
                p.etats << QStringLiteral("%1 '%2' %3")
                               .arg(b->objectName(), b->text(), b->isChecked() ? "checked" : "");
        }
        p.etats << QStringLiteral("Edit1 text '%1'").arg(w.Edit1->text());
        for (const QWidget* m : reperes(w))
            p.etats << QStringLiteral("%1 %2").arg(m->objectName(),
                                                   m->isVisible() ? "shown" : "hidden");
        p.etats << rangeeVisible(w);
        return p;
    }
};

#define COMPARE_PHOTOS(avant, apres)                                                               \
    do {                                                                                           \
        QCOMPARE((apres).nombre, (avant).nombre);                                                  \
        QCOMPARE((apres).chiffres, (avant).chiffres);                                              \
        QCOMPARE((apres).compteurs, (avant).compteurs);                                            \
        QCOMPARE((apres).perles, (avant).perles);                                                  \
        QCOMPARE((apres).etats, (avant).etats);                                                    \
    } while (false)

} // namespace ecran
