/*
 * Takes a script apart record by record. The caller reads a header and then calls read_record or
 * skip_record_payload for it once, since either moves past the payload. Texts and outlines are
 * first cut out by the record's length, while other records are read straight from the stream, so
 * that their layout decides where the next header is looked for. read_session_info uses both ways
 * on a session's first records.
 */
#include "engine/libraries/script_stream.h"

#include <cmath>

#include "engine/outlines/outline_block.h"

namespace velloro {
namespace {

constexpr size_t max_text_payload = 256;
constexpr size_t length_with_optional_fields = 14;
constexpr int info_records = 4;

// A sign and a 15-bit exponent, 16 unused bits, and a 64-bit mantissa with its leading bit.
double read_extended(ByteReader& in) {
    const int head = in.u16();
    in.skip(2);
    const uint64_t high = in.u32();
    // The mantissa is taken as a whole number, hence the 63 beside the bias of 16383: 1.0 has the
    // head 0x3FFF and the mantissa 2^63, and 2^63 times 2^-63 is 1.
    const double size = std::ldexp(static_cast<double>(high << 32 | in.u32()), (head & 0x7FFF) - 16383 - 63);
    return head & 0x8000 ? -size : size;
}

double read_number(ByteReader& in, char field) {
    switch (field) {
    case 'b': return in.u8();
    case 'w': return in.i16();
    case 'f': return in.f32();
    case 'e': return read_extended(in);
    default: return in.i32();
    }
}

// All bits set stands for 1.0.
Fixed fraction(int value, int bits) { return value == (1 << bits) - 1 ? fixed_one : value << (16 - bits); }

}  // namespace

std::optional<ScriptRecordHeader> ScriptStream::read_header() {
    const ScriptRecordHeader header{ScriptKind{reader_.u8()}, reader_.u8(), reader_.u16()};
    return sound() ? std::optional(header) : std::nullopt;
}

ByteSpan ScriptStream::take_payload(const ScriptRecordHeader& header) {
    const bool long_form = header.length == long_length_mark;
    const size_t length = long_form ? reader_.u32() : header.length;
    const size_t before_payload = script_header_size + (long_form ? 4 : 0);
    // A length below that of its own header would wrap round in the subtraction. A script that
    // ends within the long length counts as cut short, not as damaged.
    if (reader_.ok() && length < before_payload) damaged_ = true;
    return sound() ? reader_.bytes(length - before_payload) : ByteSpan();
}

bool ScriptStream::skip_record_payload(const ScriptRecordHeader& header) {
    take_payload(header);
    return sound();
}

std::optional<ScriptRecord> ScriptStream::read_record(const ScriptRecordHeader& header) {
    ScriptRecord record;
    record.kind = header.kind;
    record.param = header.param;
    // Needs a header that is known(), as the kind indexes the table unchecked: kind 0 would wrap
    // round.
    const std::string fields = script_formats()[static_cast<size_t>(header.kind) - 1].fields();
    if (fields.starts_with('s')) {
        read_texts(header, fields.size(), record);
    } else if (header.kind == ScriptKind::outlines) {
        read_outlines(header, record);
    } else if (header.kind == ScriptKind::stroke_points) {
        read_point_run(record);
    } else {
        read_fields(reader_, fields, record, header.length);
    }
    return sound() ? std::optional(std::move(record)) : std::nullopt;
}

void ScriptStream::read_fields(ByteReader& in, std::string_view fields, ScriptRecord& record, size_t length) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == 'n') {
            // The rest of the layout is one entry, read count times; a count of 0 or less reads
            // none. The 0 passed as the length makes a ? within an entry end it.
            for (int count = in.i16(); count > 0 && in.ok(); --count) read_fields(in, fields.substr(i + 1), record, 0);
            return;
        }
        if (fields[i] != '?') {
            record.numbers.push_back(read_number(in, fields[i]));
        } else if (length != length_with_optional_fields) {
            return;
        }
    }
}

void ScriptStream::read_texts(const ScriptRecordHeader& header, size_t count, ScriptRecord& record) {
    // This refuses the long form too, as its mark is above 260.
    if (header.length > script_header_size + max_text_payload) damaged_ = true;
    ByteReader payload(take_payload(header));
    if (!sound()) return;
    for (size_t i = 0; i < count; ++i) {
        // Each text starts at an even place: one of 4 letters takes 5 bytes, and the next is read
        // from 6.
        payload.skip(payload.position() % 2);
        record.texts.push_back(payload.pstring());
    }
    damaged_ = !payload.ok();
}

void ScriptStream::read_outlines(const ScriptRecordHeader& header, ScriptRecord& record) {
    ByteReader payload(take_payload(header));
    if (!sound()) return;
    read_fields(payload, "wwwwx", record, 0);
    std::optional<OutlineList> outlines = read_outline_block(payload.bytes(payload.remaining()), ByteOrder::big);
    damaged_ = !outlines;
    if (outlines) record.outlines = std::move(*outlines);
}

void ScriptStream::read_point_run(ScriptRecord& record) {
    const int count = reader_.u16();
    if (reader_.ok() && count == 0) damaged_ = true;
    int32_t x = reader_.i32(), y = reader_.i32(), ticks = reader_.i32();
    int32_t pressure = reader_.i32(), tilt = reader_.i32(), bearing = reader_.i32();
    // A short step is in 256ths, so times 256 makes it 16.16: 384 becomes 98304, which is 1.5
    // pixels.
    const auto step = [&](int long_bit) { return record.param & long_bit ? reader_.i32() : reader_.i16() * 256; };
    for (int i = 0; i < count && reader_.ok(); ++i) {
        if (i > 0) {
            x = add_saturated(x, step(PointRun::long_x));
            y = add_saturated(y, step(PointRun::long_y));
            ticks = add_saturated(ticks, reader_.u8());
            pressure = fraction(reader_.u8(), 8);
            // Without its bit the tilt stays that of the first point, and so does the bearing.
            if (record.param & PointRun::tilt) tilt = fraction(reader_.u16(), 16);
            if (record.param & PointRun::bearing) bearing = fraction(reader_.u16(), 16);
        }
        for (const int32_t number : {x, y, ticks, pressure, tilt, bearing}) record.numbers.push_back(number);
    }
}

SessionInfo read_session_info(ByteSpan head) {
    SessionInfo info;
    ScriptStream stream(head);
    for (int i = 0; i < info_records; ++i) {
        const std::optional<ScriptRecordHeader> header = stream.read_header();
        if (!header || (header->kind != ScriptKind::date && header->kind != ScriptKind::description)) break;
        // Decoded on a copy, so that the stream itself moves on by the record's length, however
        // much the layout reads.
        std::optional<ScriptRecord> record = ScriptStream(stream).read_record(*header);
        if (!record || !stream.skip_record_payload(*header)) break;
        if (header->kind == ScriptKind::date) {
            // Braces fix the order of these calls, so the numbers go to year, month, day, hour and
            // minute as they come.
            info.date = {record->whole(), record->whole(), record->whole(), record->whole(), record->whole()};
        } else {
            info.description = record->texts[0].c_str();
        }
    }
    return info;
}

}  // namespace velloro
