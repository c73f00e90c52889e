#pragma once
// Reads a PDF back as a person sees it, with poppler's tools (poppler-utils):
// its page count, the text of a page, and a page as a grey picture.

#include <cstdint>
#include <string>
#include <vector>

namespace amortix::testkit {

// A scratch directory for one test, removed with the object.
struct ScratchDirectory {
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  std::string Path(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

struct GrayPage {
  int width = 0;
  int height = 0;
  int dotsPerInch = 0;
  std::vector<std::uint8_t> pixels;  // rows top to bottom, 0 black, 255 white
  bool Dark(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] < 128; }
  // Pixel position of a distance in inches.
  int At(double inches) const { return static_cast<int>(inches * dotsPerInch); }
  // The same for a distance on the printer's 8 x 11 inch page and for a point
  // of it (inches from its left edge, the 80 columns', and its top): a Letter
  // sheet shows it at 15/16 of its size, centred, 7.5 x 10.3125 inches from
  // 0.5 inch left and 0.34375 inch down.
  int Length(double pageInches) const { return At(pageInches * 15 / 16); }
  int Across(double pageInches) const { return At(0.5 + pageInches * 15 / 16); }
  int Down(double pageInches) const { return At(0.34375 + pageInches * 15 / 16); }
};

int PdfPageCount(const std::string& pdf);
// A field of pdfinfo ("Title", "Page size"), blanks around it cut; empty when missing.
std::string PdfInfo(const std::string& pdf, const std::string& field);
// A word of a page where pdftotext -bbox finds it, in points from the top left.
struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<PdfWord> PdfPageWords(const std::string& pdf, int page);
// pdftotext -layout of one page (counted from 1).
std::string PdfPageText(const std::string& pdf, int page);
GrayPage PdfPageGray(const std::string& pdf, int page, int dotsPerInch);

// What a shell command prints on standard output.
std::string CommandOutput(const std::string& command);

}  // namespace amortix::testkit

namespace amortix::testkit {

// A box of pixels, right and bottom exclusive.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The smallest box holding every dark pixel of `region` (empty when none is dark).
PixelBox DarkBox(const GrayPage& page, PixelBox region);
// The share of dark pixels on row y from `left` up to `right`.
double DarkShareOfRow(const GrayPage& page, int y, int left, int right);

}  // namespace amortix::testkit
