// Taking a script apart into its records.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "base/pixel.h"
#include "engine/libraries/script_format.h"
#include "engine/outlines/outline.h"

namespace velloro {

struct ScriptRecordHeader {
    ScriptKind kind{};
    int param = 0;
    size_t length = 0;

    bool known() const { return kind >= ScriptKind::begin_stroke && kind <= ScriptKind::clone_source; }
};

// A record's payload. Its numbers are taken one after another, each as what its field holds; past the last they are 0.
class ScriptRecord {
public:
    ScriptKind kind{};
    int param = 0;
    std::vector<double> numbers;  // a run of points has become six for each point, as in a `stroke_point` record
    std::vector<std::string> texts;
    OutlineList outlines;

    bool has_more() const { return next_ < numbers.size(); }
    double real() { return has_more() ? numbers[next_++] : 0; }
    int whole() { return saturate_real(real()); }
    Fixed fixed() { return whole(); }
    Pixel colour() { return static_cast<Pixel>(whole()) & colour_bits; }
    bool flag() { return (whole() & 0xFF) != 0; }
    Rect rect() { return {whole(), whole(), whole(), whole()}; }

private:
    size_t next_ = 0;
};

// A copy remembers the position, so looking ahead is done on a copy.
class ScriptStream {
public:
    explicit ScriptStream(ByteSpan script) : reader_(script) {}

    // These give nothing, or false, at the end of the script, in a record that it cuts short, and on damage.
    // After that there is nothing more to read.
    std::optional<ScriptRecordHeader> read_header();
    std::optional<ScriptRecord> read_record(const ScriptRecordHeader& header);  // of a known kind, by its layout
    bool skip_record_payload(const ScriptRecordHeader& header);                 // by its length

    // It met a record that makes no sense, rather than the end.
    bool damaged() const { return damaged_; }

private:
    ByteSpan take_payload(const ScriptRecordHeader& header);
    void read_fields(ByteReader& in, std::string_view fields, ScriptRecord& record, size_t length);
    void read_texts(const ScriptRecordHeader& header, size_t count, ScriptRecord& record);
    void read_outlines(const ScriptRecordHeader& header, ScriptRecord& record);
    void read_point_run(ScriptRecord& record);
    bool sound() const { return reader_.ok() && !damaged_; }

    ByteReader reader_;
    bool damaged_ = false;
};

// What the first records of a session say about it.
struct SessionInfo {
    struct Date {
        int year, month, day, hour, minute;
    };
    std::optional<Date> date;
    std::string description;
};
SessionInfo read_session_info(ByteSpan head);

}  // namespace velloro
