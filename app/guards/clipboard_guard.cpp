/*
 * Guards the clipboard and the selection from two sides. A script in each frame handles the copy
 * and cut events and reports through the console whether the viewer is selecting and what they
 * chose; the program keeps these reports in viewer_selects_ and viewer_selection_. Each change of
 * the selection goes through selection_changed(), which either remembers the new content as what
 * to restore later or puts the former content back. A report must arrive before the engine's write
 * that it explains, or the viewer's own selection would be undone.
 */
#include "clipboard_guard.h"

#include "others_selection.h"
#include "portal_page.h"

#include <QApplication>
#include <QClipboard>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWidget>

namespace {

// Run in every frame before any script of the page. Whether the viewer selects
// goes to the program through the console, the way the engine tells it what is
// selected, and so in the same order.
constexpr char16_t kGuardScript[] = uR"(
let viewer_copies = false;
// What the viewer selected last, as the engine left it: taken as their
// selecting ends, before the page hears of what comes next.
let chosen = '';
// What is selected, also in a text field, where the document's selection does
// not reach; nothing of a password.
const selected = () => {
    const field = document.activeElement;
    if (field && field.type === 'password')
        return '';
    const start = field ? field.selectionStart : null;
    if (typeof start === 'number')
        return field.value.slice(start, field.selectionEnd);
    return getSelection().toString();
};
for (const type of ['beforecopy', 'beforecut'])
    addEventListener(type, (event) => {
        event.stopImmediatePropagation();
        if (viewer_copies)
            event.preventDefault();
    }, true);
for (const type of ['copy', 'cut'])
    addEventListener(type, (event) => {
        event.stopImmediatePropagation();
        if (!viewer_copies) {
            event.preventDefault();
        } else if (selected() !== chosen) {
            event.clipboardData.setData('text/plain', chosen);
            event.preventDefault();
        }
    }, true);
let selects = false;
const tell = () => console.log(said + 'viewer selects ' + selects);
const viewer_selects = (now) => {
    if (now === selects)
        return;
    if (!now)
        chosen = selected();
    selects = now;
    tell();
};
const trusted = (handler) => (event) => event.isTrusted && handler(event);
// The viewer's input that is being handled, and the engine's start of a
// selection that came after it rather than from a handler of the page.
let input = null;
for (const type of ['pointerdown', 'pointermove', 'pointerup', 'mousedown', 'mousemove',
    'mouseup', 'click', 'dblclick', 'auxclick', 'contextmenu', 'keydown', 'keypress', 'keyup'])
    addEventListener(type, trusted((event) => { input = event; }), true);
let started = null;
addEventListener('selectstart', trusted((event) => {
    if (input && input.eventPhase !== Event.NONE)
        return;
    started = event;
    viewer_selects(true);
}), true);
const engine_selects = () => started !== null && !started.defaultPrevented;
// The page's menu copies what the viewer selected, told just before the engine
// asks for the menu.
addEventListener('contextmenu', trusted(() => console.log(said + 'viewer chose ' + chosen)), true);
// Each frame keeps its own account, and tells it when the mouse comes in.
addEventListener('pointerover', trusted(tell), true);
addEventListener('pointerdown', trusted(() => {
    viewer_selects(false);
    started = null;
}), true);
addEventListener('pointermove', trusted((event) =>
    viewer_selects((event.buttons & 1) === 1 && engine_selects())), true);
addEventListener('pointerup', trusted(() => viewer_selects(false)), true);
const moves = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', 'PageUp',
    'PageDown'];
// A letter key by its letter, or where the keys write no Latin letters by
// where it lies, as the engine takes its own shortcuts.
const letter = (event, name) => event.key.toLowerCase() === name ||
    (!/^[a-z]$/i.test(event.key) && event.code === 'Key' + name.toUpperCase());
const command = (event, shortcut) => {
    if (shortcut && (letter(event, 'c') || event.key === 'Insert'))
        return 'copy';
    if ((shortcut && letter(event, 'x')) || (event.shiftKey && event.key === 'Delete'))
        return 'cut';
    return null;
};
addEventListener('keydown', trusted((event) => {
    const shortcut = (event.ctrlKey || event.metaKey) && !event.altKey;
    viewer_selects((event.shiftKey && moves.includes(event.key)) ||
        (shortcut && letter(event, 'a')));
    const asked = command(event, shortcut);
    if (asked && chosen) {
        viewer_copies = true;
        document.execCommand(asked);
        viewer_copies = false;
    }
}), true);
)";

} // namespace

