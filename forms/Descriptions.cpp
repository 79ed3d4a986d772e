#include "Descriptions.h"

#include "Dialogs.h"
#include "Session.h"

#include <QStringList>

namespace tarvelio::forms {

namespace {

constexpr std::array<const char*, 8> ranks{"unit\u00e9s",
                                           "deuxi\u00e8me position",
                                           "troisi\u00e8me position",
                                           "quatri\u00e8me position",
                                           "cinqui\u00e8me position",
                                           "sixi\u00e8me position",
                                           "septi\u00e8me position",
                                           "huiti\u00e8me position"};

// Colour of each position, for a masculine noun (carré) and a feminine one (perle).
constexpr std::array<const char*, 8> masculineColors{"jaune", "turquoise", "blanc", "rouge",
                                                     "vert",  "fuchsia",   "gris",  "bleu"};
// Must stay in step with masculineColors, index by index: position 2 gives "carré blanc" but
// "perle blanche".
constexpr std::array<const char*, 8> feminineColors{"jaune", "turquoise", "blanche", "rouge",
                                                    "verte", "fuchsia",   "grise",   "bleue"};

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

QString beads(int n)
{
    if (n == 0)
        return QStringLiteral("aucune perle");
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? u8("perle") : u8("perles"));
}

// Compares the label's text, not a number: exactly "1" is singular, while "10" takes the plural.
QString beadsAsShown(const QString& n)
{
    return n + (n == QStringLiteral("1") ? u8(" perle") : u8(" perles"));
}

// "aux unités", "en deuxième position", …
QString place(int p)
{
    return (p == 0 ? u8("aux ") : u8("en ")) + positionName(p);
}

} // namespace

QString positionName(int p)
{
    return u8(ranks.at(static_cast<std::size_t>(p)));
}

QString counterDescription(int p, int n)
{
    return positionName(p) + u8(" : ") + beads(n);
}

QString abacusDescription(const AbacusPicture& picture)
{
    QString text = picture.baseName.isEmpty()
                       ? u8("Boulier, base non choisie : ")
                       : u8("Boulier en base ") + picture.baseName + u8(" : ");
    QStringList columns;
    for (int p = 7; p >= 0; --p) {
        const int n = picture.beads[static_cast<std::size_t>(p)];
        if (n > 0)
            columns << beads(n) + u8(" ") + place(p);
    }
    text += columns.isEmpty() ? u8("aucune perle") : columns.join(u8(", "));
    text += u8(".");
    for (const Equivalence& e : picture.equivalences)
        text += u8(" ") + equivalenceDescription(e);
    return text;
}

QString equivalenceDescription(const Equivalence& e)
{
    return u8("\u00c9quivalence : ") + beadsAsShown(e.upper) + u8(" ") + place(e.position) +
           u8(" vaut ") + beadsAsShown(e.lower) + u8(" ") + place(e.position - 1) + u8(".");
}

QString announcement(const model::Session& session, const model::Resultat& result)
{
    using Genre = model::Resultat::Genre;
    switch (result.genre) {
    case Genre::Inutilisable:
        return {};
    case Genre::Refuse:
        return QString::fromStdString(result.texte);
    case Genre::ErreurConversion:
        return ui::conversionErrorMessage(QString::fromStdString(result.texte)) + u8(".");
    case Genre::Fait:
        break;
    }
    if (session.questionOuverte())
        return {};
    QStringList parts;
    const model::Exercice exercise = session.exercice();
    if (exercise == model::Exercice::Verdict)
        parts << (session.bravo() ? u8("Bravo !") : u8("Perdu !"));
    if (exercise == model::Exercice::AttenteReponse || exercise == model::Exercice::Construction) {
        // "Construire ce nombre : 13" ends its sentence here.
        const QString question = QString::fromStdString(session.question());
        parts << (question.endsWith(u8("?")) ? question : question + u8("."));
    }
    if (session.baseAffichee() && session.affichage().lectures) {
        parts << u8("Base ") + QString::fromStdString(session.nomBase()) + u8(" : ") +
                     QString::fromStdString(model::texteDecimal(session.nombre())) +
                     u8(" s'\u00e9crit ") + QString::fromStdString(session.numeralAffiche()) +
                     u8(".");
    } else {
        AbacusPicture picture;
        if (session.baseAffichee())
            picture.baseName = QString::fromStdString(session.nomBase());
        picture.beads = session.perles();
        parts << abacusDescription(picture);
    }
    if (const int k = session.rangeeEquivalence())
        parts << equivalenceDescription(
            {k, u8("1"), QString::fromStdString(model::texteDecimal(session.base()))});
    return parts.join(u8(" "));
}

QString squareDescription(int p)
{
    return u8("carr\u00e9 ") + u8(masculineColors.at(static_cast<std::size_t>(p))) + u8(", ") +
           positionName(p);
}

QString beadDescription(int p, int r)
{
    return u8("perle ") + u8(feminineColors.at(static_cast<std::size_t>(p))) + u8(", ") +
           positionName(p) + u8(", rang\u00e9e ") + QString::number(r + 1);
}

} // namespace tarvelio::forms
