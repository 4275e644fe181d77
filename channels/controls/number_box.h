#pragma once

#include <QLineEdit>

// The channel number box. Until a number is in it, it shows a prompt, grey on
// white like its digits. A person can type or paste ASCII digits only, as many
// as a channel number has; the prompt is a start that no edit can grow into
// other text, so typing over it (while it is selected) or clearing it first
// gives room for the digits. A left click empties the box.
class NumberBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberBox(QWidget *parent = nullptr);

    static QString prompt();
    void show_prompt();

    // The channel number in the box; empty for the prompt or an empty box.
    QString number() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
