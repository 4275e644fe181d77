#include "portal_page.h"

#include "leave_question.h"
#include "program_resource_guard.h"

#include <QAuthenticator>
#include <QUuid>

namespace {

// A page may write to its console as fast as its script runs.
constexpr int kConsoleLinesPerPage = 100;

void cancel_login(const QUrl &, QAuthenticator *authenticator)
{
    // Only a null authenticator cancels; one with empty credentials is sent,
    // refused and asked for again, some thirty times over.
    *authenticator = QAuthenticator();
}

} // namespace

PortalPage::PortalPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent),
      program_script_mark_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      console_quota_(kConsoleLinesPerPage)
{
    new LeaveQuestion(this);
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::authenticationRequired, this, &cancel_login);
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [](const QUrl &address, QAuthenticator *authenticator, const QString &) {
                cancel_login(address, authenticator);
            });
    connect(this, &QWebEnginePage::loadStarted, this, [this] { console_quota_.allow_anew(); });
}

bool PortalPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool is_main_frame)
{
    // Refused here, a page or a frame stays where it is; refused as a request,
    // it would show the engine's error page instead.
    if (ProgramResourceGuard::names_a_program_resource(url))
        return false;
    if (is_main_frame && type == NavigationTypeTyped)
        Q_EMIT address_set(url);
    return true;
}

void PortalPage::javaScriptAlert(const QUrl &, const QString &) {}

bool PortalPage::javaScriptConfirm(const QUrl &, const QString &message)
{
    // The engine's own "leave this page?" comes here too, and is always answered yes.
    return LeaveQuestion::asks_to_leave(message);
}

bool PortalPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

QStringList PortalPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    return {};
}

QString PortalPage::telling_script(QStringView script) const
{
    return u"{ const said = '" % program_script_mark_ % u"';\n" % script % u"\n}";
}

void PortalPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message,
                                          int line, const QString &source)
{
    if (message.startsWith(program_script_mark_)) {
        Q_EMIT program_script_said(message.sliced(program_script_mark_.size()));
        return;
    }
    if (console_quota_.take_one())
        qCInfo(PageLineQuota::category).noquote() << PageLineQuota::cleaned(
            u"page console: " % source % u':' % QString::number(line) % u": " % message);
}
