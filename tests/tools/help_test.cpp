/*
 * Checks the links between the help pages: each must lead to a file in the help folder, and the
 * index must name every other page.
 */
#include <gtest/gtest.h>
#include <regex>
#include <set>

#include "base/files.h"
#include "base/interface_resources.h"

namespace velloro {
namespace {

std::set<std::string> links_in(const Path& page) {
    const std::regex link(R"(\]\(([^)]*)\))");
    const std::string text(as_text(read_file(page).value()));
    // Submatch 1 is the target between the parentheses. The iterator points into `text`, which
    // therefore has to be a named variable.
    return {std::sregex_token_iterator(text.begin(), text.end(), link, 1), {}};
}

TEST(Help, EveryLinkLeadsToAPageAndTheIndexLeadsToAll) {
    const Path folder = installed_data_folder() / "help";
    const std::set<std::string> in_index = links_in(folder / "index.md");
    for (const Path& page : std::filesystem::directory_iterator(folder)) {
        const std::string name = page.filename();
        EXPECT_TRUE(name == "index.md" || in_index.contains(name)) << "the index does not lead to " << name;
        for (const std::string& target : links_in(page)) {
            // The whole target is taken as a file name, so a web address or a link with a #section
            // would fail.
            EXPECT_TRUE(std::filesystem::is_regular_file(folder / target)) << name << " leads to " << target;
        }
    }
}

}  // namespace
}  // namespace velloro
