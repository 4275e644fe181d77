// Names the OpenGL renderer of the X display and times three ways a program
// could find out at start whether it is a software rasterizer (Mesa llvmpipe,
// softpipe), on one line:
//   renderer="..." accelerated=0|1 application_ms=X glx_query_ms=X
//   share_context_ms=X new_context_ms=X
// application_ms: constructing QGuiApplication with shared OpenGL contexts, as
//   a Qt WebEngine program does (this creates the global share context);
// glx_query_ms: GLX_MESA_query_renderer on Qt's X connection, no context made;
// share_context_ms: glGetString(GL_RENDERER) on the global share context;
// new_context_ms: the same on a context made for the purpose.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cstdio>
#include <cstring>

// Last: X11's headers define macros (Bool, Status) that Qt's must not see.
// clang-format off
#include <GL/glx.h>
#include <GL/glxext.h>
// clang-format on

namespace {

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

QByteArray renderer_of(QOpenGLContext *context, QOffscreenSurface *surface)
{
    if (!context->makeCurrent(surface))
        return {};
    const auto *name = context->functions()->glGetString(GL_RENDERER);
    QByteArray renderer(name ? reinterpret_cast<const char *>(name) : "");
    context->doneCurrent();
    return renderer;
}

// -1: the display does not offer GLX_MESA_query_renderer.
int glx_accelerated(Display *display)
{
    const char *extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!extensions || !std::strstr(extensions, "GLX_MESA_query_renderer"))
        return -1;
    const auto query = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte *>("glXQueryRendererIntegerMESA")));
    unsigned int accelerated = 0;
    if (!query ||
        !query(display, DefaultScreen(display), 0, GLX_RENDERER_ACCELERATED_MESA, &accelerated))
        return -1;
    return int(accelerated);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QElapsedTimer timer;
    timer.start();
    QGuiApplication app(argc, argv);
    const double application_ms = milliseconds(timer);

    auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    timer.restart();
    const int accelerated = x11 ? glx_accelerated(x11->display()) : -1;
    const double glx_query_ms = milliseconds(timer);

    QOffscreenSurface surface;
    surface.create();
    timer.restart();
    const QByteArray shared = renderer_of(QOpenGLContext::globalShareContext(), &surface);
    const double share_context_ms = milliseconds(timer);

    timer.restart();
    QOpenGLContext context;
    context.create();
    const QByteArray renderer = renderer_of(&context, &surface);
    const double new_context_ms = milliseconds(timer);

    std::printf("renderer=\"%s\" accelerated=%d application_ms=%.1f glx_query_ms=%.2f "
                "share_context_ms=%.2f new_context_ms=%.2f\n",
                (renderer.isEmpty() ? shared : renderer).constData(), accelerated, application_ms,
                glx_query_ms, share_context_ms, new_context_ms);
    return renderer.isEmpty() && shared.isEmpty() ? 1 : 0;
}
