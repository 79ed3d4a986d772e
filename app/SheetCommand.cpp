#include "SheetCommand.h"

#include "Fiche.h"
#include "Fonts.h"
#include "Numeration.h"
#include "Sheet.h"

#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#ifdef Q_OS_WIN
#include <windows.h>
#endif
#include <map>
#include <string>

namespace tarvelio::app {

namespace {

constexpr const char* usage =
    "Utilisation :\n"
    "  tarvelio                 ouvre la fenêtre de Tarvelio\n"
    "  tarvelio --fiche GENRE --nombre N --base B --niveau V [--code C] -o fichier.pdf\n"
    "                           écrit une fiche d'exercices en PDF, sans ouvrir de fenêtre\n"
    "  tarvelio --help          affiche cette aide\n"
    "\n"
    "Options de la fiche :\n"
    "  --fiche GENRE    lire, construire ou les-deux\n"
    "  --nombre N       6, 9 ou 12 exercices\n"
    "  --base B         la base, de 2 à 10\n"
    "  --niveau V       le niveau, de 1 à 8 colonnes\n"
    "  --code C         le code de la série, de 1 à 999 999 (tiré au hasard s'il manque) ;\n"
    "                   le même code et les mêmes choix redonnent la même fiche\n"
    "  -o FICHIER       le fichier PDF à écrire\n";

// The options of the sheet, each followed by its value (also written --option=value).
const QStringList sheetOptions{QStringLiteral("--fiche"), QStringLiteral("--nombre"),
                               QStringLiteral("--base"),  QStringLiteral("--niveau"),
                               QStringLiteral("--code"),  QStringLiteral("-o")};

QString quoted(const QString& s)
{
    return QStringLiteral("« %1 »").arg(s);
}

void printError(const QString& message)
{
    std::fprintf(stderr, "tarvelio : %s\n", message.toUtf8().constData());
}

// An option's value as a whole number within [low, high], or nothing.
std::optional<long long> wholeNumber(const QString& value, long long low, long long high)
{
    bool ok = false;
    const long long n = value.toLongLong(&ok);
    if (!ok || value.startsWith(QLatin1Char('+')) || n < low || n > high)
        return std::nullopt;
    return n;
}

// The sheet's choices and file from the command line, or the message that names what is wrong.
struct Request
{
    model::ChoixFiche choices;
    QString file;
    QString error;
};

Request parse(const QStringList& arguments)
{
    Request request;
    std::map<QString, QString> given;
    for (int i = 1; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        bool valueInline = false;
        const int equals = name.indexOf(QLatin1Char('='));
        if (name.startsWith(QLatin1String("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
            valueInline = true;
        }
        if (!sheetOptions.contains(name)) {
            request.error = QStringLiteral("option inconnue %1.").arg(quoted(arguments[i]));
            return request;
        }
        if (given.count(name)) {
            request.error = QStringLiteral("l'option %1 est donnée deux fois.").arg(name);
            return request;
        }
        if (!valueInline) {
            if (i + 1 >= arguments.size() || sheetOptions.contains(arguments[i + 1])) {
                request.error = QStringLiteral("il manque la valeur de l'option %1.").arg(name);
                return request;
            }
            value = arguments[++i];
        }
        given[name] = value;
    }
    const auto bad = [&](const QString& option, const char* expected) {
        request.error = QStringLiteral("valeur incorrecte pour l'option %1 : %2 (%3).")
                            .arg(option, quoted(given[option]), QString::fromUtf8(expected));
        return request;
    };
    for (const QString& required :
         {QStringLiteral("--fiche"), QStringLiteral("--nombre"), QStringLiteral("--base"),
          QStringLiteral("--niveau"), QStringLiteral("-o")}) {
        if (!given.count(required)) {
            request.error = QStringLiteral("l'option %1 est obligatoire.").arg(required);
            return request;
        }
    }
    const auto kind = model::genreFicheDuMot(given[QStringLiteral("--fiche")].toStdString());
    if (!kind)
        return bad(QStringLiteral("--fiche"), "lire, construire ou les-deux");
    request.choices.genre = *kind;
    const auto count = wholeNumber(given[QStringLiteral("--nombre")], 1, 12);
    if (!count || !model::nombreExercicesValide(int(*count)))
        return bad(QStringLiteral("--nombre"), "6, 9 ou 12");
    request.choices.nombre = int(*count);
    const auto base = wholeNumber(given[QStringLiteral("--base")], model::baseMin, model::baseMax);
    if (!base)
        return bad(QStringLiteral("--base"), "de 2 à 10");
    request.choices.base = std::int32_t(*base);
    const auto level =
        wholeNumber(given[QStringLiteral("--niveau")], model::niveauMin, model::niveauMax);
    if (!level)
        return bad(QStringLiteral("--niveau"), "de 1 à 8");
    request.choices.niveau = int(*level);
    if (given.count(QStringLiteral("--code"))) {
        const auto code =
            wholeNumber(given[QStringLiteral("--code")], model::codeMin, model::codeMax);
        if (!code)
            return bad(QStringLiteral("--code"), "de 1 à 999 999");
        request.choices.code = std::uint32_t(*code);
    } else {
        request.choices.code =
            QRandomGenerator::global()->bounded(model::codeMin, model::codeMax + 1);
    }
    request.file = given[QStringLiteral("-o")];
    if (request.file.isEmpty())
        request.error = QStringLiteral("l'option -o attend un nom de fichier.");
    else if (const auto refused = model::refusFiche(request.choices))
        request.error = QString::fromStdString(*refused);
    return request;
}

// Whether the command line names one of the sheet's options or the help: any other command
// line is the window's, as it always was.
bool asksForTheCommand(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString name = arguments[i].section(QLatin1Char('='), 0, 0);
        if (sheetOptions.contains(name) || name == QLatin1String("--help") ||
            name == QLatin1String("-h"))
            return true;
    }
    return false;
}

#ifdef Q_OS_WIN
// The windowed program has no console of its own: unless its output goes to a file or a pipe,
// the command writes to the console it was started from, in UTF-8.
void useTheParentConsole()
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    SetConsoleOutputCP(CP_UTF8);
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}
#endif

} // namespace

std::optional<int> runCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!asksForTheCommand(arguments))
        return std::nullopt;
#ifdef Q_OS_WIN
    useTheParentConsole();
#endif
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    const Request request = parse(arguments);
    if (!request.error.isEmpty()) {
        printError(request.error);
        std::fputs("Voir « tarvelio --help ».\n", stderr);
        return 2;
    }
#ifndef Q_OS_WIN
    // No window opens: the fonts need a GUI application, which needs no display offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    int count = 1;
    QGuiApplication application(count, argv);
    ui::loadFonts();
    const QByteArray pdf = forms::sheetPdf(model::composerFiche(request.choices));
    QSaveFile file(request.file);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        printError(QStringLiteral("impossible d'écrire le fichier %1.").arg(quoted(request.file)));
        return 1;
    }
    std::printf("%s\n", model::texteCode(request.choices.code).c_str());
    return 0;
}

} // namespace tarvelio::app
