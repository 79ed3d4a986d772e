#pragma once
// The window that ends a series of exercises.

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tarvelio::model {
class Session;
}

namespace tarvelio::forms {

// "Série terminée": the score of the session's last series, "7 bonnes réponses sur 10", then
// one row per exercise judged (its number, its kind, the right answer, what the pupil answered
// or built, "juste" or "faux"), for the teacher to read with the class; no ranking, no time,
// no sound. "&Recommencer" asks for a new series of the same kind and length, "&Fermer" (or
// Escape) goes back to the abacus.
//
// Shown with show(), modal to the whole application like the dialogs, and without a parent:
// centred over the main window, it is kept wholly on that window's screen at every zoom.
// Twenty rows stand in two blocks of ten side by side, so that the window stays low.
class SeriesScoreWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SeriesScoreWindow(QWidget* parent = nullptr);

    // Fills the window from `session`'s last series and shows it over `mainWindow`.
    void showFor(const model::Session& session, const QWidget* mainWindow);
    // Every font and size of the window multiplied by `zoom` (the main window's zoom drawn).
    void setZoom(double zoom);

signals:
    void restartRequested();

private:
    void applyZoom();
    void keepOnScreen();

    double zoom_ = 1.0;
    QPointer<const QWidget> mainWindow_;
    QLabel* score_ = nullptr;
    QLabel* stopped_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QPushButton* restartButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace tarvelio::forms
