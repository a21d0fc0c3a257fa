// The help viewer: a window of its own that shows Markdown pages.
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>

#include "kit/qt/convert.h"
#include "kit/qt/desk.h"
#include "kit/qt/style.h"
#include "kit/session.h"
#include "kit/theme.h"
#include "resources/kit/texts.h"

namespace velloro {
namespace {

constexpr QSize first_size(720, 640);
constexpr int page_margin = 20;
constexpr int page_font_points = 10;  // Qt sizes headings only from a size in points
constexpr int table_percent = 99;     // of the width: at 100, rounding can bring up a scroll bar

// Qt sets Markdown without any air.
void space_out(QTextDocument& page) {
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // Text in a table gets its air from the cell padding set below; margins would add to that.
        if (cursor.currentTable()) continue;
        // Starts from the block's own format, since setting a fresh one would lose its heading
        // level and the like.
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(format.headingLevel() > 1 ? 18 : 0);
        // Items of a list stay close together, 4 apart; the last one is followed by 10 like other
        // text. After the final block next() is invalid and has no list, which also gives 10.
        format.setBottomMargin(block.textList() && block.next().textList() ? 4 : 10);
        format.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
        cursor.setBlockFormat(format);
    }
    // Only tables that stand directly on the page are reached, not those nested in other frames.
    for (QTextFrame* frame : page.rootFrame()->childFrames()) {
        auto* const table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        QTextTableFormat format = table->format();
        format.setWidth(QTextLength(QTextLength::PercentageLength, table_percent));
        format.setBorderCollapse(true);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellSpacing(0);
        format.setTopMargin(6);
        format.setBorderBrush(qt_colour(Theme::well));
        format.setCellPadding(5);
        format.setBottomMargin(10);
        table->setFormat(format);
    }
}

// Back, Forward and links are left to the text browser, which loads pages and keeps the history;
// this class adds the buttons, the spacing and the window. The frame owns it, yet it is a window
// of its own.
class HelpViewer : public QWidget {
public:
    HelpViewer() : QWidget(desk().frame, Qt::Window) {
        auto* const back = new QPushButton(qt_text(GetIndString(KitText::back)));
        auto* const forward = new QPushButton(qt_text(GetIndString(KitText::forward)));
        auto* const buttons = new QHBoxLayout;
        for (QPushButton* button : {back, forward}) {
            // The browser reports only later whether there is a page to go to, so both begin
            // disabled.
            button->setEnabled(false);
            buttons->addWidget(button);
        }
        buttons->addStretch();
        auto* const column = new QVBoxLayout(this);
        column->addLayout(buttons);
        // The layout makes the browser a child of this window, which deletes it along with itself.
        column->addWidget(pages_);

        QFont font = interface_font(TextStyle::plain);
        font.setPointSize(page_font_points);
        pages_->setFont(font);
        pages_->document()->setDocumentMargin(page_margin);
        connect(back, &QPushButton::clicked, pages_, &QTextBrowser::backward);
        connect(forward, &QPushButton::clicked, pages_, &QTextBrowser::forward);
        connect(pages_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
        connect(pages_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
        // Loading a page builds its formats anew, so the spacing is applied after each change of
        // source, including those by links and the two buttons.
        connect(pages_, &QTextBrowser::sourceChanged, this, [this] { space_out(*pages_->document()); });
        // Closing only hides the window, so the page and the history are still there when help is
        // next asked for.
        connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
        setWindowTitle(qt_text(GetIndString(KitText::help_title)));
        // On a small desk the window begins no larger than the frame.
        resize(first_size.boundedTo(desk().frame->size()));
    }

    void show_page(const Path& page) {
        if (QFile::exists(qt_path(page))) {
            pages_->setSource(QUrl::fromLocalFile(qt_path(page)), QTextDocument::MarkdownResource);
        } else {
            pages_->setPlainText(qt_text(GetIndString(KitText::help_missing)));
        }
        show();
        // A viewer that is already open may lie behind other windows, where showing it again would
        // not bring it forward.
        raise();
        activateWindow();
    }

private:
    QTextBrowser* pages_ = new QTextBrowser;
};

}  // namespace

void show_help(std::string_view keyword) {
    // Becomes null when the frame deletes the viewer, so the next call makes a new one instead of
    // using a dead pointer.
    static QPointer<HelpViewer> viewer;
    if (!viewer) viewer = new HelpViewer;
    viewer->show_page(installed_data_folder() / "help" / (std::string(keyword) + ".md"));
}

}  // namespace velloro
