#include "forms/Descriptions.h"

#include <QStringList>

namespace descriptions {

namespace {

constexpr std::array<const char*, 8> rangs{"unit\u00e9s",
                                           "deuxi\u00e8me position",
                                           "troisi\u00e8me position",
                                           "quatri\u00e8me position",
                                           "cinqui\u00e8me position",
                                           "sixi\u00e8me position",
                                           "septi\u00e8me position",
                                           "huiti\u00e8me position"};

// Colour of each position, for a masculine noun (carré) and a feminine one (perle).
constexpr std::array<const char*, 8> couleursMasculin{"jaune", "turquoise", "blanc", "rouge",
                                                      "vert",  "fuchsia",   "gris",  "bleu"};
constexpr std::array<const char*, 8> couleursFeminin{"jaune", "turquoise", "blanche", "rouge",
                                                     "verte", "fuchsia",   "grise",   "bleue"};

QString u8(const char* texte)
{
    return QString::fromUtf8(texte);
}

QString perles(int n)
{
    if (n == 0)
        return QStringLiteral("aucune perle");
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? u8("perle") : u8("perles"));
}

QString perlesTexte(const QString& n)
{
    return n + (n == QStringLiteral("1") ? u8(" perle") : u8(" perles"));
}

// "aux unités", "en deuxième position", …
QString lieu(int p)
{
    return (p == 0 ? u8("aux ") : u8("en ")) + nomPosition(p);
}

} // namespace

QString nomPosition(int p)
{
    return u8(rangs.at(static_cast<std::size_t>(p)));
}

QString compteur(int p, int n)
{
    return nomPosition(p) + u8(" : ") + perles(n);
}

QString abaque(const QString& nomBase, const std::array<int, 8>& nombres,
               const std::vector<Equivalence>& equivalences)
{
    QString texte = nomBase.isEmpty() ? u8("Boulier, base non choisie : ")
                                      : u8("Boulier en base ") + nomBase + u8(" : ");
    QStringList colonnes;
    for (int p = 7; p >= 0; --p) {
        if (nombres[static_cast<std::size_t>(p)] > 0)
            colonnes << perles(nombres[static_cast<std::size_t>(p)]) + u8(" ") + lieu(p);
    }
    texte += colonnes.isEmpty() ? u8("aucune perle") : colonnes.join(u8(", "));
    texte += u8(".");
    for (const Equivalence& e : equivalences) {
        texte += u8(" \u00c9quivalence : ") + perlesTexte(e.haut) + u8(" ") + lieu(e.k) +
                 u8(" vaut ") + perlesTexte(e.bas) + u8(" ") + lieu(e.k - 1) + u8(".");
    }
    return texte;
}

QString carre(int p)
{
    return u8("carr\u00e9 ") + u8(couleursMasculin.at(static_cast<std::size_t>(p))) + u8(", ") +
           nomPosition(p);
}

QString perle(int p, int r)
{
    return u8("perle ") + u8(couleursFeminin.at(static_cast<std::size_t>(p))) + u8(", ") +
           nomPosition(p) + u8(", rang\u00e9e ") + QString::number(r + 1);
}

} // namespace descriptions
