/*
 * Plays pointer input through simulated devices and checks what the tablet driver writes into its
 * one shared record. A test first puts the device or module it wants in place, then opens the
 * driver, queues drags and samples them stroke by stroke. Sampling takes one press from the event
 * queue and lets a retrace task copy the record at each run. The fixture closes the driver after
 * every test, but a test whose device is a local object closes it earlier, while the device still
 * exists.
 */
#include "base/scoped.h"
#include "kit/devices.h"
#include "kit/pen_windows.h"
#include "kit/program_folder.h"
#include "kit/wintab.h"
#include "support/drive.h"
#include "support/kit_session.h"
#include "tablet/tablet.h"

namespace velloro {
namespace {

using Seen = std::vector<std::array<int, 4>>;  // status, x, y, pressure

class Tablet : public KitSession {
protected:
    ~Tablet() override { close_tablet_driver(); }

    static const TabletRecord& record() { return *tablet_state().tablet_record; }

    // Takes the next press, and samples as a stroke does.
    static std::vector<TabletRecord> sample_stroke() {
        next_event(mask_of(EventKind::mouse_down));
        std::vector<TabletRecord> samples;
        VBLTask task;
        task.vblAddr = [&] {
            // Asks for another run at the next retrace; a task whose count stays at 0 is not
            // called again. One call of ROZ_VBL_Interrupt can thus give several samples, three in
            // the pen test below.
            task.vblCount = 1;
            samples.push_back(record());
        };
        VInstall(task);
        ROZ_VBL_Interrupt();
        VRemove(task);
        return samples;
    }

    static Seen seen_in_stroke() {
        Seen seen;
        for (const TabletRecord& sample : sample_stroke())
            seen.push_back({sample.status, sample.x, sample.y, sample.pressure});
        return seen;
    }

