#pragma once

#include <QTranslator>

// The web engine asks before it leaves a page whose "leave this page?" handler
// objects through the same hook as a page's confirm(), told apart only by its
// words, which a page could copy. While this lives, the engine's words are
// translated into some that no page can know.
class LeaveQuestion : public QTranslator
{
    Q_OBJECT

public:
    explicit LeaveQuestion(QObject *parent);

    // Whether a question that the engine passes on is its own "leave this page?".
    static bool asks_to_leave(const QString &question);

    bool isEmpty() const override;
    QString translate(const char *context, const char *source_text, const char *disambiguation,
                      int n) const override;

private:
    const QString words_;
};
