/*
 * Tries two places in turn and hands back the first folder made, or the reasons why both failed.
 */
#include "scratch_folder.h"

#include <QDir>
#include <QStringList>

namespace {

QTemporaryDir folder_in(const QString &place)
{
    // QTemporaryDir replaces the X's with characters that make the name unique, so two running
    // copies do not share a folder.
    return QTemporaryDir(place % u"/zantivo-XXXXXX");
}

} // namespace

ScratchFolder make_scratch_folder()
{
    QStringList failures;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        failures.append(QStringLiteral("XDG_RUNTIME_DIR is not set"));
    } else if (QTemporaryDir folder = folder_in(runtime); folder.isValid()) {
        return {std::move(folder), {}};
    } else {
        failures.append(
            QStringLiteral("in XDG_RUNTIME_DIR=\"%1\": %2").arg(runtime, folder.errorString()));
    }
    const QString temporary = QDir::tempPath();
    QTemporaryDir folder = folder_in(temporary);
    if (folder.isValid())
        return {std::move(folder), {}};
    // The error text is read before the folder is moved into the result below.
    failures.append(
        QStringLiteral("in the temporary folder \"%1\": %2").arg(temporary, folder.errorString()));
    return {std::move(folder), u"zantivo: cannot make a private folder for the web engine: " %
                                   failures.join(QStringLiteral("; "))};
}
