// Tests that need the kit: a session on a screen that nobody sees, and a user who acts whenever the code waits.
#pragma once

#include <deque>
#include <gtest/gtest.h>

#include "drive/offscreen_desktop.h"
#include "drive/user.h"
#include "kit/automation.h"
#include "kit/session.h"

namespace velloro {

class KitSession : public testing::Test, InputScript {
protected:
    KitSession() {
        set_input_script(this);
        show_frame();
    }
    ~KitSession() override { set_input_script(nullptr); }

    void when_waiting(std::function<void()> step) { steps_.push_back(std::move(step)); }

    // All of it at once, as a busy program would find it.
    static void drag_now(const std::vector<drive::DragPoint>& points) {
        for (const drive::DragPoint& point : points) {
            drive::touch(&point == &points.front() ? drive::Touch::press : drive::Touch::move, point);
            advance_clock(1);
        }
        drive::touch(drive::Touch::release, points.back());
    }
    static void click_now(Point point) { drag_now({drive::DragPoint::at(point)}); }

    static EventRecord next_event(EventMask mask) {
        EventRecord event;
        GetNextEvent(mask, event);
        return event;
    }

    Session& session() { return session_; }

private:
    void poll(bool waiting) override {
        if (!waiting) return;
        if (steps_.empty()) {
            if (++vain_waits_ > 1000) throw std::runtime_error("the code waits for input that never comes");
            return;
        }
        const std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
    }
    void alert_shown(const ShownAlert&) override {}
    void message_box_shown(std::string_view, std::string_view) override {}

    std::deque<std::function<void()>> steps_;
    int vain_waits_ = 0;
    bool fresh_home_ = unsetenv("VELLORO_HOME") == 0;
    drive::OffscreenDesktop desktop_;
    Session session_{"Test"};
};

}  // namespace velloro
