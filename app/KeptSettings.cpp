#include "KeptSettings.h"

#include "MainWindow.h"
#include "Niveaux.h"
#include "Zoom.h"

#include <QSettings>

#include <cmath>

namespace tarvelio::app {

namespace {

const QString zoomKey = QStringLiteral("zoom");
const QString levelKey = QStringLiteral("level");
const QString numberPadKey = QStringLiteral("numberPad");

} // namespace

double KeptSettings::zoom() const
{
    bool ok = false;
    const double zoom = QSettings().value(zoomKey).toDouble(&ok);
    // The text "nan" or "inf" converts with ok true, hence the separate test.
    if (!ok || !std::isfinite(zoom))
        return 1.0;
    // Steps are whole percents, so 1.255 matches none and gives 1.0.
    for (int step : ui::zoomSteps)
        if (std::abs(zoom - step / 100.0) <= stepTolerance)
            return step / 100.0;
    return 1.0;
}

void KeptSettings::keepZoom(double zoom) const
{
    QSettings().setValue(zoomKey, zoom);
}

int KeptSettings::level() const
{
    bool ok = false;
    // Going through text refuses a fraction, where QVariant's own toInt would round a stored 3.7
    // to 4.
    const int level = QSettings().value(levelKey).toString().toInt(&ok);
    return ok && model::niveauValide(level) ? level : model::niveauParDefaut;
}

void KeptSettings::keepLevel(int level) const
{
    QSettings().setValue(levelKey, level);
}

bool KeptSettings::numberPad() const
{
    const QString kept = QSettings().value(numberPadKey).toString().trimmed();
    return kept.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
           kept == QStringLiteral("1");
}

void KeptSettings::keepNumberPad(bool on) const
{
    QSettings().setValue(numberPadKey, on);
}

void KeptSettings::keepBetweenRuns(forms::MainWindow& window) const
{
    window.setZoom(zoom());
    window.setLevel(level());
    window.setNumberPadChosen(numberPad());
    const KeptSettings kept = *this;
    QObject::connect(&window, &forms::MainWindow::zoomChosen, &window,
                     [kept](double zoom) { kept.keepZoom(zoom); });
    QObject::connect(&window, &forms::MainWindow::levelChanged, &window,
                     [kept](int level) { kept.keepLevel(level); });
    QObject::connect(&window, &forms::MainWindow::numberPadChanged, &window,
                     [kept](bool on) { kept.keepNumberPad(on); });
}

} // namespace tarvelio::app
