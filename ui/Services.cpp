#include "Services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QtWidgets/qtwidgetsglobal.h>
#if QT_CONFIG(filedialog)
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>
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
#ifdef Q_OS_WASM
    Q_UNUSED(caption);
    Q_UNUSED(filter);
    downloadFile(content.constData(), int(content.size()), fileName.toUtf8().constData());
    if (done)
        done(fileName, false);
#elif QT_CONFIG(filedialog)
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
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
        if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
            if (once)
                once(QString(), false);
            return;
        }
        const QString path = dialog->selectedFiles().constFirst();
        QSaveFile file(path);
        const bool written = file.open(QIODevice::WriteOnly) &&
                             file.write(content) == content.size() && file.commit();
        if (once)
            once(path, !written);
    });
    dialog->show();
#else
    Q_UNUSED(content);
    Q_UNUSED(caption);
    Q_UNUSED(filter);
    if (done)
        done(fileName, true);
#endif
}

} // namespace tarvelio::ui
