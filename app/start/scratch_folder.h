#pragma once

#include <QString>
#include <QTemporaryDir>

// The folder for what the web engine must put somewhere even for a profile
// that keeps nothing (a page's databases, downloads). The engine, given none,
// would put it under the viewer's home, where it stays.
struct ScratchFolder
{
    // Gone with this object; not valid where none could be made.
    QTemporaryDir folder;
    // Where none could be made, the one line that says where it was tried and why not.
    QString refusal;
};

// Makes a new folder that only the user may enter, in the desktop session's
// own folder, XDG_RUNTIME_DIR, or where none can be made there (the variable
// not set, or a folder that refuses it, as another user's after su), in the
// temporary folder.
ScratchFolder make_scratch_folder();
