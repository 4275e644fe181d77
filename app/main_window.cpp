/*
 * Builds the window's controls at fixed pixel positions, stacks them, and joins them to the
 * objects that act on them. The number box feeds the playback object, which is given the page
 * browser to work with; the play button and the Return key start the same action. A selection in
 * the tree goes to an object that holds the number box, the status label and the playback, so
 * those must be made before it. Controls and helpers belong to the window through their parents.
 */
#include "main_window.h"

#include "application_icon.h"
#include "channel_tree.h"
#include "outer_geometry.h"
#include "page_view.h"
#include "playback.h"
#include "prompt.h"
#include "site_addresses.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr QPoint kOuterPosition{50, 50};
constexpr QSize kFullOuterSize{733, 562};

// Counted in the client area, although the box appears on the strip: the strip begins at y 456 and
// the play button 13 below that, so box and button both start at y 469.
constexpr QRect kNumberBox{12, 469, 96, 27};
constexpr QRect kBottomStrip{0, 456, 728, 48};
constexpr QRect kStatusLabel{376, 16, 328, 24}; // within the bottom strip
constexpr QRect kPlayButton{119, 13, 40, 27};   // within the bottom strip
constexpr QRect kChannelTree{502, 0, 226, 456};
// The tree covers this from x 502 on and the strip from y 456 on, which leaves 502 by 456 pixels
// of the page in sight.
constexpr QRect kPageBrowser{0, 0, 536, 480};

constexpr int kNumberFontPixels = 12; // the prompt fits the box whole
constexpr QColor kNumberText{128, 128, 128};
constexpr QColor kStatusText{255, 0, 0};
constexpr QColor kTreeBackground{236, 236, 236};
constexpr QColor kTreeText{0, 96, 192};

// Hands the control back under its own type, so that making, naming and placing it fit in one
// expression. The geometry counts from the control's parent.
template <typename Control>
Control *place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(geometry);
    return control;
}

void set_colours(QWidget *control, QPalette::ColorRole text_role, const QColor &text,
                 QPalette::ColorRole background_role, const QColor &background)
{
    // Changes a copy of the control's present palette, so the roles not named in the call keep
    // their colours.
    QPalette palette = control->palette();
    palette.setColor(text_role, text);
    palette.setColor(background_role, background);
    control->setPalette(palette);
}

} // namespace

MainWindow::MainWindow(const SiteAddresses &addresses, QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Zantivo"));
    setWindowIcon(application_icon());

    auto *client = new QWidget(this);
    setCentralWidget(client);

    auto *number_box = place(new QLineEdit(number_prompt(), client), "编辑框1", kNumberBox);
    set_colours(number_box, QPalette::Text, kNumberText, QPalette::Base, Qt::white);
    QFont number_font = number_box->font();
    number_font.setPixelSize(kNumberFontPixels);
    number_box->setFont(number_font);

    // The strip lies above the page browser, so it paints its own background.
    auto *bottom_strip = place(new QGroupBox(client), "分组框1", kBottomStrip);
    bottom_strip->setAutoFillBackground(true);

    auto *status_label =
        place(new QLabel(QStringLiteral("版本：2.3"), bottom_strip), "标签1", kStatusLabel);
    // The background is the window's own colour, so only the text stands out.
    set_colours(status_label, QPalette::WindowText, kStatusText, QPalette::Window,
                palette().color(QPalette::Window));

    auto *play_button =
        place(new QPushButton(QStringLiteral("播 放"), bottom_strip), "按钮2", kPlayButton);

    auto *channel_tree = place(new QTreeWidget(client), "树型框1", kChannelTree);
    channel_tree->setHeaderHidden(true);
    set_colours(channel_tree, QPalette::Text, kTreeText, QPalette::Base, kTreeBackground);
    fill_channel_tree(channel_tree);

    auto *page_browser = place(new PageView(client), "超文本浏览框1", kPageBrowser);
    page_browser->setUrl(QUrl(addresses.home_page()));

    // A control made earlier lies above one made later.
    for (QWidget *control :
         {static_cast<QWidget *>(number_box), static_cast<QWidget *>(bottom_strip),
          static_cast<QWidget *>(channel_tree), static_cast<QWidget *>(page_browser)})
        control->lower();

    // Typing a number right away replaces the prompt.
    number_box->setFocus();
    number_box->selectAll();

    auto *playback = new Playback(number_box, page_browser, addresses, this);
    connect(play_button, &QPushButton::clicked, playback, &Playback::play_current_number);
    connect(number_box, &QLineEdit::returnPressed, playback, &Playback::play_current_number);
    auto *selection =
        new ChannelTreeSelection(channel_tree, number_box, status_label, playback, this);
    // Connected after the tree is filled, so selection changes during the filling would not reach
    // the handler.
    connect(channel_tree, &QTreeWidget::itemSelectionChanged, selection,
            &ChannelTreeSelection::selection_changed);

    move(kOuterPosition);
    auto *outer_size = new OuterSize(this);
    // No frame is known yet, so these first make the client area itself 733 by 562; the frame is
    // taken off once a move or resize event shows it.
    outer_size->set_width(kFullOuterSize.width());
    outer_size->set_height(kFullOuterSize.height());
}
