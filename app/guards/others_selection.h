#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QSocketNotifier;
struct xcb_connection_t;

// Another program's selection, as text, asked for on a connection of its own to
// the X server and taken as it comes: the window never waits for the program
// that holds it, and a holder that never answers costs nothing. Text longer than
// kMostBytes, or in none of the usual formats, is not taken. On a display other
// than X, nothing is.
class OthersSelection : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMostBytes = 1024 * 1024;

    explicit OthersSelection(QObject *parent);
    ~OthersSelection() override;

    // Asks the selection's present holder for its text, and forgets what an
    // earlier holder sent or still sends.
    void ask();
    // Forgets it, and stops waiting for it.
    void forget();

    // The text the holder last asked for sent, if it did.
    const std::optional<QString> &text() const;

private:
    void read_events();
    void take_the_answer(quint32 property);

    xcb_connection_t *connection_ = nullptr;
    QSocketNotifier *events_ = nullptr;
    quint32 root_ = 0;
    quint32 text_format_ = 0;
    quint32 landing_ = 0;
    // The window the holder is asked to put the text on; a new one for each
    // asking, so that an answer to an earlier one finds no window.
    quint32 asking_window_ = 0;
    std::optional<QString> text_;
};
