/*
 * Links a page's media to the program in both directions through one script world. A script put
 * into each new document reports states over a web channel, and these become a stored state with a
 * signal on change. Commands go the other way, as small scripts run in the same world.
 */
#include "page_media.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// The channel, the watching script and the commands must all use this world, or they would not
// find one another.
constexpr quint32 kWatchWorld = QWebEngineScript::ApplicationWorld;

QByteArray file_text(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

PageMedia::PageMedia(QWebEnginePage *page, QObject *parent) : QObject(parent), page_(page)
{
    auto *channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("page_media"), this);
    page->setWebChannel(channel, kWatchWorld);

    QWebEngineScript watch;
    watch.setName(QStringLiteral("page_media"));
    watch.setWorldId(kWatchWorld);
    watch.setInjectionPoint(QWebEngineScript::DocumentCreation);
    watch.setRunsOnSubFrames(false);
    // The channel library comes first, so that its definitions are there when the watching script
    // runs.
    watch.setSourceCode(
        QString::fromUtf8(file_text(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                          file_text(QStringLiteral(":/scripts/page_media.js"))));
    page->scripts().insert(watch);

    // A renderer that has ended can report nothing more, so without this the last state, such as
    // Playing, would stay.
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this] { set_state(State::None); });
}

void PageMedia::play()
{
    run(QStringLiteral("play"));
}

void PageMedia::pause()
{
    run(QStringLiteral("pause"));
}

void PageMedia::play_pause()
{
    run(QStringLiteral("play_pause"));
}

// Text other than these three words leaves the state as it was.
void PageMedia::report(const QString &state)
{
    if (state == u"playing")
        set_state(State::Playing);
    else if (state == u"paused")
        set_state(State::Paused);
    else if (state == u"none")
        set_state(State::None);
}

void PageMedia::set_state(State state)
{
    if (state == state_)
        return;
    state_ = state;
    Q_EMIT state_changed();
}

void PageMedia::run(const QString &command)
{
    // The "?." makes the command do nothing in a document where the object is not there, instead
    // of raising a script error. The command becomes part of the script as it stands, so pass only
    // fixed method names.
    page_->runJavaScript(u"globalThis.zantivo_media?." % command % u"();", kWatchWorld);
}
