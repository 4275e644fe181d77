/*
 * Looks for a GPU by its device files and, where none is found, switches Qt Quick and the X11
 * platform away from OpenGL in two independent steps, each skipped if its environment variable
 * already has a value.
 */
#include "drawing_choice.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {

// Without a render node nor NVIDIA's device, Mesa can only draw in software.
bool has_gpu()
{
    if (!qEnvironmentVariableIsEmpty("LIBGL_ALWAYS_SOFTWARE"))
        return false;
    // Device nodes are not regular files, so the System filter is needed to list them.
    const QDir render_nodes(QStringLiteral("/dev/dri"), QStringLiteral("renderD*"), QDir::NoSort,
                            QDir::System);
    return !render_nodes.isEmpty() || QFile::exists(QStringLiteral("/dev/nvidiactl"));
}

} // namespace

bool choose_drawing()
{
    if (has_gpu())
        return false;
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (!qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        return false;
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    return true;
}
