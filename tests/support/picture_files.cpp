/*
 * Turns binary PNM files into images and images into PPM bytes, runs shell commands on files in a
 * scratch folder, and compares the colours that come back. A test can write an image out, convert
 * it with a command, read the result and compare. The comparison masks both sides to their colour
 * bits, because the PNM formats carry no mask.
 */
#include "support/picture_files.h"

#include <fstream>
#include <random>

#include "base/text.h"

namespace velloro {

void run_in(const ScratchFolder& folder, const std::string& command) {
    // The command runs only if the cd succeeds. The line break before the closing brace ends the
    // command, and the braces send the errors of all its parts to one file.
    const std::string script =
        "cd '" + folder.path().string() + "' && magick() { convert-im6 \"$@\"; } && { " + command + "\n} 2>errors.txt";
    const int status = std::system(script.c_str());
    EXPECT_EQ(status, 0) << command << "\n" << as_text(contents_of(folder / "errors.txt"));
}

Bytes contents_of(const Path& file) { return read_file(file).value_or(Bytes{}); }

PixelImage read_pnm(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    const auto field = [&] {
        // A word that starts with # drops the rest of its line, so comments may stand between
        // header fields.
        std::string word;
        while (in >> word && word[0] == '#') std::getline(in, word);
        return word;
    };
    const bool colour = field() == "P6";
    const int width = std::atoi(field().c_str()), height = std::atoi(field().c_str());
    EXPECT_EQ(field(), "255") << file;
    // Exactly one byte separates the header from the pixels; skipping whitespace here could
    // swallow pixel bytes.
    in.get();
    PixelImage image(width, height);
    for (Pixel& pixel : image.pixels()) {
        // Bytes 12 34 56 in hex become 0x123456.
        for (int i = 0; i < (colour ? 3 : 1); ++i) pixel = pixel << 8 | (in.get() & 0xFF);
        if (!colour) pixel = grey_pixel(static_cast<int>(pixel));
    }
    return image;
}

Bytes encode_ppm(const PixelImage& image) {
    ByteWriter out;
    out.bytes(as_bytes(format_text("P6\n%d %d\n255\n", image.width(), image.height())));
    for (const Pixel pixel : image.pixels()) out.u24(pixel);
    return out.take();
}

testing::AssertionResult same_colours(const PixelImage& actual, const PixelImage& expected) {
    // An empty expected image fails too, so two empty images never pass as equal.
    if (actual.bounds() != expected.bounds() || expected.empty()) {
        return testing::AssertionFailure() << format_text("%d x %d pixels, not %d x %d", actual.width(),
                                                          actual.height(), expected.width(), expected.height());
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const Pixel found = actual.at(x, y) & colour_bits, wanted = expected.at(x, y) & colour_bits;
            if (found == wanted) continue;
            return testing::AssertionFailure() << format_text("(%d, %d) is %06X, not %06X", x, y, found, wanted);
        }
    }
    return testing::AssertionSuccess();
}

PixelImage varied_image(int width, int height) {
    PixelImage image(width, height);
    // Default seeded, so each call gives the same noise.
    std::minstd_rand noise;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel smooth = make_pixel(x * 255 / width, y * 255 / height, (x + y) & 0xFF);
            // At 90 by 90, rows 61 and below are noise; above them columns 0 to 29 are flat and
            // the rest smooth.
            image.at(x, y) = mask_bits | (y > height * 2 / 3 ? static_cast<Pixel>(noise())
                                          : x < width / 3    ? 0xC83214
                                                             : smooth);
        }
    }
    return image;
}

}  // namespace velloro
