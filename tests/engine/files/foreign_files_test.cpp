// Files that other people's programs have written.
#include <gmock/gmock.h>

#include "reading.h"

namespace velloro {
namespace {

// Runs ImageMagick, Netpbm and the libtiff tools in a scratch folder and reads what they write.
// These programs must be installed, as the tests do not skip themselves without them.
class ForeignFiles : public testing::Test {
protected:
    // The odd width matters: 301 pixels make 903 bytes of RGB, which is no multiple of 2 or 4, so
    // formats that pad their rows have to do so here.
    ForeignFiles() { folder.write("photo.ppm", encode_ppm(varied_image(301, 131))); }

    ReadResult write_and_read(const std::string& file, const std::string& command) {
        // The shell expands $out inside the command. The name is not quoted, so it must not
        // contain spaces.
        run_in(folder, "out=" + file + "; " + command);
        return read_image_file(folder / file);
    }

    // `source` makes the pixels of photo.ppm into those of in.ppm, which each writer stores as $out.
    void expect_same(const std::string& source, const std::vector<std::pair<std::string, std::string>>& writers) {
        // The reference is made once per call, and the writers start from it rather than from
        // photo.ppm. Losses from reducing colours are thus in both sides of the comparison. A
        // depth of 8 keeps one byte per sample.
        run_in(folder, "magick photo.ppm " + source + " -depth 8 in.ppm");
        const PixelImage expected = read_pnm(folder / "in.ppm");
        for (const auto& [extension, command] : writers) {
            SCOPED_TRACE(extension + ": " + command);
            // The extension decides which reader is tried, so spellings such as "TIF" and "tiff"
            // are tested along with the contents.
            const ReadResult read = write_and_read("out." + extension, command);
            // Only colours are compared, because mask bytes differ from format to format;
            // MaskBytesAndResolutions covers those.
            EXPECT_TRUE(same_colours(pixels_of(read), expected));
        }
    }

