#pragma once

#include <QWebEngineView>

// The page browser: a web view on a profile of its own that keeps nothing on
// disk, showing no scroll bars.
class PageView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);
    ~PageView() override;
};