    // Copying without options fails if the file is already there, so a module can be installed
    // once per program folder.
    static void install_module(std::string_view name) {
        std::filesystem::create_directories(program_folder());
        std::filesystem::copy(built_program(name), program_folder());
    }
};

TEST_F(Tablet, DeviceCallsCheckTheNameAndTheNumber) {
    register_tablet_driver();
    // Starts at 7 so that the 0 after the refused open shows that the call wrote it. The two names
    // differ only in the case of one letter.
    int ref_num = 7;
    const void* answer = nullptr;
    EXPECT_EQ(static_cast<int>(OPENDRIVE(".wacom", ref_num)), -26);
    EXPECT_EQ(ref_num, 0);
    EXPECT_EQ(OPENDRIVE(".Wacom", ref_num), OSErr::none);
    for (const OSErr error : {CONTROL(2, 0), STATUS(2, 20, answer), CLOSEDRIVE(2)})
        EXPECT_EQ(static_cast<int>(error), -21);
    EXPECT_EQ(CLOSEDRIVE(1), OSErr::none);
}

TEST_F(Tablet, APenDeliversEverySampleWithItsFractionPressureAndTime) {
    open_tablet_driver();
    EXPECT_EQ(record().levels, 1024);
    const Tick start = TickCount();
    const std::vector<drive::DragPoint> points{{100.25, 50.5, 0.5}, {100.375, 50.5, 1}, {-20, 700.125, 0.25}};
    drag_now(points);
    // The samples are read 30 ticks late, yet their counters must run from `start` by one a point:
    // the time belongs to the sample, not to the reading.
    advance_clock(30);

    const std::vector<TabletRecord> samples = sample_stroke();
    ASSERT_EQ(samples.size(), 3u);
    const Rect screen = record().screen_rect, tablet = record().tablet_rect;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(samples[i].status, 0x80);
        // Scales tablet counts back to pixels. The comparison is exact, so the eighths and
        // quarters in the points, and the negative x, must survive the trip.
        EXPECT_EQ(screen.left + double(samples[i].x) * screen.width() / tablet.width(), points[i].x);
        EXPECT_EQ(screen.top + double(samples[i].y) * screen.height() / tablet.height(), points[i].y);
        // Pressure is rounded to the nearest of 0 to 1023: 0.5 gives 511.5, so 512, and 0.25 gives
        // 255.75, so 256.
        EXPECT_EQ(samples[i].pressure, (std::array{512, 1023, 256}[i]));
        EXPECT_EQ(samples[i].counter, start + i);
    }
}

TEST_F(Tablet, TheMousePaintsWithOrWithoutWintabAndTwoTapsStayApart) {
    // The list is built before the loop changes anything, so the first round uses the session's
    // own Wintab and the second has none.
    for (Wintab* wintab : {installed_wintab(), static_cast<Wintab*>(nullptr)}) {
        const ScopedValue installed(installed_wintab(), wintab);
        open_tablet_driver();
        EXPECT_EQ(record().levels, wintab ? 1024 : 70);
        drag_now({{10, 20}, {11, 22}});
        // Both drags are queued before either is sampled. The first stroke must stop at its own
        // two points and leave the third for the next press.
        drag_now({{300, 400}});
        EXPECT_EQ(seen_in_stroke(), (Seen{{0xA0, 10, 20, 0}, {0xA0, 11, 22, 0}}));
        EXPECT_EQ(seen_in_stroke(), (Seen{{0xA0, 300, 400, 0}}));
    }
}

TEST_F(Tablet, AVendorsModuleComesFirstIfItIsWhole) {
    install_module("incomplete_tablet.so");
    open_tablet_driver();
    // The incomplete module is passed over, which leaves the 1024 levels that the pen test also
    // sees. It stays in the folder while the whole one is tried.
    EXPECT_EQ(record().levels, 1024);

    install_module("vendor_tablet.so");
    open_tablet_driver();
    EXPECT_EQ(record().tablet_rect, Rect::of_size(5000, 4000));
    const Point desk = desk_origin();
    EXPECT_EQ(seen_in_stroke(), (Seen{{0x80, 100, 200, 255}, {0xA0, 30 - desk.h, 50 - desk.v, 0}, {0, 0, 0, 0}}));
}

TEST_F(Tablet, AFastWintabDeviceIsSlowedAndGetsTheLongestQueueItAllows) {
    struct Device : Wintab {
        std::optional<WintabInfo> WTInfo() override { return WintabInfo{{.input_extent = {400, 500}}, 200, 255}; }
        bool WTOpen(const LogContext& asked) override { return context = asked, true; }
        LogContext WTGet() override { return context; }
        int WTQueueSizeGet() override { return queue_size; }
        // Refuses a size above 655 and keeps the old one, so the driver has to try several. The
        // test expects it to settle on 650.
        bool WTQueueSizeSet(int size) override { return size <= 655 && (queue_size = size); }
        // Hands the packet over once and leaves nothing, so the stroke has a single sample.
        std::optional<WintabPacket> WTPacketsGet() override { return std::exchange(packet, {}); }

        LogContext context;
        int queue_size = 8;
        std::optional<WintabPacket> packet = WintabPacket{.outside_context = true, .x = 1, .y = 2, .pressure = 300};
    } device;
    const ScopedValue installed(installed_wintab(), &device);
    open_tablet_driver();
    EXPECT_EQ(device.context.packet_rate, 100);
    EXPECT_EQ(device.context.output_extent, (Point{-400, 500}));
    EXPECT_EQ(device.queue_size, 650);
    // A packet from outside the context still arrives, with status 0, and its pressure of 300 is
    // held to 255.
    EXPECT_EQ(seen_in_stroke(), (Seen{{0, 1, 2, 255}}));
    // `device` is destroyed when this body ends, before the fixture's destructor runs, so the
    // driver must let go of it here.
    close_tablet_driver();
}

TEST_F(Tablet, PenWindowsGivesThePointsBehindEachMessage) {
    struct Device : PenWindows {
        bool OpenDriver() override { return open = true; }
        void CloseDriver() override { open = false; }
        std::optional<PenInfo> GetPenInfo() override { return PenInfo{{400, 500}, true, {{2, 10}, {1, 65}}}; }
        void SetPenSamplingRate(int) override {}
        PenEventData GetPenHwEventData(const PointerSample& message, int) override {
            // Only the message at x = 20 has points behind it; those at 10 and 30 add no samples.
            // The four numbers are two for each point, and the second of each pair is the
            // pressure: 30, then 99, which is held to 63, the top of 64 levels.
            return message.x == 20 ? PenEventData{{{2, 1}, {4, 3}}, {9, 30, 9, 99}, true} : PenEventData{};
        }

        bool open = false;
    } device;
    const ScopedValue no_wintab(installed_wintab(), nullptr);
    const ScopedValue installed(installed_pen_windows(), &device);
    open_tablet_driver();
    EXPECT_EQ(record().levels, 64);
    drag_now({{10, 10}, {20, 10}, {30, 10}});
    EXPECT_EQ(seen_in_stroke(), (Seen{{0x80, 1, 2, 30}, {0x80, 3, 4, 63}}));
    close_tablet_driver();
    EXPECT_FALSE(device.open);
}

}  // namespace
}  // namespace velloro
