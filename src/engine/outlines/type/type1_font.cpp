// Reading a PFB file: its clear text, and the encrypted part that holds the glyphs.
#include "engine/outlines/type/type1_font.h"

#include <charconv>
#include <cmath>

#include "base/text.h"
#include "engine/outlines/text_cursor.h"
#include "resources/outlines/type.h"

namespace velloro {
namespace {

enum SegmentType { clear_text_segment = 1, binary_segment = 2, last_segment = 3 };
constexpr size_t segment_header_size = 6;
constexpr size_t max_font_size = 64 << 20;
constexpr size_t max_name_length = 127;
constexpr int max_subrs = 65535;
constexpr int standard_subrs = 4;  // for flex and hint replacement

constexpr uint16_t eexec_key = 55665;
constexpr uint16_t charstring_key = 4330;
constexpr int default_random_bytes = 4;  // at the start of whatever is encrypted

// Each key depends on the encrypted byte before it, so the bytes must be taken in order from the
// very first. With the key 55665 the first byte is combined with 55665 >> 8 = 217.
void decrypt(Bytes& bytes, uint16_t key) {
    for (uint8_t& byte : bytes) {
        const uint8_t cipher = byte;
        byte = static_cast<uint8_t>(cipher ^ key >> 8);
        key = static_cast<uint16_t>((cipher + key) * 52845u + 22719);
    }
}

// The text between two brackets, further on.
std::optional<std::string_view> take_enclosed(TextCursor& text, std::string_view open, char close) {
    // Stops at the first closing bracket and leaves the cursor on it. Text that ends before one
    // gives nothing.
    if (!text.skip_past(open)) return {};
    const std::string_view inside = text.take_while([&](char c) { return c != close; });
    return text.at_end() ? std::nullopt : std::optional(inside);
}

bool read_font_matrix(TextCursor& text, std::array<double, 6>& matrix) {
    TextCursor numbers(take_enclosed(text, "[", ']').value_or(""));
    for (double& value : matrix) {
        numbers.skip_blanks();
        const std::string_view word = numbers.take_while([](char c) { return !is_blank(c); });
        const auto read = std::from_chars(word.data(), word.data() + word.size(), value);
        // Fewer than six numbers fail here as well: the word is then empty, which from_chars
        // refuses.
        if (read.ec != std::errc{} || !std::isfinite(value)) return false;
    }
    return true;
}

Result<void> read_clear_text(TextCursor text, Type1Font& font) {
    // A key counts only at the start of a line; what is left of the line is passed over.
    for (text.skip_blanks(); !text.at_end(); text.take_to_line_end(), text.skip_blanks()) {
        if (text.skip("/FullName")) {
            const auto name = take_enclosed(text, "(", ')');
            if (!name) return Message::damaged_font;
            font.font_name = cut_text(*name, max_name_length);
        } else if (text.skip("/FontType")) {
            text.skip_blanks();
            if (text.peek() != '1') return Message::not_type1_font;
        } else if (text.skip("/FontMatrix")) {
            if (!read_font_matrix(text, font.font_matrix)) return Message::damaged_font;
        }
    }
    return {};
}

bool is_name_character(char c) {
    return !is_blank(c) && std::string_view("()<>[]{}/%").find(c) == std::string_view::npos;
}

// Finds the subroutines and the glyphs in the decrypted part of a font, a line at a time.
class PrivateReader {
public:
    PrivateReader(std::string_view text, const EncodingVector& encoding, Type1Font& font)
        : text_(text), encoding_(encoding), font_(font) {}

    // Goes through the lines first, storing the charstrings as they stand, and decrypts them at
    // the end, by which time lenIV is known wherever it stood. A font that gives no count of
    // glyphs is refused.
    bool read() {
        text_.take(default_random_bytes);
        for (text_.skip_blanks(); !text_.at_end() && section_ != Section::done; text_.skip_blanks()) {
            destinations_.clear();
            if (!read_line_start() || !read_rest_of_line()) return false;
        }
        // Each place holds a copy of its own, even where one glyph fills two, so none is decrypted
        // twice. Empty places are left alone.
        const auto ready = [&](Charstring& charstring) { return !charstring || make_ready(*charstring); };
        return glyph_count_ > 0 && std::all_of(font_.subrs.begin(), font_.subrs.end(), ready) &&
               std::all_of(font_.charstrings_by_char.begin(), font_.charstrings_by_char.end(), ready) &&
               std::all_of(font_.charstrings_by_std_code.begin(), font_.charstrings_by_std_code.end(), ready);
    }

private:
    // A hybrid font holds two sets of everything, and says "hires" between them.
    enum class Section { before_subrs, subrs, after_subrs, after_hires, glyphs, done };

    int read_number() {
        text_.skip_blanks();
        return decimal_value(text_.take_while(is_digit));
    }

    bool read_line_start() {
        if (section_ == Section::glyphs) {
            // A glyph's line begins with its name. The word "hires" ends the reading, so of two
            // sets of glyphs the first is used.
            if (text_.skip("/"))
                begin_glyph(text_.take_while(is_name_character));
            else if (text_.skip("hires"))
                section_ = Section::done;
            return true;
        }
        if (section_ == Section::subrs && text_.skip("dup ") && is_digit(text_.peek()))
            return begin_subr(read_number());
        // After "hires" the second set of subroutines is not begun, so it cannot replace the
        // first.
        if (section_ != Section::after_hires && text_.skip("/Subrs ")) return begin_subrs(read_number());
        if (section_ == Section::after_subrs && text_.skip("hires")) section_ = Section::after_hires;

        // Looks ahead on a copy, as other words may come before the key on its line; the cursor
        // itself moves only if the key is there.
        TextCursor ahead = text_;
        ahead.take_while([](char c) { return c != '/' && !is_line_end(c); });
        if (ahead.skip("/CharStrings ")) {
            text_ = ahead;
            begin_glyphs();
        }
        return true;
    }

