#include "clipboard_guard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <algorithm>
#include <array>

namespace {

// Run before any script of the page, in a world of the program's own: the
// page's handlers never see the event either, so it cannot put data of its
// own in place of the copy.
constexpr char16_t kCallOffCopyAndCut[] =
    u"for (const type of ['copy', 'cut']) addEventListener(type, (event) => { "
    u"event.stopImmediatePropagation(); event.preventDefault(); }, true);";

constexpr std::array kSelectingKeys{
    QKeySequence::SelectAll,           QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,  QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,  QKeySequence::SelectNextLine,
    QKeySequence::SelectPreviousLine,  QKeySequence::SelectNextPage,
    QKeySequence::SelectPreviousPage,  QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,     QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
};

constexpr std::array kModifierKeys{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr,
                                   Qt::Key_Meta};

} // namespace

ClipboardGuard::ClipboardGuard(QWebEngineView *page_browser) : EngineWidgetWatch(page_browser)
{
    QWebEngineScript call_off;
    call_off.setName(QStringLiteral("clipboard_guard"));
    call_off.setWorldId(QWebEngineScript::ApplicationWorld);
    call_off.setInjectionPoint(QWebEngineScript::DocumentCreation);
    call_off.setRunsOnSubFrames(true);
    call_off.setSourceCode(QString::fromUtf16(kCallOffCopyAndCut));
    page_browser->page()->scripts().insert(call_off);

    keep_the_selection();
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            [this](QClipboard::Mode mode) {
                if (mode == QClipboard::Selection)
                    selection_changed();
            });
}

void ClipboardGuard::viewer_copies()
{
    const QString selected = static_cast<QWebEngineView *>(page_browser())->selectedText();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected, QClipboard::Clipboard);
}

// The page's keys and mouse go to the surface that the engine shows it on.
bool ClipboardGuard::engine_widget_event(QWidget *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        follow_the_keys(*static_cast<QKeyEvent *>(event));
        break;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The engine counts a press soon after a double click as the third
        // click, which selects the paragraph.
        const bool third_click = since_double_click_.isValid() &&
                                 since_double_click_.elapsed() <
                                     QGuiApplication::styleHints()->mouseDoubleClickInterval();
        pressed_at_ = mouse->position();
        viewer_selects_ = mouse->button() == Qt::LeftButton &&
                          (third_click || mouse->modifiers().testFlag(Qt::ShiftModifier));
        break;
    }
    case QEvent::MouseButtonDblClick:
        pressed_at_ = static_cast<QMouseEvent *>(event)->position();
        since_double_click_.start();
        viewer_selects_ = true;
        break;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons().testFlag(Qt::LeftButton) &&
            (mouse->position() - pressed_at_).manhattanLength() >=
                QApplication::startDragDistance())
            viewer_selects_ = true;
        break;
    }
    default:
        break;
    }
    return false;
}

void ClipboardGuard::follow_the_keys(const QKeyEvent &key)
{
    if (std::ranges::find(kModifierKeys, key.key()) != kModifierKeys.end())
        return;
    // A copy leaves the selection as it came, however late.
    if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut)) {
        viewer_copies();
        return;
    }
    viewer_selects_ =
        std::ranges::any_of(kSelectingKeys, [&key](QKeySequence::StandardKey selecting) {
            return key.matches(selecting);
        });
}

void ClipboardGuard::selection_changed()
{
    if (putting_back_)
        return;
    if (QGuiApplication::clipboard()->ownsSelection() && written_for_the_page() &&
        !viewer_selects_) {
        put_the_selection_back();
        return;
    }
    keep_the_selection();
}

// The engine writes from the program's own process, as the window's text boxes
// do; only the focus tells them apart. The engine may write while no widget
// has it, for a move over the page of a window in the background.
bool ClipboardGuard::written_for_the_page() const
{
    const QWidget *focus = QApplication::focusWidget();
    return !focus || focus == page_browser() || page_browser()->isAncestorOf(focus);
}

// Another program's selection is gone once the engine has taken it over: it
// is read in full when it comes.
void ClipboardGuard::keep_the_selection()
{
    kept_selection_.clear();
    if (const QMimeData *held = QGuiApplication::clipboard()->mimeData(QClipboard::Selection))
        for (const QString &format : held->formats())
            kept_selection_.append({format, held->data(format)});
}

void ClipboardGuard::put_the_selection_back()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    putting_back_ = true;
    if (kept_selection_.isEmpty()) {
        clipboard->clear(QClipboard::Selection);
    } else {
        auto *held = new QMimeData;
        for (const auto &[format, data] : std::as_const(kept_selection_))
            held->setData(format, data);
        clipboard->setMimeData(held, QClipboard::Selection);
    }
    putting_back_ = false;
}
