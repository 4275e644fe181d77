#include "leave_question.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QUuid>

namespace {

// The engine's question, in its own translation context.
constexpr char kContext[] = "QWebEnginePage";
constexpr char kQuestion[] =
    "Are you sure you want to leave this page? Changes that you made may not be saved.";

} // namespace

// Words drawn afresh from the system's random source, each time the program runs.
LeaveQuestion::LeaveQuestion(QObject *parent)
    : QTranslator(parent), words_(QUuid::createUuid().toString())
{
    QCoreApplication::installTranslator(this);
}

// The engine translates its question as it asks it: whichever of these is
// installed last gives the words of both.
bool LeaveQuestion::asks_to_leave(const QString &question)
{
    return question == QCoreApplication::translate(kContext, kQuestion);
}

bool LeaveQuestion::isEmpty() const
{
    return false;
}

QString LeaveQuestion::translate(const char *context, const char *source_text, const char *,
                                 int) const
{
    if (qstrcmp(context, kContext) == 0 && qstrcmp(source_text, kQuestion) == 0)
        return words_;
    return {};
}
