/*
 * Draws random numbers and opens documents, each through a replaceable function held in a
 * function-local static. A call looks at its holder first and uses the real service when that is
 * empty, so a replacement counts from the next call.
 */
#include "Services.h"

#include <QDesktopServices>
#include <QUrl>

#include <chrono>
#include <random>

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

} // namespace tarvelio::ui