    bool begin_subrs(int count) {
        // The count comes from the file and sizes the array, so it is limited first.
        if (count > max_subrs) return false;
        font_.subrs.assign(count, {});
        subrs_to_come_ = count;
        section_ = Section::subrs;
        return true;
    }

    bool begin_subr(int index) {
        if (index >= std::ssize(font_.subrs)) return false;
        destinations_.push_back(&font_.subrs[index]);
        // Counts entries, not indices, so the subroutines may come in any order.
        if (--subrs_to_come_ == 0) section_ = Section::after_subrs;
        return true;
    }

    void begin_glyphs() {
        // The font had no subroutines of its own; these places are empty.
        if (section_ == Section::before_subrs) font_.subrs.resize(standard_subrs);
        if (text_.skip("hires")) text_.take_to_line_end();
        glyph_count_ = read_number();
        section_ = Section::glyphs;
    }

    void begin_glyph(std::string_view name) {
        const auto found = encoding_.find(name);
        // A glyph whose name is not in the encoding gets no destination, and its data is read
        // past.
        if (found == encoding_.end()) return;
        const GlyphCodes codes = found->second;
        if (codes.standard != GlyphCodes::no_standard_code) {
            destinations_.push_back(&font_.charstrings_by_std_code[codes.standard]);
        }
        if (codes.typed != GlyphCodes::no_typed_code) {
            destinations_.push_back(&font_.charstrings_by_char[codes.typed]);
            // Looks at the typed place, which was added last. If it is already filled, two glyphs
            // share a code, and the later one replaces the earlier.
            font_.has_duplicates |= destinations_.back()->has_value();
        }
    }

    // Binary data follows its length and the word "RD" or "-|", and may hold line ends of its own.
    bool read_rest_of_line() {
        // Also runs for lines with no destination, since their binary data must be stepped over by
        // its length: a byte in it could otherwise pass for a line end or a key.
        while (!text_.at_end() && !is_line_end(text_.peek())) {
            if (text_.skip("/lenIV ")) {
                // A negative lenIV means that the charstrings are not encrypted; the number read
                // after the sign is then not used.
                encrypted_ = !text_.skip("-");
                len_iv_ = read_number();
            } else if (!is_digit(text_.peek())) {
                text_.take(1);
            } else if (const size_t length = read_number(); text_.skip(" RD ") || text_.skip(" -| ")) {
                // Exactly this many bytes are taken, whatever they hold. Too few left means that
                // the font is cut short.
                const ByteSpan data = as_bytes(text_.take(length));
                if (data.size() < length) return false;
                for (Charstring* destination : destinations_) destination->emplace(data.begin(), data.end());
                // The line's first data is what its name or index refers to, so any further data
                // on it is dropped.
                destinations_.clear();
            }
        }
        return true;
    }

    bool make_ready(Bytes& charstring) const {
        if (!encrypted_) return true;
        // With lenIV at 4, a charstring of 10 bytes leaves 6, and one of 3 is refused.
        if (len_iv_ > std::ssize(charstring)) return false;
        decrypt(charstring, charstring_key);
        charstring.erase(charstring.begin(), charstring.begin() + len_iv_);
        return true;
    }

    TextCursor text_;
    const EncodingVector& encoding_;
    Type1Font& font_;
    Section section_ = Section::before_subrs;
    std::vector<Charstring*> destinations_;  // of the data on this line
    int subrs_to_come_ = 0;
    int glyph_count_ = 0;
    int len_iv_ = default_random_bytes;
    bool encrypted_ = true;
};

}  // namespace

Result<Type1Font> read_pfb_font(ByteSpan file, const EncodingVector& encoding) {
    Type1Font font;
    Bytes secret;
    // Each segment has a marker byte, its type and a little-endian length. A segment that claims
    // more than the file holds makes the font damaged.
    for (ByteReader in(file, ByteOrder::little); in.remaining() >= segment_header_size;) {
        in.skip(1);
        const int type = in.u8();
        if (type == last_segment) break;
        const ByteSpan segment = in.bytes(in.u32());
        if (!in.ok()) return Message::damaged_font;
        // Binary segments are joined before decryption, as the key runs on from one to the next.
        if (type == binary_segment) secret.insert(secret.end(), segment.begin(), segment.end());
        if (type != clear_text_segment) continue;
        if (const Result<void> read = read_clear_text(TextCursor(as_text(segment)), font); !read) return read.failure();
    }
    decrypt(secret, eexec_key);
    // A matrix still all zeros means that the clear text gave none, and the glyphs could not be
    // scaled.
    const bool has_matrix = font.font_matrix != decltype(font.font_matrix){};
    if (!has_matrix || !PrivateReader(as_text(secret), encoding, font).read()) return Message::damaged_font;
    return font;
}

Result<Type1Font> load_pfb_font(const Path& file) {
    const std::optional<Bytes> bytes = read_file(file, max_font_size);
    if (!bytes) return Message::damaged_font;
    // Only this exact file name selects the symbol encoding; any other font is read with the
    // standard one.
    const bool symbol = file.filename() == "SY______.PFB";
    Result<Type1Font> font =
        read_pfb_font(*bytes, load_encoding_vector(symbol ? EncodingId::symbol : EncodingId::standard));
    // For a font whose clear text has no FullName.
    if (font && font->font_name.empty()) font->font_name = file.stem();
    return font;
}

}  // namespace velloro
