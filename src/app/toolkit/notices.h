// How a room tells the rooms above it that something happened. They subscribe at start-up.
#pragma once

#include <functional>
#include <vector>

namespace velloro {

template <class... Arguments>
class Notice {
public:
    void subscribe(std::function<void(Arguments...)> listener) { listeners_.push_back(std::move(listener)); }

    void post(Arguments... arguments) const {
        for (const auto& listener : listeners_) listener(arguments...);
    }

private:
    std::vector<std::function<void(Arguments...)>> listeners_;
};

// Those that concern every room. A room declares the ones about its own types in its own headers, in this namespace.
namespace notice {

inline Notice<> recompute_menus;           // use update_menus, which knows when to keep quiet
inline Notice<> current_document_changed;  // there may be none now
inline Notice<> colours_changed;           // the primary or the secondary colour, once the user has let go
inline Notice<> quitting;                  // the documents are closed; the time to save what outlasts the run

}  // namespace notice
}  // namespace velloro
