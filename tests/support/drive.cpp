/*
 * Runs programs through the shell and gives tests their exit status and merged output. Drive::run
 * writes the script into its scratch folder and passes the drive program to run_command; play also
 * expects status 0. Drive::image reads a picture that an earlier run left in that folder.
 */
#include "support/drive.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace velloro {
namespace {

// A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shell_word(const std::string& word) {
    std::string result = "'";
    for (const char c : word) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const DriveRun& run) {
    return stream << "status " << run.status << ", output:\n" << run.output;
}

Path built_program(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

DriveRun run_command(std::vector<std::string> command, const Path& folder, const std::vector<std::string>& variables,
                     int seconds) {
    command.insert(command.begin(), {"timeout", std::to_string(seconds)});
    // env takes the leading NAME=value words as variables and the next word as the command, so
    // these go in front of timeout.
    command.insert(command.begin(), variables.begin(), variables.end());
    std::string line = "cd " + shell_word(folder) + " && exec env";
    for (const std::string& word : command) line += " " + shell_word(word);

    DriveRun run;
    FILE* const pipe = popen((line + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) run.output += static_cast<char>(c);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

DriveRun Drive::run(std::string_view script, int seconds) const {
    std::vector<std::string> variables{"VELLORO_HOME=" + home().string(), "LC_ALL=C.UTF-8", "QT_SCALE_FACTOR=1"};
    // Of two equal names env keeps the later, so set_variable can replace these defaults.
    variables.insert(variables.end(), variables_.begin(), variables_.end());
    return run_command({built_program("drive"), folder_.write("script", script)}, folder_.path(), variables, seconds);
}

std::string Drive::play(std::string_view script) const {
    const DriveRun result = run(script);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
}

PixelImage Drive::image(const Path& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, largest = 0;
    file >> magic >> width >> height >> largest;
    // One whitespace byte parts the header from the samples; left unread, it would become the
    // first sample.
    file.get();

    PixelImage image(width, height);
    for (Pixel& pixel : image.pixels()) {
        const int first = file.get();
        const int green = magic == "P6" ? file.get() : first;
        const int blue = magic == "P6" ? file.get() : first;
        // After a short read the stream stays failed, so the remaining pixels keep their initial
        // value and the check below fails.
        if (file) pixel = make_pixel(first, green, blue);
    }
    EXPECT_TRUE(file && (magic == "P5" || magic == "P6")) << name << " is no whole PPM or PGM file";
    return image;
}

}  // namespace velloro
