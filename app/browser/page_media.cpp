/*
 * Combines two sources into one playback state: reports from a script injected into each new
 * document, and the engine's own audible flag. Both end in update_state(), which signals only when
 * the combined result changes. Commands go the other way, as calls on the script's global object,
 * while muting goes through the page so that it also covers media the script cannot reach. The
 * viewer's pause overrides both sources until play() or viewer_asked_for_page() lifts it.
 */
#include "page_media.h"

#include "portal_page.h"
#include "program_script.h"

#include <QPointer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <algorithm>
#include <cmath>

namespace {

// Injection and each runJavaScript call must name the same world: in another one zantivo_media is
// undefined, and "?." would turn the commands into silent no-ops.
constexpr quint32 kWatchWorld = QWebEngineScript::ApplicationWorld;

} // namespace

PageMedia::PageMedia(PortalPage *page, QObject *parent) : QObject(parent), page_(page)
{
    QWebEngineScript watch;
    watch.setName(QStringLiteral("page_media"));
    watch.setWorldId(kWatchWorld);
    watch.setInjectionPoint(QWebEngineScript::DocumentCreation);
    watch.setRunsOnSubFrames(false);
    watch.setSourceCode(
        page->telling_script(player_script(QStringLiteral(":/scripts/page_media.js"))));
    page->scripts().insert(watch);
    connect(page, &PortalPage::program_script_said, this, &PageMedia::script_said);

    // Only the played mark is cleared here. The viewer's pause outlives the load, so a page that
    // moves on by itself stays muted.
    connect(page, &QWebEnginePage::loadStarted, this, [this] { played_on_page_ = false; });
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        // A dead renderer sends no further reports, so its last one would otherwise stand.
        reported_ = State::None;
        update_state();
    });
    // Media that the script cannot see may still sound; the script looks again
    // too, for media that have come within its reach.
    connect(page, &QWebEnginePage::recentlyAudibleChanged, this, [this] {
        run(QStringLiteral("look_again"));
        update_state();
    });
}

void PageMedia::play()
{
    paused_by_viewer_ = false;
    page_->setAudioMuted(false);
    run(QStringLiteral("play"));
    update_state();
    Q_EMIT viewer_played();
}

void PageMedia::pause()
{
    run(QStringLiteral("pause"));
    // Media that only the engine hears of may fall silent for a moment: what
    // has played on this page is paused all the same.
    if (state_ == State::Playing || played_on_page_) {
        // Set before update_state(), which then yields Paused even while the engine still reports
        // sound.
        paused_by_viewer_ = true;
        page_->setAudioMuted(true);
        update_state();
    }
    Q_EMIT viewer_paused();
}

void PageMedia::viewer_asked_for_page()
{
    paused_by_viewer_ = false;
    page_->setAudioMuted(false);
    update_state();
}

void PageMedia::set_volume(double volume)
{
    // NaN would pass through clamp and, being unequal to everything, also pass the check for an
    // unchanged volume.
    if (std::isnan(volume))
        return;
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == volume_)
        return;
    volume_ = volume;
    give_volume();
    Q_EMIT volume_changed();
}

void PageMedia::give_volume()
{
    // The shortest form that reads back as the same double, with a point in any locale: 0.1 is
    // sent as 0.1.
    page_->runJavaScript(u"globalThis.zantivo_media?.set_volume(" %
                             QString::number(volume_, 'g', QLocale::FloatingPointShortest) % u");",
                         kWatchWorld);
}

void PageMedia::read_progress()
{
    // The answer comes later, perhaps after this object is gone, hence the QPointer.
    page_->runJavaScript(QStringLiteral("globalThis.zantivo_media?.progress();"), kWatchWorld,
                         [media = QPointer(this)](const QVariant &answer) {
                             // No answer where the watching script is not (yet, or
                             // any more) in the document shown: nothing is read.
                             if (!media || answer.metaType() != QMetaType::fromType<QVariantMap>())
                                 return;
                             const QVariantMap read = answer.toMap();
                             Q_EMIT media->progress_read(
                                 {.page = read.value(QStringLiteral("page")).toString(),
                                  .in_reach = read.value(QStringLiteral("in_reach")).toBool(),
                                  .mark = read.value(QStringLiteral("mark")).toString(),
                                  .started = read.value(QStringLiteral("started")).toBool(),
                                  .standing = read.value(QStringLiteral("standing")).toBool(),
                                  .failed = read.value(QStringLiteral("failed")).toBool()});
                         });
}

void PageMedia::script_said(const QString &said)
{
    if (said == u"media watch starts") {
        // A new document's script knows nothing of the volume set earlier.
        give_volume();
        return;
    }
    if (said == u"media playing")
        reported_ = State::Playing;
    else if (said == u"media paused")
        reported_ = State::Paused;
    else if (said == u"media none")
        reported_ = State::None;
    else
        return;
    update_state();
}

void PageMedia::update_state()
{
    State state = reported_;
    if (paused_by_viewer_)
        state = State::Paused;
    else if (page_->recentlyAudible())
        state = State::Playing;
    // Must precede the return below: after a load clears the mark, state_ may still be Playing,
    // and an unchanged state has to set it again.
    played_on_page_ = played_on_page_ || state == State::Playing;
    if (state == state_)
        return;
    state_ = state;
    Q_EMIT state_changed();
}

void PageMedia::run(const QString &command)
{
    page_->runJavaScript(u"globalThis.zantivo_media?." % command % u"();", kWatchWorld);
}
