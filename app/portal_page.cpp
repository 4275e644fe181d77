#include "portal_page.h"

#include <QCoreApplication>

PortalPage::PortalPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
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