ClipboardGuard::ClipboardGuard(QWidget *page_browser, PortalPage *page)
    : QObject(page_browser), page_browser_(page_browser), others_(new OthersSelection(this))
{
    QWebEngineScript guard;
    guard.setName(QStringLiteral("clipboard_guard"));
    // A world of its own shares the document with the page but not its variables, so the page can
    // neither read nor set chosen or viewer_copies.
    guard.setWorldId(QWebEngineScript::ApplicationWorld);
    // The script's listeners must be registered first: stopImmediatePropagation() holds back only
    // the listeners that come after them.
    guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
    guard.setRunsOnSubFrames(true);
    // The script uses the name said without declaring it, so its text goes through
    // telling_script() rather than straight in.
    guard.setSourceCode(page->telling_script(kGuardScript));
    page->scripts().insert(guard);
    // Only the exact word "true" turns the flag on; any other ending turns it off. The text chosen
    // is all that follows the prefix of 13 characters, so "viewer chose abc" gives "abc", and a
    // bare prefix empties it.
    connect(page, &PortalPage::program_script_said, this, [this](const QString &said) {
        constexpr QStringView kChose = u"viewer chose ";
        if (said.startsWith(u"viewer selects "))
            viewer_selects_ = said == u"viewer selects true";
        else if (said.startsWith(kChose))
            viewer_selection_ = said.sliced(kChose.size());
    });
    // A new document's script starts with nothing selected and tells only of changes. A flag left
    // on from the page before would let the new page's writes stay.
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        viewer_selects_ = false;
        viewer_selection_.clear();
    });

    // Takes in what is selected already, so that there is something to put back if the first
    // change comes from the page.
    selection_changed();
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            [this](QClipboard::Mode mode) {
                // The signal comes for the ordinary clipboard too, which is left to the script.
                if (mode == QClipboard::Selection)
                    selection_changed();
            });
}

// The reference is to the member itself, which the next menu or page load changes: copy it to keep
// the text.
const QString &ClipboardGuard::viewer_selection() const
{
    return viewer_selection_;
}

void ClipboardGuard::selection_changed()
{
    // Putting the text back is itself a change of the selection. Taken for the page's, it would be
    // put back again, without end.
    if (putting_back_)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsSelection()) {
        // With no text of its own, put_the_selection_back() falls to the other program's, which is
        // asked for now, while that program can still answer.
        own_selection_.reset();
        others_->ask();
        return;
    }
    // Both must hold: a write while the viewer selects in the page, or one from a text box of the
    // window, is remembered below instead.
    if (written_for_the_page() && !viewer_selects_) {
        put_the_selection_back();
        return;
    }
    others_->forget();
    // Held by this program, the selection is read from memory.
    own_selection_ = clipboard->text(QClipboard::Selection);
}

// The engine writes from the program's own process, as the window's text boxes
// do: a box writes what it has selected, while it has the focus. The engine
// may write for a move of the mouse over the page wherever the focus is, or
// none is, as in a window in the background.
bool ClipboardGuard::written_for_the_page() const
{
    // With no focus there is no text box that could have written, and this must be settled before
    // focus is used below.
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || focus == page_browser_ || page_browser_->isAncestorOf(focus))
        return true;
    // The box's own selected text decides: with "news" selected in the box, a selection of "news"
    // is the box's, while "offer" is the page's. A widget that has no selected text to give
    // compares as empty.
    return focus->inputMethodQuery(Qt::ImCurrentSelection).toString() !=
           QGuiApplication::clipboard()->text(QClipboard::Selection);
}

// What another program held is gone once the engine has taken it over: all
// that is left of it is its text, if it came.
void ClipboardGuard::put_the_selection_back()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // At most one of the two has a text, as selection_changed() drops one when it takes up the
    // other. Neither is dropped here, so a page that writes again meets the same text again.
    const std::optional<QString> held = own_selection_ ? own_selection_ : others_->text();
    putting_back_ = true;
    if (held)
        clipboard->setText(*held, QClipboard::Selection);
    else
        clipboard->clear(QClipboard::Selection);
    // Lowered only after the write, so that a change signalled during it is passed over.
    putting_back_ = false;
}
