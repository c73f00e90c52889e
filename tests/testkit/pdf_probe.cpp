/*
 * Examines PDF files through the command-line tools pdfinfo, pdftotext and pdftoppm, which must be
 * installed. CommandOutput runs each tool; the functions above it in level parse the text it
 * returns, or in PdfPageGray the picture file the tool writes. The last two functions measure dark
 * pixels in such a picture. Most problems are reported as test failures on the spot and a fallback
 * value is returned, so the calling test carries on.
 */
#include "tests/testkit/pdf_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace amortix::testkit {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (fs::temp_directory_path() / "amortix_pdf_XXXXXX").string();
  // mkdtemp replaces the X's in place with the name it made, so `pattern` holds the real path only
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch directory";
  path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ec;
  // The error_code overload reports trouble without throwing, as a destructor must not let an
  // exception out.
  fs::remove_all(path, ec);
}

std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // This is the raw wait status, not the exit code: a tool that exits with 1 shows as 256.
  const int status = ::pclose(pipe);
  if (status != 0) ADD_FAILURE() << command << " failed with status " << status;
  return output;
}

namespace {
// Paths must hold no single quote, which would end the quoting early.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }
}  // namespace

int PdfPageCount(const std::string& pdf) {
  std::istringstream info(CommandOutput("pdfinfo " + Quoted(pdf)));
  std::string line;
  while (std::getline(info, line)) {
    // Skips the 6 characters of the label; atoi passes over the padding before the number.
    if (line.rfind("Pages:", 0) == 0) return std::atoi(line.c_str() + 6);
  }
  ADD_FAILURE() << "pdfinfo gives no page count for " << pdf;
  return -1;
}

std::string PdfInfo(const std::string& pdf, const std::string& field) {
  std::istringstream info(CommandOutput("pdfinfo " + Quoted(pdf)));
  for (std::string line; std::getline(info, line);) {
    // The colon is part of the match, so asking for "Page" does not find "Pages:".
    if (line.rfind(field + ":", 0) != 0) continue;
    const std::size_t start = line.find_first_not_of(' ', field.size() + 1);
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return {};
}

// Expects each word element on a line of its own, with its box in the attributes. Lines without a
// complete element are skipped, and the text is taken as it stands, so XHTML entities are not
// decoded.
std::vector<PdfWord> PdfPageWords(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  std::istringstream html(CommandOutput("pdftotext -bbox -f " + n + " -l " + n + " " + Quoted(pdf) + " -"));
  std::vector<PdfWord> words;
  for (std::string line; std::getline(html, line);) {
    PdfWord word;
    const std::size_t start = line.find("<word ");
    const std::size_t textStart = line.find('>', start);
    const std::size_t textEnd = line.find("</word>");
    if (start == std::string::npos || textStart == std::string::npos || textEnd == std::string::npos) continue;
    if (std::sscanf(line.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &word.xMin,
                    &word.yMin, &word.xMax, &word.yMax) != 4)
      continue;
    word.text = line.substr(textStart + 1, textEnd - textStart - 1);
    words.push_back(word);
  }
  return words;
}

std::string PdfPageText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  return CommandOutput("pdftotext -layout -f " + n + " -l " + n + " " + Quoted(pdf) + " -");
}

GrayPage PdfPageGray(const std::string& pdf, int page, int dotsPerInch) {
  const std::string n = std::to_string(page);
  const std::string prefix = pdf + ".page" + n;
  // With -singlefile the tool adds just .pgm to the prefix, with no page number, so the name read
  // below is known beforehand.
  CommandOutput("pdftoppm -gray -r " + std::to_string(dotsPerInch) + " -f " + n + " -l " + n + " -singlefile " +
                Quoted(pdf) + " " + Quoted(prefix));
  GrayPage gray;
  gray.dotsPerInch = dotsPerInch;
  std::ifstream in(prefix + ".pgm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> gray.width >> gray.height >> maxValue;
  // Exactly one whitespace byte separates the PGM header from the pixels. Skipping more could
  // swallow pixels whose values happen to be whitespace codes.
  in.get();
  // One byte per pixel is assumed below, which holds for binary PGM with a maximum of 255. A
  // picture that could not be opened also ends here, its magic being empty.
  if (magic != "P5" || maxValue != 255) {
    ADD_FAILURE() << "pdftoppm made no 8-bit grey picture of " << pdf;
    return {};
  }
  gray.pixels.resize(static_cast<std::size_t>(gray.width) * gray.height);
  in.read(reinterpret_cast<char*>(gray.pixels.data()), static_cast<std::streamsize>(gray.pixels.size()));
  std::error_code ec;
  fs::remove(prefix + ".pgm", ec);
  return gray;
}

}  // namespace amortix::testkit

namespace amortix::testkit {

PixelBox DarkBox(const GrayPage& page, PixelBox region) {
  region.left = std::max(0, region.left);
  region.top = std::max(0, region.top);
  region.right = std::min(page.width, region.right);
  region.bottom = std::min(page.height, region.bottom);
  // Starts inside out, so the first dark pixel sets all four sides. Right and bottom are
  // exclusive: a lone dark pixel at (5, 7) gives left 5, right 6, top 7, bottom 8.
  PixelBox box{region.right, region.bottom, region.left, region.top};
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      if (!page.Dark(x, y)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x + 1);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box.Empty() ? PixelBox{} : box;
}

// `right` is exclusive, so 3 dark pixels from 10 to 22 give 3 / 12 = 0.25. The coordinates are not
// clamped to the page as DarkBox does.
double DarkShareOfRow(const GrayPage& page, int y, int left, int right) {
  if (right <= left) return 0;
  int dark = 0;
  for (int x = left; x < right; ++x) dark += page.Dark(x, y) ? 1 : 0;
  return static_cast<double>(dark) / (right - left);
}

}  // namespace amortix::testkit
