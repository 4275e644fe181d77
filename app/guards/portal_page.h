#pragma once

#include "page_line_quota.h"

#include <QWebEnginePage>

// The page shown in the page browser, which must never take the window over.
// Whatever a page asks leave for (camera, microphone, location, notifications,
// the mouse) is refused without asking the viewer. Page dialogs never appear:
// alert() is dropped, confirm() is answered no and prompt() with nothing, and a
// page that asks "leave this page?" is always left. A file input gets no file,
// a request for a login is cancelled at once, and what a page writes to its
// console stays off the terminal unless asked for (PageLineQuota). No page or
// frame is sent to one of the program's own resources (ProgramResourceGuard).
class PortalPage : public QWebEnginePage
{
    Q_OBJECT

public:
    PortalPage(QWebEngineProfile *profile, QObject *parent);

    // A script of the program's own world, in which `said` holds what a console
    // line starts with to tell the program something (program_script_said):
    // no page knows it.
    QString telling_script(QStringView script) const;

Q_SIGNALS:
    // The page is about to show an address that the program set, as no page can.
    void address_set(const QUrl &address);
    // A script of the program's own world told it this, in the order of what
    // the page does meanwhile; it stays out of the page's console.
    void program_script_said(const QString &message);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool is_main_frame) override;
    void javaScriptAlert(const QUrl &origin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &default_value,
                          QString *result) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &old_files,
                            const QStringList &accepted_types) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int line, const QString &source) override;

private:
    const QString program_script_mark_;
    PageLineQuota console_quota_;
};
