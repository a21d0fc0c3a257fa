/*
 * Shows Qt's own file dialog with the filters, extra button and preview a request asks for, and
 * turns the outcome into a reply. SFGetFile and SFPutFile build the dialog, add to it and then
 * call run, which returns once the dialog is closed. The folder it ended in is remembered for the
 * next request that names none. SFPutFile may run the same dialog several times, until a name is
 * settled or the user gives up. Previews go through the pump's deferred actions, so they are made
 * after Qt has finished with the change of selection.
 */
#include "kit/standard_file.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

#include "base/file_types.h"
#include "kit/qt/convert.h"
#include "kit/qt/desk.h"
#include "kit/qt/input.h"
#include "resources/kit/texts.h"

namespace velloro {
namespace {

constexpr QSize dialog_size(760, 460);
constexpr int sidebar_width = 170;
constexpr int preview_column_width = 150;

// Set after every run, also a cancelled one.
Path last_folder;

QString text_of(TextId id) { return qt_text(GetIndString(id)); }
QString extension_of(const FileTypeEntry& entry) { return qt_text(entry.extension).toLower(); }

// Qt compares them with file names in any letter case.
QString patterns_of(const FileTypeEntry& entry) {
    // An extension "TXT" with the long form "text" gives "*.txt *.text".
    const QString pattern = "*." + extension_of(entry);
    return entry.long_extension.empty() ? pattern : pattern + " *." + qt_text(entry.long_extension).toLower();
}

QStringList name_filters(const std::vector<OSType>& types) {
    QStringList filters, all_patterns;
    for (const OSType type : types) {
        const FileTypeEntry* entry = find_file_type(type);
        // Types that are not in the table get no filter. If none is left, the dialog offers all
        // files.
        if (!entry) continue;
        // Keeps the filter's name up to the first " (" and puts fresh patterns after it, so "Text
        // (*.TXT)" becomes "Text (*.txt)".
        filters << qt_text(entry->filter).section(" (", 0, 0) + " (" + patterns_of(*entry) + ")";
        all_patterns << patterns_of(*entry);
    }
    // With two or more filters, one that takes in all of them goes first, which makes it the one
    // selected at the start.
    if (filters.size() > 1) filters.prepend(text_of(KitText::usable_files) + " (" + all_patterns.join(' ') + ")");
    if (filters.empty()) filters << text_of(KitText::all_files) + " (*)";
    return filters;
}

class FileDialog : public QFileDialog {
public:
    FileDialog(const FileRequest& request, FileMode mode) : QFileDialog(desk().frame, qt_text(request.prompt)) {
        // The findChild calls below reach for widgets inside Qt's dialog, and a native one would
        // not have them. This therefore has to come first.
        setOption(DontUseNativeDialog);
        setFileMode(mode);
        setNameFilters(name_filters(request.types));
        const Path& start = request.folder.empty() ? last_folder : request.folder;
        // A folder that no longer exists is passed over, and Qt's own choice of directory stands.
        if (QFileInfo(qt_path(start)).isDir()) setDirectory(qt_path(start));
        // The middle entry is the folder the dialog starts in, so the directory has to be set
        // before this.
        setSidebarUrls({QUrl::fromLocalFile(QDir::homePath()), QUrl::fromLocalFile(directory().absolutePath()),
                        QUrl::fromLocalFile(QDir::rootPath())});
        findChild<QComboBox*>("fileTypeCombo")->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setViewMode(List);
        resize(dialog_size);
        findChild<QSplitter*>()->setSizes({sidebar_width, dialog_size.width() - sidebar_width});
    }

    void add_button(const std::string& title) {
        auto* const button = findChild<QDialogButtonBox*>()->addButton(qt_literal(title), QDialogButtonBox::ActionRole);
        button->setObjectName("extra_button");
        connect(button, &QPushButton::clicked, this, [this] {
            // The button closes the dialog as Cancel does, so the reply is not good; this flag
            // tells the two apart.
            extra_pressed_ = true;
            reject();
        });
    }

