// What a user who has no plan might do next. Menus, dialogs and palettes are taken as they are found on the screen.
#pragma once

#include <random>
#include <string>

namespace velloro::drive {

// The same seed gives the same choices with every standard library.
class Dice {
public:
    explicit Dice(int seed) : engine_(static_cast<unsigned>(seed)) {}

    int between(int low, int high) { return low + static_cast<int>(engine_() % (std::max(high - low, 0) + 1u)); }
    bool percent(int chance) { return between(1, 100) <= chance; }

    template <class Choices>
    auto one_of(const Choices& choices) {
        return choices[between(0, static_cast<int>(std::size(choices)) - 1)];
    }

private:
    std::mt19937 engine_;
};

// One line of a script. The files that it names lie in the working folder, or below it.
std::string random_action(Dice& dice);

}  // namespace velloro::drive