    ScratchFolder folder;
};

TEST(SampleFiles, OpenAsThePixelsOfTheirPpm) {
    int count = 0;
    for (const Path& file : std::filesystem::directory_iterator(test_data("pictures"))) {
        const ImageFormat* format = find_image_format(file_type_of(file));
        // Other files may lie in the folder, but they do not add to the count.
        if (!format) continue;
        const std::string name = file.stem();
        // Variants share one reference: "name-variant" is compared with name.ppm. Without a
        // hyphen, find returns npos and substr keeps the whole stem.
        const PixelImage expected = read_pnm(file.parent_path() / (name.substr(0, name.find('-')) + ".ppm"));
        EXPECT_TRUE(same_colours(pixels_of(read_image_file(file)), expected)) << file;
        // ImageSize takes the height first. The probe gets a freshly opened file and must agree
        // with the full read.
        EXPECT_EQ(probe_image_size(*format, **open_data_fork(file)), (ImageSize{expected.height(), expected.width()}));
        ++count;
    }
    // Without this the test would pass on an empty folder or with formats that are no longer
    // recognised. The number has to change whenever a sample is added or removed.
    EXPECT_EQ(count, 10);
}

// Goes in front of commands that need an uncompressed TIFF as input. The closing && keeps the next
// tool from running if this step fails.
const std::string tiff = "magick in.ppm -compress none in.tif && ";

TEST_F(ForeignFiles, FullColour) {
    // The rows per strip are chosen against a height of 131: 200 gives a single strip, 7 gives
    // nineteen with only 5 rows in the last, and 66 gives two of unequal height. "lzw:2" stores
    // differences between neighbouring pixels, and "-p separate" a plane per channel. Where
    // tiffset is used, the file's first image is a 10 x 10 one marked as a reduced version, so the
    // reader must pass over it and find the full one.
    expect_same("", {
                        {"tif", "magick in.ppm -compress none $out"},
                        {"tiff", "magick in.ppm -compress rle $out"},
                        {"TIF", "magick in.ppm -compress lzw -define tiff:endian=msb $out"},
                        {"tif", "magick in.ppm -alpha set -compress lzw $out"},
                        {"tif", tiff + "tiffcp -c lzw:1 -r 200 in.tif $out"},
                        {"tif", tiff + "tiffcp -B -c lzw:2 -r 7 in.tif $out"},
                        {"tif", tiff + "tiffcp -c packbits -r 66 in.tif $out"},
                        {"tif", tiff + "tiffcp -c none -p separate -r 50 in.tif $out"},
                        {"tif", tiff + "tiffcp -c packbits -p separate in.tif $out"},
                        {"tif", tiff + "tiffcp -c lzw:2 -p separate -f lsb2msb in.tif $out"},
                        {"tif", tiff + "tiff2rgba -c none in.tif a.tif && tiffcp -p separate -r 20 a.tif $out"},
                        {"tif", "magick in.ppm -resize 10x10 -compress none a.tif && tiffset -s 254 1 a.tif && " +
                                    tiff + "tiffcp a.tif in.tif $out"},
                        {"bmp", "magick in.ppm $out"},
                        {"bmp", "ppmtobmp -bpp 24 in.ppm >$out"},
                        {"pcx", "magick in.ppm $out"},
                        {"pcx", "magick in.ppm -compress none $out"},
                        {"pcx", "magick in.ppm -alpha set $out"},
                        {"pcx", "ppmtopcx in.ppm >$out"},
                        {"tga", "magick in.ppm -orient top-left $out"},
                        {"tga", "magick in.ppm -orient top-left -alpha set -compress rle $out"},
                        {"tga", "pamtotga -rgb in.ppm >$out"},
                        {"psd", "magick in.ppm -compress none $out"},
                        {"psd", "magick in.ppm -compress rle $out"},
                        {"pct", "magick in.ppm $out"},
                        {"pict", "magick in.ppm -alpha set $out"},
                    });
}

TEST_F(ForeignFiles, Grey) {
    // With -miniswhite a sample of 0 means white, so the reader has to invert it to match the
    // reference.
    expect_same("-colorspace gray", {
                                        {"tif", "magick in.ppm -type grayscale -compress lzw $out"},
                                        {"tif", "magick in.ppm -type grayscalealpha -compress none $out"},
                                        {"tif", "ppmtopgm in.ppm | pnmtotiff -miniswhite -packbits >$out"},
                                        {"tga", "ppmtopgm in.ppm | pamtotga -mono >$out"},
                                        {"psd", "magick in.ppm -type grayscale -compress rle $out"},
                                    });
}

TEST_F(ForeignFiles, Palettes) {
    // 200 colours need 8-bit indices but leave the palette partly unused.
    expect_same("-colors 200", {
                                   {"tif", "pnmtotiff -lzw in.ppm >$out"},
                                   {"tif", "pnmtotiff in.ppm >a.tif && tiffcp -p separate a.tif $out"},
                                   {"bmp", "ppmtobmp -bpp 8 in.ppm >$out"},
                                   {"pcx", "ppmtopcx in.ppm >$out"},
                                   {"tga", "pamtotga -cmap in.ppm >$out"},
                                   {"pct", "ppmtopict in.ppm >$out"},
                                   {"pct", "magick in.ppm -type palette $out"},
                               });
    // Sixteen colours fit 4 bits. PCX can hold these side by side in one plane or as one bit in
    // each of four planes, and both layouts must give the same indices.
    expect_same("-colors 16", {
                                  {"bmp", "ppmtobmp -bpp 4 in.ppm >$out"},
                                  {"pcx", "ppmtopcx -packed in.ppm >$out"},
                                  {"pcx", "ppmtopcx -planes 4 in.ppm >$out"},
                              });
    // The same two layouts with 2 bits per pixel.
    expect_same("-colors 4", {{"pcx", "ppmtopcx -packed in.ppm >$out"}, {"pcx", "ppmtopcx -planes 2 in.ppm >$out"}});
    // One bit per pixel. The second TIFF also reverses the order of bits within each byte and has
    // white as 0, so two separate corrections must work together.
    expect_same(
        "-monochrome",
        {
            {"tif", "magick in.ppm -monochrome -compress none $out"},
            {"tif", "magick in.ppm pbm:- | pnmtotiff -miniswhite >a.tif && tiffcp -c packbits -f lsb2msb a.tif $out"},
            {"pcx", "ppmtopcx in.ppm >$out"},
        });
}

TEST_F(ForeignFiles, PictRowsOfEveryKindOfByteCount) {
    // At four bytes a pixel these rows have 8, 204, 252 and 268 bytes. PICT stores the packed
    // length of a row in one byte up to 250 row bytes and in two above that, so 51 and 63 fall on
    // either side of the change.
    for (const char* width : {"2", "51", "63", "67"}) {
        expect_same(std::string("-crop ") + width + "x40+150+70", {{"pct", "magick in.ppm -type truecolor $out"}});
    }
    // An indexed row has one byte per pixel: 220 stays below that limit, whereas the 301 columns
    // in the palette test exceed it.
    expect_same("-crop 220x40+0+70 -colors 100", {{"pct", "ppmtopict in.ppm >$out"}});
}

TEST_F(ForeignFiles, FlatArtworkMakesLongLzwStrings) {
    // The circle has a radius of 55 around (150, 60), so it fits the image. Without antialiasing
    // just two colours remain, and their long runs let the strings in the LZW table keep growing.
    // 200 rows per strip put the whole image, 118,293 bytes, into one strip.
    expect_same("-fill white -colorize 100 +antialias -fill red -draw 'circle 150,60 150,5'",
                {{"tif", "magick in.ppm -type truecolor -compress none in.tif && tiffcp -c lzw:1 -r 200 in.tif $out"}});
}

TEST_F(ForeignFiles, PictIsTheSameInBands) {
    // Has to live until the end of the test, as it covers the reading and the fetching of pixels
    // alike. The picture has 210,000 pixels, over five times as many as photo.ppm.
    const ScopedTilePool small_pool;
    expect_same("-resize 700x300!", {{"pct", "magick in.ppm $out"}});
}

TEST_F(ForeignFiles, MaskBytesAndResolutions) {
    // An alpha of 20% is 0.2 x 255 = 51. Targa and Photoshop files hand it on as the mask
    // unchanged, while the TIFF case expects 255 instead.
    const std::string half_clear = "magick photo.ppm -alpha set -channel A -evaluate set 20% +channel ";
    // 100 pixels per centimetre are 254 per inch. The document holds its resolution per inch even
    // where its unit is 2.
    const std::string per_cm = "magick photo.ppm -units pixelspercentimeter -density 100 -compress none ";
    const struct {
        std::string file, command;
        int mask;
        bool needs_full_clear;
        float resolution;
        int unit;
    } cases[] = {
        {"a.tga", half_clear + "$out", 51, true, 72, 1},
        {"b.tga", "magick photo.ppm $out", 255, false, 72, 1},
        {"a.psd", half_clear + "-units pixelsperinch -density 300 $out", 51, true, 300, 1},
        {"b.psd", "magick photo.ppm -units pixelspercentimeter -density 118.11 $out", 255, true, 118.11f * 2.54f, 2},
        {"c.psd", "magick photo.ppm $out", 255, true, 72, 1},  // its record holds 1/65536 per inch
        {"a.tif", half_clear + "-compress none $out", 255, false, 72, 1},
        {"b.tif", per_cm + "-interlace plane $out", 0, true, 254, 2},
        {"a.bmp", per_cm + "$out", 255, false, 254, 1},
        {"a.pcx", "magick photo.ppm -units pixelsperinch -density 150 $out", 255, false, 150, 1},
        {"a.pct", "magick photo.ppm -density 144 $out", 0, true, 144, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ReadResult read = write_and_read(c.file, c.command);
        ASSERT_TRUE(read);
        const ImageDoc& doc = **read;
        // The alpha is the same all over the picture, so one pixel is enough.
        EXPECT_EQ(mask_of(get_image_pixel(doc, 5, 5)), c.mask);
        // Checked apart from the mask value: a.psd and a.tga need the flag with 51, b.psd with 255
        // and b.tif with 0.
        EXPECT_EQ(doc.mask_full_rebuild, c.needs_full_clear);
        EXPECT_FLOAT_EQ(doc.resolution, c.resolution);
        EXPECT_EQ(doc.resolution_unit, c.unit);
    }
}

TEST_F(ForeignFiles, RefusalsNameTheVariant) {
    // The size limits are tried one pixel below the smallest accepted side, for example 4 where 5
    // are needed. For the strip limit, 300% makes 903 columns, and 200 rows of these take 541,800
    // bytes, well over 256 KB; at its normal size the whole photo would fit.
    const struct {
        std::string file, options;
        int error;
        std::string reason;
    } cases[] = {
        {"a.tif", "-compress zip", 37, "Deflate"},
        {"a.tif", "-compress jpeg", 37, "JPEG"},
        {"a.tif", "-monochrome -compress group4", 37, "Group 4"},
        {"a.tif", "-resize 300% -compress lzw -define tiff:rows-per-strip=200", 37, "256 KB"},
        {"a.tif", "-depth 16 -compress none", 38, "16-bit"},
        {"a.tif", "-colorspace cmyk -compress none", 38, "CMYK"},
        {"a.tif", "-compress none -define tiff:tile-geometry=64x64", 42, "tiles"},
        {"a.bmp", "-monochrome", 147, "1-bit"},
        {"a.bmp", "-alpha set", 147, "32-bit"},
        {"a.bmp", "-colors 100 -compress rle", 147, "compressed"},
        {"a.bmp", "-resize 4x100!", 144, "less than 5"},
        {"a.pcx", "-resize 100x1!", 145, "less than 2"},
        {"a.tga", "-resize 100x4!", 146, "less than 5"},
        {"a.psd", "-depth 16", 33, "16-bit"},
        {"a.psd", "-colorspace cmyk", 33, "CMYK"},
        {"a.psd", "-colors 100 -type palette", 33, "indexed"},
        {"a.pct", "-resize 100x1!", 0, ""},
        {"a.gif", "", 44, "a.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " " + c.options);
        const ReadResult read = write_and_read(c.file, "magick photo.ppm " + c.options + " $out");
        EXPECT_EQ(error_of(read), c.error);
        // An empty reason matches any detail, so the PICT case checks the error number alone. Its
        // 0 is a failure too, or there would be no failure() to ask.
        EXPECT_THAT(read.failure().detail, testing::HasSubstr(c.reason));
    }
    EXPECT_EQ(error_of(read_image_file(folder / "missing.tif")), 19);
    EXPECT_EQ(error_of(write_and_read("folder.tif", "mkdir $out")), 19);
    // A plain open for reading would wait here until something wrote to the pipe, so a reader that
    // does not check the kind of file first would hang the test.
    EXPECT_EQ(error_of(write_and_read("pipe.tif", "mkfifo $out")), 19);
}

TEST_F(ForeignFiles, CutInHalfOrEmpty) {
    // A PICT that is cut short still opens, which is what -1 stands for; an empty one is refused
    // with 0.
    const struct {
        std::string file, options;
        int when_cut, when_empty;
    } cases[] = {
        {"a.tif", "-compress lzw", 42, 40},
        {"a.bmp", "", 19, 144},
        {"a.pcx", "", 19, 145},
        {"a.tga", "", 19, 146},
        {"b.tga", "-compress rle", 19, 146},
        {"a.psd", "-compress rle", 19, 31},
        {"a.pct", "", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The whole file must open first, or the errors below could come from a variant that is
        // never accepted.
        ASSERT_TRUE(write_and_read(c.file, "magick photo.ppm " + c.options + " $out"));
        const OSType type = file_type_of(c.file);
        const Bytes file = contents_of(folder / c.file);
        // Cut in memory, so the file on disk stays whole for the PICT checks at the end.
        EXPECT_EQ(error_of(read_bytes(type, ByteSpan(file).first(file.size() * 3 / 4))), c.when_cut);
        EXPECT_EQ(error_of(read_bytes(type, {})), c.when_empty);
        MemoryFork empty({});
        // A probe reports no error: without a header it returns a zero size.
        EXPECT_EQ(probe_image_size(*find_image_format(type), empty), ImageSize{});
    }

    const Bytes pict = contents_of(folder / "a.pct");
    const PixelImage half = pixels_of(read_bytes(FileType::pict, ByteSpan(pict).first(pict.size() / 2)));
    // The first row was still in the file and gives red 200, green 50, blue 20. The last row was
    // lost and stays white.
    EXPECT_EQ(half.at(0, 0), 0xC83214u);
    EXPECT_EQ(half.at(0, 130), white_pixel);
}

}  // namespace
}  // namespace velloro
