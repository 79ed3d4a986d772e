#include "Services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QtWidgets/qtwidgetsglobal.h>
#if QT_CONFIG(filedialog)
#include <QFileDialog>
#endif
#ifdef Q_OS_WASM
#include <emscripten.h>
#endif

#include <chrono>
#include <memory>
#include <random>
#include <utility>

namespace tarvelio::ui {

namespace {

std::mt19937& generator()
{
    // Until randomize() seeds it, the engine has its default seed and repeats the same sequence in
    // every run.
    static std::mt19937 engine;
    return engine;
}

std::function<int(int)>& randomOverride()
{
    static std::function<int(int)> draw;
    return draw;
}

std::function<void(const QString&)>& documentOpener()
{
    static std::function<void(const QString&)> opener;
    return opener;
}

#ifdef Q_OS_WASM
// The browser downloads the bytes as a file of that name.
EM_JS(void, downloadFile, (const char* bytes, int size, const char* name), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {
        type:
            "application/pdf"
    });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(
        function() { URL.revokeObjectURL(link.href); }, 60000);
});
#endif

#ifndef Q_OS_WASM
// Writes the whole file or leaves none.
bool writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.commit();
}
#endif

} // namespace

void randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    generator().seed(static_cast<std::mt19937::result_type>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

int random(int n)
{
    if (randomOverride())
        return randomOverride()(n);
    // Both bounds are included: random(6) gives 0 to 5.
    std::uniform_int_distribution<int> distribution(0, n - 1);
    return distribution(generator());
}

void setRandomOverride(std::function<int(int)> draw)
{
    randomOverride() = std::move(draw);
}

void openDocument(const QString& absolutePath)
{
    if (documentOpener()) {
        documentOpener()(absolutePath);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

void setDocumentOpener(std::function<void(const QString&)> opener)
{
    documentOpener() = std::move(opener);
}

void saveDocument(const QByteArray& content, const QString& fileName, const QString& caption,
                  const QString& filter, DocumentSaved done)
{
    if (!done)
        done = [](const QString&, SaveOutcome) {};
#ifdef Q_OS_WASM
    Q_UNUSED(caption);
    Q_UNUSED(filter);
    downloadFile(content.constData(), int(content.size()), fileName.toUtf8().constData());
    done(fileName, SaveOutcome::Downloaded);
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#if QT_CONFIG(filedialog)
    auto* dialog = new QFileDialog(nullptr, caption, QDir(folder).filePath(fileName), filter);
    dialog->setObjectName(QStringLiteral("SaveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QFileInfo(fileName).suffix());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Once, whether a file was chosen or the dialog cancelled.
    auto answer = std::make_shared<DocumentSaved>(std::move(done));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, content, answer](int result) {
        const DocumentSaved once = std::exchange(*answer, nullptr);
        if (!once)
            return;
        if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
            once(QString(), SaveOutcome::Cancelled);
            return;
        }
        const QString path = dialog->selectedFiles().constFirst();
        once(path, writeFile(path, content) ? SaveOutcome::Chosen : SaveOutcome::Failed);
    });
    dialog->show();
#else
    Q_UNUSED(caption);
    Q_UNUSED(filter);
    QDir().mkpath(folder);
    const QFileInfo name(fileName);
    QString path = QDir(folder).filePath(fileName);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(
            QStringLiteral("%1 (%2).%3").arg(name.completeBaseName()).arg(n).arg(name.suffix()));
    done(path, writeFile(path, content) ? SaveOutcome::Placed : SaveOutcome::Failed);
#endif
#endif
}

} // namespace tarvelio::ui
