// The script that stands in for the user. It takes a line whenever the program has redrawn and waits for input.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velloro::drive {

// Word 0 is the line's name. Asking for a word that is missing or malformed fails the line.
class Line {
public:
    explicit Line(std::string text);

    const std::string& text() const { return text_; }
    size_t size() const { return starts_.size(); }
    std::string word(size_t index) const;
    int number(size_t index) const;
    std::string rest(size_t index) const;  // from that word to the end; empty when there is none

private:
    std::string text_;
    std::vector<size_t> starts_;
};

// lines.cpp
void carry_out(const Line& line);

// Queues something for the user to do. One step is taken each time the program waits, all before the next line.
void then(std::function<void()> step);

// Ends the run with status 2. Of an improvised line it only drops the rest.
[[noreturn]] void fail(const std::string& reason);

void print(const std::string& text);

void hold_back(int polls, const Line& line);
void keep_next_alert();

// Someone who makes lines up on the spot.
class Improviser {
public:
    virtual ~Improviser() = default;

    virtual std::optional<std::string> next_line() = 0;  // none to let the script go on
    virtual void line_refused() = 0;

    // Whether, after so many polls of a busy program, Ctrl+. and later a click are to try to stop it.
    virtual bool out_of_patience(int busy_polls) const = 0;
};
void improvise(std::unique_ptr<Improviser> improviser);

// Runs the program under the script, and gives the exit status.
int run_script(std::istream& lines, const std::function<void()>& program);

}  // namespace velloro::drive
