/*
 * Reads scripts whole as UTF-8 text; a script that cannot be opened adds nothing after the shared
 * rule.
 */
#include "program_script.h"

#include <QFile>

QString program_script(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString player_script(const QString &path)
{
    return program_script(QStringLiteral(":/scripts/player_rule.js")) + program_script(path);
}
