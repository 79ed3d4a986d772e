#pragma once
// The settings of a test program's run: every QSettings of the program, under its own
// organisation and application names, lives in a temporary folder, so the user's own settings
// are never touched, and a test lays the settings file out as each case needs it.

#include <QByteArray>
#include <QTemporaryDir>

class TemporarySettings
{
public:
    // Points the program's settings at the folder (on Windows, as the program does there, a
    // settings file rather than the registry); false when the folder could not be made.
    bool use();

    // Replaces the settings file by `file`: none when empty, a folder in its place for
    // "folder". False when it could not be laid out so.
    static bool writeFile(const QByteArray& file);

private:
    QTemporaryDir folder_;
};
