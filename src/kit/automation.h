// Running the program without a user: a script takes the place of all waiting.
#pragma once

#include <string>

#include "base/resource_ids.h"

namespace velloro {

struct ShownAlert {
    AlertId id{};
    std::string text;
    int button_count = 0;
};

class InputScript {
public:
    virtual ~InputScript() = default;

    // Called once by every call that looks for input. `waiting` says that the program has nothing else to do.
    virtual void poll(bool waiting) = 0;
    virtual void alert_shown(const ShownAlert& alert) = 0;
    virtual void message_box_shown(std::string_view caption, std::string_view text) = 0;
};

// With a script the kit never sleeps. Null for none.
void set_input_script(InputScript* script);
InputScript* input_script();

}  // namespace velloro
