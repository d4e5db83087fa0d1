#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BmpView.h"
#include "ByteStream.h"
#include "Lbm.h"
#include "SampleIffWriter.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
using Rows = std::vector<std::vector<std::uint8_t>>;
using picturetest::BmpView;
using tavrix::DecodeLbmPicture;
using tavrix::ELBMexception;
using tavrix::EReadError;

Bytes chunk(const std::string& id, const Bytes& data) { return sample::iffChunk(id, data); }

Bytes bmhd(std::uint16_t w, std::uint16_t h, std::uint8_t planes = 8, std::uint8_t compression = 0) {
  return chunk("BMHD", sample::iffBitmapHeader(w, h, planes, compression));
}

/// A grey ramp of `count` colours: colour i is (i, i, i).
Bytes greyMap(std::size_t count) {
  Bytes d;
  for (std::size_t i = 0; i < count; ++i)
    d.insert(d.end(),
             {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
  return d;
}

Bytes form(const std::string& type, const std::vector<Bytes>& chunks) {
  return sample::iffForm(type, chunks);
}

Bytes pbm(std::uint16_t w, std::uint16_t h, const Bytes& body, std::uint8_t compression = 0) {
  return form("PBM ", {bmhd(w, h, 8, compression), chunk("CMAP", greyMap(256)), chunk("BODY", body)});
}

Rows rowsOf(const Bytes& file) { return BmpView(DecodeLbmPicture(file)).rows(); }

std::string messageOf(const Bytes& file) {
  try {
    DecodeLbmPicture(file);
  } catch (const ELBMexception& e) {
    return e.what();
  }
  return "(no ELBMexception)";
}

TEST(LbmReader, AFourByTwoPbmBuildsThisBitmapByteForByte) {
  const auto bmp = DecodeLbmPicture(pbm(4, 2, {0, 1, 2, 3, 4, 5, 6, 7}));
  Bytes expected = {'B', 'M', 0x3E, 0x04, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0,
                    40, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0,
                    0, 0, 0, 0, 8, 0, 0, 0};
  expected.resize(54, 0);
  for (int i = 0; i < 256; ++i)
    expected.insert(expected.end(), {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0});
  expected.insert(expected.end(), {4, 5, 6, 7, 0, 1, 2, 3});  // bottom row first
  EXPECT_EQ(bmp, expected);
}

TEST(LbmReader, IlbmPlanesGiveTheBitsOfEachIndex) {
  // Width 3: each plane row is one 16-bit word. Pixels 0x01, 0x80, 0xFF and, below, 0xFE, 0x02, 0x00.
  // Plane k holds bit k of each pixel, the leftmost pixel in the top bit.
  const Bytes body = {0xA0, 0, 0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0, 0x20, 0, 0x60, 0,
                      0x00, 0, 0xC0, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0};
  const Bytes file = form("ILBM", {bmhd(3, 2), chunk("CMAP", greyMap(256)), chunk("BODY", body)});
  const auto bmp = DecodeLbmPicture(file);
  EXPECT_EQ(Bytes(bmp.begin() + 1078, bmp.end()), (Bytes{0xFE, 0x02, 0x00, 0, 0x01, 0x80, 0xFF, 0}));
}

TEST(LbmReader, IlbmRowsArePaddedToWholeWords) {
  // 17 pixels: plane rows of two words each. Pixel 16 (the 17th) has index 3.
  Bytes body(8 * 4, 0);
  body[0 * 4 + 2] = 0x80;  // plane 0, second word
  body[1 * 4 + 2] = 0x80;  // plane 1
  const Bytes file = form("ILBM", {bmhd(17, 1), chunk("CMAP", greyMap(256)), chunk("BODY", body)});
  Rows want(1, std::vector<std::uint8_t>(17, 0));
  want[0][16] = 3;
  EXPECT_EQ(rowsOf(file), want);
}

/// The BODY rows of an ILBM picture whose plane rows hold `planeBytes` bytes each.
Bytes planarRows(const sample::IffPicture& p, std::size_t planeBytes) {
  Bytes rows;
  for (std::size_t y = 0; y < p.height; ++y)
    for (int k = 0; k < 8; ++k)
      for (std::size_t b = 0; b < planeBytes; ++b) {
        std::uint8_t bits = 0;
        for (std::size_t x = 8 * b; x < 8 * b + 8 && x < p.width; ++x)
          if (p.pixels[y * p.width + x] & (1u << k)) bits |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        rows.push_back(bits);
      }
  return rows;
}

Bytes packedRows(const Bytes& rows, std::size_t rowSize) {
  Bytes packed;
  for (std::size_t at = 0; at < rows.size(); at += rowSize) {
    const Bytes row = sample::packByteRun1(rows.data() + at, rowSize);
    packed.insert(packed.end(), row.begin(), row.end());
  }
  return packed;
}

// Unpadded plane rows take whole bytes: ceil(width / 8) of them, so widths 12 and 20 read
// plane rows of 2 and 3 bytes whose last byte's low bits are unused.
TEST(LbmReader, IlbmRowsWithOrWithoutWordPaddingAreBothRead) {
  for (const std::uint16_t width : {8, 12, 20, 24, 40})
    for (const bool padded : {true, false})
      for (const bool compress : {false, true}) {
        SCOPED_TRACE(testing::Message() << "width " << width << (padded ? " padded" : " unpadded")
                                        << (compress ? " packed" : " plain"));
        sample::IffPicture p;
        p.width = width;
        p.height = 5;
        for (std::size_t i = 0; i < std::size_t{width} * p.height; ++i)
          p.pixels.push_back(static_cast<std::uint8_t>(i * 29 + i / width));
        const std::size_t planeBytes = padded ? (width + 15) / 16 * 2 : (width + 7) / 8;
        const Bytes rows = planarRows(p, planeBytes);
        const Bytes body = compress ? packedRows(rows, planeBytes) : rows;
        const Bytes file = form("ILBM", {bmhd(width, p.height, 8, compress ? 1 : 0),
                                         chunk("CMAP", greyMap(256)), chunk("BODY", body)});
        const BmpView view(DecodeLbmPicture(file));
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < width; ++x)
            ASSERT_EQ(view.pixel(x, y), p.pixels[std::size_t(y * width + x)]) << x << "," << y;
      }
}

TEST(LbmReader, ByteRun1UnpacksTheExample) {
  const Bytes in = {0xFE, 0x07, 0x02, 0x01, 0x02, 0x03};
  Bytes out(6, 0);
  EXPECT_TRUE(tavrix::UnpackByteRun1(in, out));
  EXPECT_EQ(out, (Bytes{7, 7, 7, 1, 2, 3}));
  EXPECT_EQ(rowsOf(pbm(3, 2, in, 1)), (Rows{{7, 7, 7}, {1, 2, 3}}));
}

TEST(LbmReader, ByteRun1EdgesAndOverruns) {
  struct Case {
    const char* what;
    Bytes in;
    std::size_t limit;
    bool ok;
    Bytes out;
  };
  const Case cases[] = {
      {"-128 repeats 129 times", {0x80, 5}, 129, true, Bytes(129, 5)},
      {"a last control byte is ignored", {0x01, 4, 5, 0xFE}, 4, true, {4, 5, 0, 0}},
      {"unpacking stops when the output is full", {0x01, 4, 5, 0x01, 6, 7, 0x7F}, 4, true, {4, 5, 6, 7}},
      {"a repeat one byte past the output", {0x01, 4, 5, 0xFE, 9}, 4, false, Bytes(4, 255)},
      {"a literal one byte past the output", {0x04, 1, 2, 3, 4, 5}, 4, false, Bytes(4, 255)},
      {"a literal past the input's end", {0x03, 1, 2}, 4, false, Bytes(4, 255)},
  };
  for (const Case& c : cases) {
    Bytes out(c.limit, 0);
    EXPECT_EQ(tavrix::UnpackByteRun1(c.in, out), c.ok) << c.what;
    EXPECT_EQ(out, c.out) << c.what;
  }
}

TEST(LbmReader, PackedDataThatOverrunsThePictureTurnsItToIndex255) {
  // A 2 x 2 picture's pixel area is two rows padded to 4 bytes: 8 bytes. A run of 8 fits
  // (the rows are read unpadded from its start), a run of 9 overruns.
  EXPECT_EQ(rowsOf(pbm(2, 2, {0xF9, 9}, 1)), (Rows{{9, 9}, {9, 9}}));
  EXPECT_EQ(rowsOf(pbm(3, 2, {0x07, 1, 2, 3, 4, 5, 6, 7, 8}, 1)), (Rows{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(rowsOf(pbm(2, 2, {0xF8, 9}, 1)), (Rows{{255, 255}, {255, 255}}));
  // An ILBM picture turns to 255 too, whatever its planes.
  const Bytes ilbm = form("ILBM", {bmhd(2, 1, 8, 1), chunk("CMAP", greyMap(256)), chunk("BODY", {0xEE, 1})});
  EXPECT_EQ(rowsOf(ilbm), (Rows{{255, 255}}));
}

// Packed data may fill exactly the rows it is read as; one byte more overruns them. The rows
// are read unpadded when the data is too short for padded ones, and then the unpadded rows are
// the limit, not the padded ones the data was too short for.
TEST(LbmReader, PackedDataOverrunsTheRowsItIsReadAs) {
  struct Case {
    sample::IffForm form;
    std::uint16_t width;
    std::uint16_t height;
    std::size_t planeBytes;  // bytes per plane row; 0 for PBM
  };
  const Case cases[] = {
      {sample::IffForm::Ilbm, 8, 40, 1},  // 320 bytes of rows
      {sample::IffForm::Ilbm, 8, 40, 2},  // padded: 640
      {sample::IffForm::Ilbm, 20, 6, 3},  // unpadded whole bytes: 144; the pixel area is 120
      {sample::IffForm::Ilbm, 20, 6, 4},  // padded: 192
      {sample::IffForm::Ilbm, 12, 6, 2},  // as wide padded or not
      {sample::IffForm::Pbm, 8, 40, 0},
  };
  for (const Case& c : cases) {
    const bool planar = c.form == sample::IffForm::Ilbm;
    SCOPED_TRACE(testing::Message() << (planar ? "ILBM " : "PBM ") << c.width << " x " << c.height
                                    << ", plane rows of " << c.planeBytes);
    sample::IffPicture p;
    p.width = c.width;
    p.height = c.height;
    for (std::size_t i = 0; i < std::size_t{c.width} * c.height; ++i)
      p.pixels.push_back(static_cast<std::uint8_t>(i * 41 + i / 7));
    const Bytes rows = planar ? planarRows(p, c.planeBytes) : p.pixels;
    // All rows but their last byte packed, then one run of that byte, `copies` times: the
    // last run ends at the rows' end or crosses it.
    const auto decode = [&](int copies) {
      Bytes body = sample::packByteRun1(rows.data(), rows.size() - 1);
      body.insert(body.end(), {static_cast<std::uint8_t>(1 - copies), rows.back()});
      return rowsOf(form(planar ? "ILBM" : "PBM ",
                         {bmhd(c.width, c.height, 8, 1), chunk("CMAP", greyMap(256)), chunk("BODY", body)}));
    };
    Rows want(c.height);
    for (std::size_t y = 0; y < c.height; ++y)
      want[y].assign(p.pixels.begin() + y * c.width, p.pixels.begin() + (y + 1) * c.width);
    EXPECT_EQ(decode(1), want) << rows.size() << " bytes";
    EXPECT_EQ(decode(2), Rows(c.height, std::vector<std::uint8_t>(c.width, 255)))
        << rows.size() + 1 << " bytes";
  }
}

TEST(LbmReader, UncompressedDataBeyondThePictureIsIgnoredAndMissingDataIsZero) {
  EXPECT_EQ(rowsOf(pbm(2, 1, {1, 2, 3, 4})), (Rows{{1, 2}}));
  EXPECT_EQ(rowsOf(pbm(2, 2, {1, 2, 3})), (Rows{{1, 2}, {3, 0}}));
}

TEST(LbmReader, TheColourTableHoldsTheColoursTheMapHas) {
  struct Case {
    std::size_t cmapBytes;
    std::size_t colours;
  };
  // 771 and 800 bytes hold more than 256 colours: the first 256 count.
  const Case cases[] = {{768, 256}, {48, 16}, {50, 16}, {0, 0}, {771, 256}, {800, 256}};
  for (const Case& c : cases) {
    Bytes map(c.cmapBytes);
    for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<std::uint8_t>(i % 251 + 1);
    const auto bmp = DecodeLbmPicture(form("PBM ", {bmhd(1, 1), chunk("CMAP", map), chunk("BODY", {0})}));
    const BmpView view(bmp);
    for (std::size_t i = 0; i < 256; ++i) {
      const shp::Rgb want = i < c.colours ? shp::Rgb{map[3 * i], map[3 * i + 1], map[3 * i + 2]} : shp::Rgb{};
      ASSERT_EQ(view.colour(i), want) << c.cmapBytes << " bytes, colour " << i;
    }
  }
}

TEST(LbmReader, RefusesWhatItDoesNotRead) {
  const Bytes cmap = chunk("CMAP", greyMap(4));
  const Bytes body = chunk("BODY", {1});
  struct Case {
    Bytes file;
    const char* message;
  };
  Bytes notForm = form("PBM ", {bmhd(1, 1), cmap, body});
  notForm[0] = 'X';
  const Case cases[] = {
      {notForm, "Invalid file"},
      {form("PBM ", {chunk("ANNO", {'x', 'y'}), bmhd(1, 1), cmap, body}), "Invalid file"},
      {form("PBM ", {bmhd(1, 1), chunk("ANNO", {'x', 'y'}), cmap, body}), "Invalid file"},
      {form("ILBM", {bmhd(1, 1, 4), cmap, body}), "Only supports 8 bit planes"},
      {form("ILBM", {bmhd(1, 1, 24), cmap, body}), "Only supports 8 bit planes"},
      {form("PBM ", {bmhd(1, 1, 8, 2), cmap, body}), "unsupported compression algorithm"},
      {form("PBM ", {bmhd(1, 1, 8, 2), cmap}), "unsupported compression algorithm"},
      {form("PBM ", {bmhd(65535, 65535), cmap, body}), "Image too large"},
  };
  for (const Case& c : cases) EXPECT_EQ(messageOf(c.file), c.message);
}

TEST(LbmReader, FilesEndingInsideTheirHeadersGiveAReadError) {
  const Bytes whole = pbm(2, 1, {1, 2});
  // Cut inside FORM, BMHD, the CMAP header, the colours and the next chunk header.
  for (std::size_t size : {0, 11, 20, 39, 44, 100, 48 + 768 + 4})
    EXPECT_THROW(DecodeLbmPicture(Bytes(whole.begin(), whole.begin() + static_cast<long>(size))), EReadError)
        << "cut at " << size;
}

TEST(LbmReader, ChunksAreSkippedWithTheirPadBytesUpToTheBody) {
  const Bytes cmap = chunk("CMAP", greyMap(256));
  const Bytes body = chunk("BODY", {1, 2});
  // An odd-length chunk and its pad byte between CMAP and BODY.
  EXPECT_EQ(rowsOf(form("PBM ", {bmhd(2, 1), cmap, chunk("ANNO", {'a', 'b', 'c'}), chunk("DPPS", {}), body})),
            (Rows{{1, 2}}));
  // An odd-length CMAP (three colours) is followed by its pad byte as well.
  EXPECT_EQ(rowsOf(form("PBM ", {bmhd(2, 1), chunk("CMAP", greyMap(3)), body})), (Rows{{1, 2}}));
  // The body's own length counts, also beyond 65,535 bytes.
  Bytes big(300 * 250);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i / 300);
  const BmpView view(DecodeLbmPicture(pbm(300, 250, big)));
  EXPECT_EQ(view.pixel(0, 249), 249);
  EXPECT_EQ(view.pixel(299, 200), 200);
}

TEST(LbmReader, NoBodyGivesAPictureOfIndexZero) {
  EXPECT_EQ(rowsOf(form("PBM ", {bmhd(2, 2), chunk("CMAP", greyMap(256)), chunk("ANNO", {'x'})})),
            (Rows{{0, 0}, {0, 0}}));
  // A chunk whose length runs past the file's end ends the search the same way.
  Bytes cut = form("PBM ", {bmhd(2, 1), chunk("CMAP", greyMap(2))});
  cut.insert(cut.end(), {'A', 'N', 'N', 'O', 0, 1, 0, 0, 'x'});
  EXPECT_EQ(rowsOf(cut), (Rows{{0, 0}}));
}

TEST(LbmReader, PictureNumbersNameTheirFiles) {
  EXPECT_EQ(tavrix::PictureFileName(12), "Pm00012.lbm");
  EXPECT_EQ(tavrix::PictureFileName(0), "Pm00000.lbm");
  EXPECT_EQ(tavrix::PictureFileName(100000), "Pm100000.lbm");
}

TEST(LbmReader, WhatTheSampleWriterWritesDecodesToTheSamePicture) {
  for (const sample::IffForm f : {sample::IffForm::Ilbm, sample::IffForm::Pbm})
    for (const bool compress : {false, true})
      // Wide rows are turned 128 pixels at a time, then 8 at a time, then the rest.
      for (const std::uint16_t width : {1, 15, 16, 17, 33, 139, 300}) {
        sample::IffPicture p;
        p.width = width;
        p.height = 7;
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < width; ++x)
            p.pixels.push_back(static_cast<std::uint8_t>(x < 5 ? 200 : x * 37 + y * 11));
        p.colours.resize(256);
        sample::IffOptions options;
        options.form = f;
        options.compress = compress;
        const BmpView view(DecodeLbmPicture(sample::encodeIffPicture(p, options)));
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < width; ++x)
            ASSERT_EQ(view.pixel(x, y), p.pixels[static_cast<std::size_t>(y * width + x)])
                << (f == sample::IffForm::Ilbm ? "ILBM" : "PBM") << " width " << width << " packed "
                << compress;
      }
}

}  // namespace
