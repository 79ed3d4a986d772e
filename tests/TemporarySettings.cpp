/*
 * Sends the whole program's default QSettings to a temporary folder, then lays its file out per
 * case; use() must have succeeded before writeFile(), which deletes whatever path a default
 * QSettings names at that moment.
 */
#include "TemporarySettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

bool TemporarySettings::use()
{
    if (!folder_.isValid())
        return false;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
#ifdef Q_OS_WIN
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelio"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvelio"));
    return true;
}

bool TemporarySettings::writeFile(const QByteArray& file)
{
    const QString path = QSettings().fileName();
    QFile::remove(path);
    // QFile::remove() cannot delete a folder, so one left by an earlier "folder" case is cleared
    // here.
    QDir(path).removeRecursively();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (file == "folder")
        return QDir().mkpath(path);
    if (file.isEmpty())
        return true;
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}
