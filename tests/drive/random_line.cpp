// The random user: where it may work, how long it goes on, and what it takes for a hang.
#include "drive/random_line.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include "app/document/documents.h"
#include "base/debug.h"
#include "drive/document_lines.h"
#include "drive/random_actions.h"
#include "kit/program_folder.h"
#include "kit/qt/desk.h"
#include "support/folders.h"

namespace velloro::drive {
namespace {

namespace fs = std::filesystem;

constexpr int hang_seconds = 90;  // of processor time, for one action
constexpr int most_actions_in_dialogs = 2000;
constexpr int actions_per_showing = 40;     // the program draws all the time, but copying that to the screen is slow
constexpr rlim_t largest_file = 300 << 20;  // a swap file that needs more meets a full disk

// Tiny ones, thin ones, some that end at or just past the edge of a tile, and a large one.
void write_pictures() {
    for (const QSize size : {QSize(1, 1), {5, 5}, {5, 300}, {5000, 6}, {128, 128}, {129, 257}, {1700, 1300}}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.setPixelColor(0, 0, Qt::yellow);
        picture.save(QString("%1x%2.bmp").arg(size.width()).arg(size.height()));
    }
}

// The user changes libraries and deletes from them, so the program's folder has to be one that nobody will miss.
void enter_scratch_folder() {
    const Path folder = fs::canonical(program_folder());
    if (!folder.string().starts_with((fs::canonical(fs::temp_directory_path()) / "").string())) {
        fail("the program's folder is not a temporary one");
    }
    fs::copy(test_data("pictures"), folder, fs::copy_options::skip_existing | fs::copy_options::recursive);
    fs::current_path(folder);
    write_pictures();

    std::ofstream("dll.conf") << "test\n";  // the only scanner is a simulated one
    setenv("SANE_CONFIG_DIR", folder.c_str(), true);
    const rlimit limit{largest_file, largest_file};
    setrlimit(RLIMIT_FSIZE, &limit);
}

void report_hang(int) {
    constexpr std::string_view message = "the last action hangs\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, message.data(), message.size());
    std::abort();
}

// 0 seconds for no watch.
void watch_for_hang(int seconds) {
    std::signal(SIGPROF, report_hang);
    const itimerval timer{.it_value = {.tv_sec = seconds}};
    setitimer(ITIMER_PROF, &timer, nullptr);
}

class RandomUser : public Improviser {
public:
    RandomUser(int seed, int actions) : dice_(seed), actions_(actions) {}

    std::optional<std::string> next_line() override {
        // A press on a combo box leaves its list open.
        if (QWidget* list = QApplication::activePopupWidget()) list->close();

        actions_in_dialogs_ = front_modal_window() ? actions_in_dialogs_ + 1 : 0;
        if (actions_in_dialogs_ == most_actions_in_dialogs) DebugStr("a dialog cannot be left");
        if (!front_modal_window() && current_doc() &&
            ants_image(1, AntsDrawing::through_cover) != ants_image(1, AntsDrawing::every_outline)) {
            DebugStr("the ants step through what they covered before a change");
        }
        if (done_ == actions_) {
            watch_for_hang(0);
            desk().frame->setUpdatesEnabled(true);
            print("random: " + std::to_string(done_) + " actions");
            return std::nullopt;
        }
        watch_for_hang(hang_seconds);
        desk().frame->setUpdatesEnabled(done_ % actions_per_showing == 0);
        action_start_ = std::chrono::steady_clock::now();
        patience_ = dice_.percent(10) ? dice_.between(1, 60) : longest_patience;
        const std::string line = random_action(dice_);
        print("action " + std::to_string(++done_) + ": " + line);
        return line;
    }

    void line_refused() override { --done_; }

    // Polls keep a run repeatable; the time is for work that polls seldom.
    bool out_of_patience(int busy_polls) const override {
        const auto waited = std::chrono::steady_clock::now() - action_start_;
        return busy_polls >= patience_ || waited > longest_wait;
    }

private:
    static constexpr int longest_patience = 1000;
    static constexpr std::chrono::seconds longest_wait{10};

    Dice dice_;
    int actions_;
    std::chrono::steady_clock::time_point action_start_;
    int done_ = 0;
    int actions_in_dialogs_ = 0;
    int patience_ = longest_patience;
};

}  // namespace

void random_line(const Line& line) {
    auto user = std::make_unique<RandomUser>(line.number(1), std::max(line.number(2), 0));
    enter_scratch_folder();
    improvise(std::move(user));
}

}  // namespace velloro::drive
