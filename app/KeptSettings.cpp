#include "LevelSettings.h"

#include "Niveaux.h"

#include <QSettings>

namespace tarvelio::app {

namespace {

const QString levelKey = QStringLiteral("level");

} // namespace

int storedLevel(const QSettings& settings)
{
    bool ok = false;
    const int level = settings.value(levelKey).toString().toInt(&ok);
    return ok && model::niveauValide(level) ? level : model::niveauParDefaut;
}

void storeLevel(QSettings& settings, int level)
{
    settings.setValue(levelKey, level);
}

} // namespace tarvelio::app
