#include <gmock/gmock.h>
#include <set>

#include "base/random.h"
#include "engine/libraries/script_chain.h"
#include "engine/libraries/script_format.h"
#include "pack/script_writer.h"
#include "support/drive.h"

namespace velloro {
namespace {

using testing::HasSubstr;

const std::string new_sheet = "new_document 100 80 75 1 1 1 #FFFFFF\n";

class Playback : public testing::Test {
protected:
    // The first session's name is "0", and so on. Small pieces, so that records straddle them.
    void write_sessions(const std::string& name, const std::vector<Bytes>& scripts, const Drive* to = nullptr) const {
        ResourceMap file;
        for (size_t i = 0; i < scripts.size(); ++i)
            add_chain(file, session_chain, std::to_string(i), split_script(scripts[i], 50));
        (to ? *to : drive).folder().write(name, *file.encode());
    }

    PixelImage play(const std::string& script) {
        write_sessions("a.SSK", {write_script(script)});
        output = drive.play("open a.SSK\ndump a.ppm\n");
        return drive.image("a.ppm");
    }

    Drive drive;
    std::string output;
};

TEST_F(Playback, RecordsDoWhatTheCommandsDo) {
    const std::string red_square = new_sheet + "fill_rect #FF0000 10 10 30 30\n";
    const std::string lifted = red_square + "float_selection 1 0 10 10 30 30\n";
    std::string unused_numbers;
    for (int i = 0; i < 25; ++i) unused_numbers += " 0";
    // The floater's corners, with the rectangle that they were recorded for: twice as wide.
    const std::string widened = "perspective 0 0 0 39 0 39 19 0 19" + unused_numbers + " 0 0 20 20 0\ndrop_selection";
    constexpr Pixel blue = 0x0101FF;  // #0000FF, as the colour palette gives it back
    std::string reds = "colour_range 85 85 255 255 128 128 0";
    for (int hue = 0; hue < 256; ++hue) reds += hue == 85 ? " 1" : " 0";
    const struct {
        std::string script;
        Point at;
        Pixel expected;
    } cases[] = {
        {new_sheet + "fill_rect #FF0000 -50 90 500 500", {79, 99}, 0xFF0000},
        {red_square + "negative", {20, 20}, 0x00FFFF},
        {red_square + "negative\nundo", {20, 20}, 0xFF0000},
        {red_square + "negative\nfade 100", {20, 20}, 0xFF0000},
        {red_square + "posterize 1\nblur 1e9\nlevels 0 200 100 89", {20, 20}, 0xFF0000},
        {red_square + "flip_horizontal\ndrop_selection", {20, 80}, 0xFF0000},
        {new_sheet + "colour/1 #00FF00\ncolour/1 #0000FF\ncolour/0 #00FF00\nfill", {5, 5}, blue},
        {new_sheet + "colour/1 #0000FF\nselect_rect 150 0 170 20\nfill", {61, 5}, blue},
        {red_square + reds + "\ncolour/1 #0000FF\nbucket 20 20", {12, 28}, blue},
        {lifted + "move_floater 40 60 60 80\ndrop_selection", {50, 70}, 0xFF0000},
        {lifted + "rotate 45\ndrop_selection", {20, 31}, 0xFF0000},
        {lifted + widened, {20, 45}, 0xFF0000},
        {red_square + "select_rect 10 10 30 30\nrotate 45\ndrop_selection", {20, 31}, 0xFF0000},
        {red_square + "select_rect 10 10 30 30\n" + widened, {20, 45}, 0xFF0000},
        {red_square + "frisket 0 10,10 30,10 30,30 10,30\nmask_display_mode 2\n" + widened, {20, 45}, 0xFF0000},
        {new_sheet + "select_rect 0 0 9 9\nrotate 45\npaste\ndry\nfill_rect #FF0000 0 0 9 9", {5, 5}, 0xFF0000},
        {new_sheet + "frisket 0 0,0 50,0 0,50\nfill_rect/1 #FF0000 0 0 80 100", {10, 10}, 0xFF0000},
        {new_sheet + "frisket 0 0,0 50,0 0,50\nfill_rect/1 #FF0000 0 0 80 100", {40, 40}, white_pixel},
        {new_sheet + "select_rect 40 50 80 100\nmapping 0 0 80 100\nfill_rect #FF0000 0 0 20 20", {45, 55}, 0xFF0000},
        {new_sheet + "brush \"../x/velloro.brs\" Pens \"Ink Pen\"\nsize 6\nstroke 10,40,1 90,40,1",
         {43, 50},
         black_pixel},
        {new_sheet + "size 6\nstroke_point 50 40 0 1 0 0\nend_stroke\nstamp 50 40 1\nscatter 9", {40, 50}, white_pixel},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(play(c.script).at(c.at.h, c.at.v), c.expected) << c.script;
        EXPECT_EQ(output, "") << c.script;
    }
}

TEST_F(Playback, StopsWithAReason) {
    const std::string then_red = "\nfill_rect #FF0000 0 0 80 100";
    const std::pair<std::string, std::string> cases[] = {
        {"play_session \"0\"", "plays itself"},
        {"brush VELLORO.BRS Nothing Such", "Nothing"},
        {"paper /etc/passwd Laid", "passwd"},
    };
    for (const auto& [record, reason] : cases) {
        EXPECT_EQ(play(new_sheet + record + then_red).at(5, 5), white_pixel) << record;
        EXPECT_THAT(output, HasSubstr(reason));
    }
    write_sessions("b.SSK", {write_script("negative\nnegative")});
    EXPECT_THAT(drive.play("open b.SSK\n"), testing::MatchesRegex("error 173: [^\n]*\n"));
}

// The session that played it stops at once, and the user hears of it once.
TEST_F(Playback, ANestedSessionThatStopsStopsTheOneThatPlayedIt) {
    const std::string clone_stroke = new_sheet + "setting/18 1\nstroke 10,40 90,40";  // with clone colour
    const struct {
        std::string nested, answer, told;
        bool goes_on;
    } cases[] = {
        {clone_stroke, "click 2\n", "alert 110", false},  // Stop
        {clone_stroke, "click 1\n", "alert 110", true},   // Skip
        {"brush VELLORO.BRS Nothing Such", "", "error 199", false},
        {"negative", "", "error 173", false},
        {"play_session \"1\"", "", "plays itself", false},
    };
    const std::string outer = "play_session \"1\"\n" + new_sheet + "fill_rect #FF0000 0 0 80 100";
    for (const auto& c : cases) {
        write_sessions("a.SSK", {write_script(outer), write_script(c.nested)});
        output = drive.play("open a.SSK\npick 6 0\nclick 1\n" + c.answer + "dump a.ppm\n");
        size_t told = 0;
        for (size_t at = output.find(c.told); at != std::string::npos; at = output.find(c.told, at + 1)) ++told;
        EXPECT_EQ(told, 1u) << c.nested << '\n' << output;
        const bool painted = !output.ends_with("no document\n") && drive.image("a.ppm").at(5, 5) == 0xFF0000;
        EXPECT_EQ(painted, c.goes_on) << c.nested << '\n' << output;
    }
}

TEST_F(Playback, ANestedSessionThatCannotBeReadIsPassedOver) {
    Bytes damaged = write_script("description x\nfill_rect #00FF00 0 0 80 100");
    damaged[2] = 0x70;  // a text longer than any
    write_sessions("a.SSK", {write_script(new_sheet + "play_session \"1\"\nfill_rect #FF0000 0 0 9 9"), damaged});
    EXPECT_THAT(drive.play("open a.SSK\npick 6 0\nclick 1\ndump a.ppm\n"), HasSubstr("damaged"));
    EXPECT_EQ(drive.image("a.ppm").at(5, 5), 0xFF0000u);
    EXPECT_EQ(drive.image("a.ppm").at(50, 50), white_pixel);
}

// Return plays nothing while no session is chosen; after one has been, its buttons stay usable.
TEST_F(Playback, TheSessionsDialogPlaysOnlyAChosenSession) {
    write_sessions("a.SSK", {write_script(new_sheet), write_script(new_sheet), write_script(new_sheet)});
    EXPECT_EQ(drive.play("open a.SSK\nkey Return\nmenu 9 12\npick 6 0\nclick 3\nclick 4\nclick 1\ndump a.ppm\n"),
              "no document\n");
}

// A double click on no name closes it with nothing chosen. After the user has asked for another file, it starts again.
TEST_F(Playback, TheSessionsDialogClosesOnADoubleClickOnNoName) {
    write_sessions("a.SSK", {write_script(new_sheet), write_script(new_sheet), write_script(new_sheet)});
    EXPECT_EQ(drive.play("open a.SSK\npick 6 0\nmouse double 100,200\ndump a.ppm\nmenu 9 12\nitem 1\n"),
              "no document\nitem 1: Play [disabled]\n");
}

// Only when both clicks fall on the same place: a click on a name and then one on no name leave it open.
TEST_F(Playback, TheSessionsDialogTakesADoubleClickOnlyOnOnePlace) {
    const std::string red = new_sheet + "fill_rect #FF0000 0 0 80 100";
    write_sessions("a.SSK", {write_script(red), write_script(new_sheet), write_script(new_sheet)});
    // The second click comes within the double-click time, as the lines of a script are a second apart.
    EXPECT_EQ(drive.play("open a.SSK\nafter 10 mouse drag 100,200\npick 6 1\nitem 1\npick-double 6 0\ndump a.ppm\n"),
              "item 1: Play\n");
    EXPECT_EQ(drive.image("a.ppm").at(5, 5), 0xFF0000u);
}

TEST_F(Playback, TheSessionsDialogStartsAgainWithAnotherFile) {
    write_sessions("a.SSK", {write_script(new_sheet), write_script(new_sheet), write_script(new_sheet)});
    write_sessions("b.SSK", {write_script(new_sheet), write_script(new_sheet)});
    for (const char* answer : {"choose b.SSK", "click 2"}) {
        EXPECT_EQ(drive.play("open a.SSK\npick 6 0\nclick 5\n" + std::string(answer) + "\nitem 1\nitem 3\nitem 4\n"),
                  "item 1: Play [disabled]\nitem 3: Delete [disabled]\nitem 4: Info… [disabled]\n")
            << answer;
    }
}

TEST_F(Playback, CommandPeriodEndsALongPause) {
    write_sessions("a.SSK", {write_script(new_sheet + "setting/pause 32000\nnegative")});
    drive.play("after 200 key ctrl+.\nopen a.SSK\ndump a.ppm\n");
    EXPECT_EQ(drive.image("a.ppm").at(5, 5), white_pixel);
}

TEST_F(Playback, PaintsTheSameWhileTheStrokePreviewIsOpen) {
    const PixelImage unwatched = play(new_sheet +
                                      "slider/scatter 2\nbegin_stroke\nstroke_point 10 40 0 1 0 0\n"
                                      "colour/1 #FF0000\nstroke_point 90 40 9 1 0 0\nend_stroke");
    drive.play("menu 4 8\nopen a.SSK\ndump a.ppm\n");
    EXPECT_TRUE(std::ranges::equal(drive.image("a.ppm").pixels(), unwatched.pixels()));
}

// The palette's own round trip through hue, saturation and lightness: #4F8F2F comes back as #4C8E30.
TEST_F(Playback, ARecordedColourIsTheOneThePaletteGives) {
    EXPECT_EQ(play(new_sheet + "colour/1 #4F8F2F\nfill").at(5, 5), 0x4C8E30u);
}

size_t count_differences(const PixelImage& a, const PixelImage& b) {
    EXPECT_EQ(a.pixels().size(), b.pixels().size());
    size_t count = 0;
    for (size_t i = 0; i < std::min(a.pixels().size(), b.pixels().size()); ++i) count += a.pixels()[i] != b.pixels()[i];
    return count;
}

// A stroke of 21 points across the sheet, in two parts.
struct StrokeHalves {
    std::string first, second;
};

StrokeHalves stroke_halves() {
    StrokeHalves halves;
    for (int i = 0; i < 21; ++i) {
        const std::string point = "stroke_point " + std::to_string(10 + 4 * i) + " " + std::to_string(20 + i * i / 10) +
                                  " " + std::to_string(i) + " 0.8 0 0\n";
        (i < 11 ? halves.first : halves.second) += point;
    }
    return halves;
}

const std::string chalk = new_sheet + "brush \"Velloro Brushes\" Chalk Chalk\n";

TEST_F(Playback, AStrokeGoesOnAcrossAPauseOrASetting) {
    const auto [first_half, second_half] = stroke_halves();
    const PixelImage blank = play(new_sheet);
    // Painted as it is drawn, and recorded then scattered at its end (setting 17).
    for (const std::string scattered : {"", "setting/17 1\n"}) {
        const std::string start = chalk + scattered + "begin_stroke\n" + first_half;
        const PixelImage whole = play(start + second_half + "end_stroke");
        EXPECT_GT(count_differences(whole, blank), 1000u) << scattered;
        // The stroke keeps the dabs that it began with, though its brush takes another shape.
        for (const char* between : {"setting/pause 0", "slider/14 0", "slider/log_size 3", "slider/log_spread 1",
                                    "slider/start_angle 1", "setting/32 1", "setting/37 1"}) {
            EXPECT_EQ(count_differences(play(start + between + "\n" + second_half + "end_stroke"), whole), 0u)
                << scattered << between;
        }
    }
    // The bristles too: a scattered stroke's ring keeps the size that it began with, though it paints at the end.
    for (const char* brush : {"Chalk Chalk\nsetting/37 1", "Oils Bristle", "Oils \"Round Sable\""}) {
        const std::string start =
            new_sheet + "brush \"Velloro Brushes\" " + brush + "\nsetting/17 1\nbegin_stroke\n" + first_half;
        const PixelImage whole = play(start + second_half + "end_stroke");
        EXPECT_EQ(output, "") << brush;
        EXPECT_GT(count_differences(whole, blank), 1000u) << brush;
        for (const std::string& script :
             {start + "slider/log_size 3\n" + second_half, start + second_half + "slider/log_size 3\n"}) {
            EXPECT_EQ(count_differences(play(script + "end_stroke"), whole), 0u) << script;
        }
    }

    // One that leaves the brush unable to paint is told, as at the start of a stroke: Skip gives up the rest of it.
    const std::string start = chalk + "begin_stroke\n" + first_half;
    const PixelImage half = play(start + "end_stroke");
    for (const char* between : {"setting/18 1", "setting/method 11"}) {  // clone colour, a cloning method
        write_sessions("a.SSK", {write_script(start + between + "\n" + second_half + "end_stroke")});
        output = drive.play("open a.SSK\nclick 1\ndump a.ppm\n");
        EXPECT_THAT(output, testing::StartsWith("alert 110")) << between;
        EXPECT_EQ(count_differences(drive.image("a.ppm"), half), 0u) << between;
    }
    // A scattered one has painted nothing yet, also when the setting comes after its last point.
    for (const std::string& script :
         {chalk + "setting/17 1\nbegin_stroke\n" + first_half + "setting/18 1\n" + second_half,
          chalk + "setting/17 1\nbegin_stroke\n" + first_half + "setting/18 1\n"}) {
        write_sessions("a.SSK", {write_script(script + "end_stroke")});
        output = drive.play("open a.SSK\nclick 1\ndump a.ppm\n");
        EXPECT_THAT(output, testing::MatchesRegex("alert 110: [^\n]*\n")) << script;  // once
        EXPECT_EQ(count_differences(drive.image("a.ppm"), blank), 0u) << script;
    }

    // A stamp after a stroke with a setting inside it builds the dabs afresh, as the start of a stroke does.
    const std::string recorded = chalk + "record_stroke\nbegin_stroke\n" + first_half;
    const std::string stroke = recorded + second_half + "end_stroke\n";
    for (const char* stamp :
         {"stamp 50 50 1", "select_rect 0 0 80 100\nscatter 3", "select_rect 0 0 80 100\nauto_paint 50"}) {
        const PixelImage changed = play(recorded + "slider/log_size 3\n" + second_half + "end_stroke\n" + stamp);
        EXPECT_GT(count_differences(changed, play(stroke)), 100u) << stamp;
        EXPECT_EQ(count_differences(changed, play(stroke + "slider/log_size 3\nsetting/33 1\n" + stamp)), 0u) << stamp;
    }
}

// After Stop, or Command-period, nothing more plays and nothing asks again.
TEST_F(Playback, NothingPlaysOrAsksOnceTheUserHasStopped) {
    const auto [first_half, second_half] = stroke_halves();
    const PixelImage blank = play(new_sheet);
    const PixelImage half = play(chalk + "begin_stroke\n" + first_half + "end_stroke");
    const std::string scattered = chalk + "setting/17 1\nbegin_stroke\n" + first_half;
    const PixelImage scattered_half = play(scattered + "end_stroke");
    const std::string unable = scattered + second_half + "setting/18 1\n";  // clone colour after the last point
    const std::string stop = "open a.SSK\nclick 2\ndump a.ppm\n";
    const std::string command_period = "after 200 key ctrl+.\nopen a.SSK\ndump a.ppm\n";
    const std::string pause = "setting/pause 32000\n";
    const struct {
        std::string script, play;
        const PixelImage& painted;
        bool told;
    } cases[] = {
        {unable + "fill_rect #FF0000 0 0 80 100", stop, blank, true},
        {unable + "begin_stroke\n" + first_half + "end_stroke", stop, blank, true},
        // The stroke ends where it has come to, as at the end of a script; one that cannot paint, without a word.
        {scattered + "setting/18 1\n" + pause + second_half + "end_stroke", command_period, blank, false},
        {scattered + pause + second_half + "end_stroke", command_period, scattered_half, false},
        {chalk + "begin_stroke\n" + first_half + pause + second_half + "end_stroke", command_period, half, false},
    };
    for (const auto& c : cases) {
        write_sessions("a.SSK", {write_script(c.script)});
        output = drive.play(c.play);
        EXPECT_THAT(output, testing::MatchesRegex(c.told ? "alert 110: [^\n]*\n" : "")) << c.script;
        EXPECT_EQ(count_differences(drive.image("a.ppm"), c.painted), 0u) << c.script;
    }
}

// Such as the last of a triple click on its name, which would paint where it fell. One after the session paints.
TEST_F(Playback, DropsTheClicksThatCameWhileASessionPlayed) {
    const PixelImage blank = play(new_sheet);
    write_sessions("a.SSK", {write_script(new_sheet + "setting/pause 10"), write_script(new_sheet)});
    for (const auto& [click, painted] : {std::pair{"after 20 drag 50,40\npick-double 6 0\n", false},
                                         std::pair{"pick-double 6 0\ndrag 50,40\n", true}}) {
        drive.play("open a.SSK\n" + std::string(click) + "dump a.ppm\n");
        EXPECT_EQ(count_differences(drive.image("a.ppm"), blank) > 0, painted) << click;
    }
}

// A shipped session, and one whose nested session starts while the palette waits to be redrawn.
TEST_F(Playback, PaintsTheSameWhetherTheColoursPaletteIsShownOrNot) {
    const std::vector<Bytes> sessions = {
        write_script(new_sheet + "brush \"Velloro Brushes\" Chalk Chalk\ncolour/1 #C04020\nplay_session \"1\""),
        write_script("stroke 10,40 50,20 90,40")};
    for (const std::string play :
         {"menu 9 12\npick 6 Jug and Fruit\nclick 1\ndump a.ppm\n", "open a.SSK\npick 6 0\nclick 1\ndump a.ppm\n"}) {
        const Drive shown, hidden;
        write_sessions("a.SSK", sessions, &shown);
        write_sessions("a.SSK", sessions, &hidden);
        shown.play(play);
        hidden.play("menu 4 3\n" + play);
        EXPECT_EQ(count_differences(hidden.image("a.ppm"), shown.image("a.ppm")), 0u) << play;
    }
}

TEST_F(Playback, TheShippedSessionsPaintTheirSheetsWithoutAWord) {
    for (const char* name : {"Evening Lake", "Jug and Fruit"}) {
        EXPECT_EQ(drive.play("menu 9 12\npick 6 " + std::string(name) + "\nclick 1\ndump a.ppm\n"), "") << name;
        const PixelImage picture = drive.image("a.ppm");
        EXPECT_GT(std::set(picture.pixels().begin(), picture.pixels().end()).size(), 5000u) << name;
    }
}

// Every kind of record, with values drawn from those likely to hurt.
Bytes hostile_script() {
    constexpr const char* numbers[] = {"0",  "1",  "2",   "3",   "7",     "20",    "60",
                                       "90", "-1", "0.5", "255", "32767", "-32768"};
    constexpr const char* texts[] = {"VELLORO.BRS", "Oils", "Bristle", "Untitled", "VELLORO.SET", "..", "\"\""};
    const auto any = [](const auto& choices) { return std::string(" ") + choices[random16() % std::size(choices)]; };

    std::string text = new_sheet + "wet_layer/1\nrecord_stroke\nstroke 10,10 30,20\n";
    for (int i = 0; i < 60; ++i) {
        const ScriptFormat& format = script_formats()[random16() % script_formats().size()];
        const std::string fields = format.fields();
        if (format.name == "outlines") {
            text += "frisket" + any(numbers) + " 5,5 3000,-20 40,70\nmask_display_mode 2";
        } else if (format.name == "stroke_points" || format.name == "new_document") {
            text += "stroke 0,0 90,70 -40,200\nfloat_selection 1 0 5 5 40 40";
        } else {
            // Only some names can be found, and the others would end the script early.
            if (fields.starts_with('s') && random16() % 4 != 0) continue;
            text += std::string(format.name) + "/" + std::to_string(random16() % 50);
            for (const char field : fields)
                text += field == 'n' || field == '?' ? "" : field == 's' ? any(texts) : any(numbers);
        }
        text += '\n';
    }
    Bytes script = write_script(text);
    if (random16() % 2 == 0)
        script[script.size() / 2 + random16() % (script.size() / 2)] = static_cast<uint8_t>(random16());
    return script;
}

TEST_F(Playback, SurvivesHostileAndDamagedScripts) {
    const char* wanted = std::getenv("VELLORO_HOSTILE_SCRIPTS");
    for (int seed = 1; seed <= (wanted ? std::atoi(wanted) : 12); ++seed) {
        seed_random(seed * 7919);
        write_sessions("a.SSK", {hostile_script()});
        drive.set_variable("VELLORO_MEMORY_MB", "64");
        const DriveRun run = drive.run("after 3000 key ctrl+.\nopen a.SSK\n");
        EXPECT_EQ(run.status, 0) << "seed " << seed << '\n' << run;
    }
}

}  // namespace
}  // namespace velloro
