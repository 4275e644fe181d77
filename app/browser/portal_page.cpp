#include "portal_page.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QUuid>

namespace {

Q_LOGGING_CATEGORY(page_console, "zantivo.page.console", QtWarningMsg)

// A page may write to its console as fast as its script runs, and anything:
// escape sequences for the terminal, lines that look like the program's own.
constexpr int kConsoleLinesPerPage = 100;
constexpr qsizetype kConsoleLineCharacters = 300;

QString console_line(const QString &source, int line, const QString &message)
{
    QString text = u"page console: " % source % u':' % QString::number(line) % u": " % message;
    text.truncate(kConsoleLineCharacters);
    for (QChar &character : text) {
        switch (character.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            character = QChar::ReplacementCharacter;
            break;
        default:
            break;
        }
    }
    return text;
}

void cancel_login(const QUrl &, QAuthenticator *authenticator)
{
    // Only a null authenticator cancels; one with empty credentials is sent,
    // refused and asked for again, some thirty times over.
    *authenticator = QAuthenticator();
}

} // namespace

PortalPage::PortalPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent),
      program_script_mark_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::authenticationRequired, this, &cancel_login);
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [](const QUrl &address, QAuthenticator *authenticator, const QString &) {
                cancel_login(address, authenticator);
            });
    connect(this, &QWebEnginePage::loadStarted, this, [this] { console_lines_ = 0; });
}

bool PortalPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool is_main_frame)
{
    if (is_main_frame && type == NavigationTypeTyped)
        Q_EMIT address_set(url);
    return true;
}

void PortalPage::javaScriptAlert(const QUrl &, const QString &) {}

bool PortalPage::javaScriptConfirm(const QUrl &, const QString &message)
{
    // The engine asks before it leaves a page whose "leave this page?" handler
    // objects, through here and in these words; every other question is a page's.
    return message == QCoreApplication::translate("QWebEnginePage",
                                                  "Are you sure you want to leave this page? "
                                                  "Changes that you made may not be saved.");
}

bool PortalPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

QStringList PortalPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    return {};
}

QString PortalPage::program_script_mark() const
{
    return program_script_mark_;
}

void PortalPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message,
                                          int line, const QString &source)
{
    if (message.startsWith(program_script_mark_)) {
        Q_EMIT program_script_said(message.sliced(program_script_mark_.size()));
        return;
    }
    if (!page_console().isInfoEnabled() || console_lines_ == kConsoleLinesPerPage)
        return;
    ++console_lines_;
    qCInfo(page_console).noquote() << console_line(source, line, message);
}
