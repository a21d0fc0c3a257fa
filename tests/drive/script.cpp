/*
 * Plays the user while the program polls for input. Each poll moves the clock on, then runs down
 * the count of a held line, watches a busy program, or, when the program waits, takes the next
 * line or queued step. Lines come from the improviser until it has none left, then from the
 * stream, whose end closes the frame. The free functions all work on the one Script object, which
 * run_script has to give its source before the program starts.
 */
#include "drive/script.h"

#include <QApplication>
#include <charconv>
#include <deque>
#include <iostream>

#include "app/toolkit/alerts.h"
#include "base/clock.h"
#include "base/debug.h"
#include "drive/user.h"
#include "kit/automation.h"
#include "kit/session.h"
#include "kit/windows.h"

namespace velloro::drive {
namespace {

constexpr int status_debug_message = 1;
constexpr int status_bad_line = 2;

// The program gets one round of idle time before each line, as it would from any user.
constexpr int waits_before_line = 2;

constexpr int polls_between_interruptions = 200;

// The count runs only once the next line has begun, and then in busy and waiting polls alike: with
// 3, the line goes out at the third poll after that.
struct HeldLine {
    Line line;
    int polls = 0;
    bool counting = false;
};

struct Refusal {
    std::string reason;
};

class Script : public InputScript {
public:
    void poll(bool waiting) override {
        advance_clock(1);
        if (ending_ == Ending::leaving) return;
        if (held && held->counting && --held->polls <= 0) return release_held_line();
        if (!waiting) return count_busy_poll();
        busy_polls_ = overdue_polls_ = 0;
        try {
            // Waits count only while no step is queued, and each step sets them back to 0, so a
            // line comes at the second wait after the last step. Its own first step can follow in
            // the same poll.
            if (steps.empty() && ++waits_ >= waits_before_line && !(held && held->counting)) take_line();
            if (!steps.empty()) take_step();
        } catch (const Refusal& refusal) {
            print("refused: " + refusal.reason);
            steps.clear();
            improviser->line_refused();
        }
    }

    void alert_shown(const ShownAlert& alert) override {
        const TextId error = shown_error();
        print((error == TextId{} ? "alert " + std::to_string(static_cast<int>(alert.id))
                                 : "error " + std::to_string(error.item)) +
              ": " + alert.text);
        // The exchange spends the flag on this alert, whatever buttons it has. An alert with more
        // than one button stays open for the script to answer.
        if (!std::exchange(keep_alert, false) && alert.button_count == 1) then([] { press_key("Return"); });
    }

    void message_box_shown(std::string_view caption, std::string_view text) override {
        print(std::string(caption) + ": " + std::string(text));
    }

    [[noreturn]] void fail(const std::string& reason) {
        if (improviser) throw Refusal{reason};
        std::cerr << "line " << line_number_ << ": " << line_text_ << ": " << reason << std::endl;
        status = status_bad_line;
        leave();
    }

    std::istream* source = nullptr;
    std::deque<std::function<void()>> steps;
    std::optional<HeldLine> held;
    std::unique_ptr<Improviser> improviser;
    bool keep_alert = false;
    int status = 0;

private:
    enum class Ending { no, asked_to_quit, leaving };

    void take_step() {
        const std::function<void()> step = std::move(steps.front());
        steps.pop_front();
        waits_ = 0;
        step();
    }

    void take_line() {
        waits_ = 0;
        if (improviser) {
            const std::optional<std::string> text = improviser->next_line();
            if (text) return begin_line(Line(*text));
            improviser.reset();
        }
        while (std::getline(*source, line_text_)) {
            ++line_number_;
            const Line line(line_text_);
            if (line.size() == 0 || line.word(0).starts_with('#')) continue;
            return begin_line(line);
        }
        // A dialog that is still open keeps the program from quitting by itself.
        if (std::exchange(ending_, Ending::asked_to_quit) != Ending::no) leave();
        // The first time the lines run out, the frame is asked to close; if the program still
        // waits for a line after that, it is made to exit.
        close_frame();
    }

    void begin_line(const Line& line) {
        advance_clock(ticks_per_second);
        // A line held back by this very line is set later, in carry_out, so its count waits for
        // the one after.
        if (held) held->counting = true;
        carry_out(line);
    }

    // Painting that goes on by itself ends at a click; all other work at Ctrl+.
    void count_busy_poll() {
        ++busy_polls_;
        if (!improviser || QApplication::activeModalWidget()) return;
        if (!improviser->out_of_patience(busy_polls_)) return;
        // Overdue poll 0 sends Ctrl+. alone; polls 200, 400 and so on send it again with a click
        // in the middle of the desk.
        const int overdue = overdue_polls_++;
        if (overdue % polls_between_interruptions != 0) return;
        press_key("ctrl+.");
        if (overdue == 0) return print("interrupted at poll " + std::to_string(busy_polls_));
        for (const Touch half : {Touch::press, Touch::release}) touch(half, DragPoint::at(desk_rect().centre()));
    }

    // All at once, since the program may never wait.
    void release_held_line() {
        // The held line is taken out first, so that a poll while it runs cannot release it twice,
        // and the steps it interrupts wait until its own are done.
        const Line line = std::exchange(held, std::nullopt)->line;
        auto interrupted = std::exchange(steps, {});
        carry_out(line);
        while (!steps.empty()) take_step();
        steps = std::move(interrupted);
    }

    [[noreturn]] void leave() {
        ending_ = Ending::leaving;
        ExitToShell();
    }

    Ending ending_ = Ending::no;
    int waits_ = 0;
    int busy_polls_ = 0;
    int overdue_polls_ = 0;
    int line_number_ = 0;
    std::string line_text_;
};

Script script;

}  // namespace

Line::Line(std::string text) : text_(std::move(text)) {
    // For a blank text the search gives npos, and npos + 1 is 0, so all of it goes. Leading blanks
    // stay in the text, and the starts skip them.
    text_.erase(text_.find_last_not_of(" \t\r") + 1);
    for (size_t at = text_.find_first_not_of(" \t"); at != text_.npos;
         at = text_.find_first_not_of(" \t", text_.find_first_of(" \t", at))) {
        starts_.push_back(at);
    }
}

std::string Line::word(size_t index) const {
    if (index >= size()) fail("a word is missing");
    return text_.substr(starts_[index], text_.find_first_of(" \t", starts_[index]) - starts_[index]);
}

int Line::number(size_t index) const {
    const std::string digits = word(index);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number has to end at the terminating null, so "12x" fails; so does a value too large for
    // int.
    if (error != std::errc() || *end != '\0') fail(digits + " is not a whole number");
    return value;
}

std::string Line::rest(size_t index) const { return index < size() ? text_.substr(starts_[index]) : ""; }

void then(std::function<void()> step) { script.steps.push_back(std::move(step)); }
void fail(const std::string& reason) { script.fail(reason); }
void print(const std::string& text) { std::cout << text << std::endl; }
void hold_back(int polls, const Line& line) { script.held = HeldLine{line, polls}; }
void keep_next_alert() { script.keep_alert = true; }
void improvise(std::unique_ptr<Improviser> improviser) { script.improviser = std::move(improviser); }

int run_script(std::istream& lines, const std::function<void()>& program) {
    script.source = &lines;
    set_input_script(&script);
    set_debug_handler([](std::string_view message) {
        print("debug: " + std::string(message));
        script.status = std::max(script.status, status_debug_message);
        if (script.improviser) std::abort();  // so that the actions that led here are the last ones printed
    });
    program();
    return script.status;
}

}  // namespace velloro::drive