    // The function is held by reference and has to outlive the dialog. SFGetFile passes the one in
    // its request, which does.
    void add_preview(const std::function<FilePreview(const Path&)>& preview) {
        square_ = new QLabel;
        // The frame takes a pixel on each side, hence the 2 on top of the largest preview.
        square_->setFixedSize(file_preview_size + 2, file_preview_size + 2);
        square_->setFrameShape(QFrame::StyledPanel);
        caption_ = new QLabel;
        caption_->setFixedWidth(preview_column_width);
        auto* const column = new QVBoxLayout;
        for (QLabel* label : {square_, caption_}) {
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            column->addWidget(label, 0, Qt::AlignHCenter);
        }
        column->addStretch();
        // Relies on Qt laying its dialog out in a grid. The new column goes to the right of the
        // last one, beside the file list.
        auto* const grid = static_cast<QGridLayout*>(layout());
        grid->addLayout(column, 1, grid->columnCount());
        connect(this, &QFileDialog::currentChanged, this, [this, &preview](const QString& file) {
            // The dialog may be gone by the time the action runs. QPointer is null then, and the
            // captured reference to preview is not touched.
            defer([self = QPointer<FileDialog>(this), &preview, file] {
                // Choosing a folder, or nothing, clears the preview.
                if (self) self->show_preview(QFileInfo(file).isFile() ? preview(path_from_qt(file)) : FilePreview{});
            });
        });
    }

    SFReply run() {
        SFReply reply;
        // An accepted dialog without a selected file counts as cancelled.
        reply.good = run_qt_dialog(*this) && !selectedFiles().empty();
        reply.extra_pressed = extra_pressed_;
        reply.folder = path_from_qt(directory().absolutePath());
        if (reply.good) {
            reply.file = path_from_qt(QFileInfo(selectedFiles().front()).absoluteFilePath());
            // A name typed with a path may lie outside the folder on show, so the folder is taken
            // from the file itself.
            reply.folder = reply.file.parent_path();
        }
        last_folder = reply.folder;
        return reply;
    }

private:
    void show_preview(const FilePreview& preview) {
        caption_->setText(qt_text(preview.caption));
        // Setting a text also removes the picture the label had before.
        if (preview.picture.empty()) return square_->setText(qt_text(preview.placeholder));
        QImage image = qt_image(preview.picture.pixmap());
        // Only shrinks: a picture twice as wide as the limit is halved in both directions, and a
        // small one keeps its size.
        if (std::max(image.width(), image.height()) > file_preview_size) {
            image = image.scaled(file_preview_size, file_preview_size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        square_->setPixmap(QPixmap::fromImage(image));
    }

    QLabel* square_ = nullptr;
    QLabel* caption_ = nullptr;
    bool extra_pressed_ = false;
};

}  // namespace

SFReply SFGetFile(const FileRequest& request) {
    FileDialog dialog(request, QFileDialog::ExistingFile);
    if (!request.extra_button.empty()) dialog.add_button(request.extra_button);
    if (request.preview) dialog.add_preview(request.preview);
    return dialog.run();
}

SFReply SFPutFile(const FileRequest& request) {
    // The first type in the request decides the extension. It is null for a request without types
    // or with an unknown one, and then the name stays as typed.
    const FileTypeEntry* const type = request.types.empty() ? nullptr : find_file_type(request.types.front());
    FileDialog dialog(request, QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the name is not final yet
    dialog.selectFile(qt_text(request.name));
    for (;;) {
        SFReply reply = dialog.run();
        if (!reply.good) return reply;
        // The extension is added at the end and replaces nothing: with "abc" as the extension,
        // "plan" becomes "plan.abc" and "plan.old" becomes "plan.old.abc".
        if (type && file_type_of(reply.file) != type->type) reply.file += "." + std::string(type->extension);
        // Checked on the finished name, since adding the extension may have made it that of an
        // existing file.
        if (!QFile::exists(qt_path(reply.file))) return reply;
        ParamText(reply.file.filename().string());
        // Any answer but OK brings the dialog back, still on the same folder.
        if (CautionAlert(AlertBox::replace_file) == ok_item) return reply;
    }
}

}  // namespace velloro
