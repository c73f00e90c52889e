#include "print/ratio_bar_print.h"

#include <algorithm>
#include <cmath>

namespace amortix {
namespace {

constexpr int kLetterCells = 15;    // after the first cell
constexpr int kImageColumns = 188;  // after the two edge columns
constexpr int kRasterPixels = 120;
constexpr char kEsc = '\x1b';
constexpr unsigned char kSolid = 255;
constexpr unsigned char kOutlined = 129;  // top and bottom dot only
constexpr const char* kRasterRowCommand = "\x1b*b16W";

// P / (P + I) within [0, 1], or 0 when there is nothing to divide (no
// payment at all). A year whose payments fall short of the interest has a
// negative principal and a share far below 0: clamped before any bar
// converts it to a count.
double PrincipalShare(double principal, double interest) {
  const double paid = principal + interest;
  const double share = paid > 0 ? principal / paid : 0;
  return share > 0 ? std::min(share, 1.0) : 0;
}

std::string Bytes(const RasterRow& row) { return std::string(row.begin(), row.end()); }

RasterRow BorderRow() {
  RasterRow row;
  row.fill(kSolid);
  row[0] = 1;
  return row;
}

}  // namespace

std::string LetterQualityBar(double principal, double interest) {
  const int n =
      std::clamp(static_cast<int>(std::floor(PrincipalShare(principal, interest) * kLetterCells)), 0, kLetterCells);
  const int m = kLetterCells - n;
  if (principal > 0) return "P" + std::string(static_cast<std::size_t>(n), 'P') + std::string(m, '-');
  return std::string(kLetterCells + 1, '-');
}

std::string BitImageBar(double principal, double interest) {
  int n = 0;
  if (principal > 0) {
    n = std::clamp(static_cast<int>(std::floor(PrincipalShare(principal, interest) * kImageColumns)), 0, kImageColumns);
  }
  std::string bytes;
  bytes.reserve(4 + 2 + kImageColumns);
  bytes += kEsc;
  bytes += 'L';
  bytes += static_cast<char>(190);
  bytes += static_cast<char>(0);
  bytes += static_cast<char>(kSolid);
  bytes += static_cast<char>(kOutlined);
  bytes.append(static_cast<std::size_t>(n), static_cast<char>(kOutlined));
  bytes.append(static_cast<std::size_t>(kImageColumns - n), static_cast<char>(kSolid));
  return bytes;
}

int RasterPrincipalPixels(double principal, double interest) {
  const double n = std::floor(PrincipalShare(principal, interest) * kRasterPixels + 0.5);
  return std::clamp(static_cast<int>(n), 0, kRasterPixels);
}

RasterRow RasterDataRow(int principalPixels) {
  const int q = principalPixels / 8;
  const int r = principalPixels % 8;
  RasterRow row;
  row.fill(kSolid);
  row[0] = 1;                                         // left edge
  for (int i = 1; i <= q && i < 16; ++i) row[i] = 0;  // principal: white
  if (q + 1 < 16) row[q + 1] = static_cast<std::uint8_t>(kSolid >> r);
  if (row[15] == 0) row[15] = 1;  // right edge
  return row;
}

std::string RasterBar(double principal, double interest) {
  const std::string border = kRasterRowCommand + Bytes(BorderRow());
  const std::string data = kRasterRowCommand + Bytes(RasterDataRow(RasterPrincipalPixels(principal, interest)));
  std::string bytes = "\x1b*t75R\r\n\x1b&a+4480H\x1b&a-320V\x1b*r1A\r\n";
  bytes += border;
  for (int i = 0; i < 8; ++i) bytes += data;
  bytes += border;
  bytes += "\x1b&a-17V\x1b*rB\r\n";
  return bytes;
}

void PrintRatioBar(Console& con, PrinterKind kind, double principal, double interest) {
  switch (kind) {
    case PrinterKind::LetterQuality:
      PrinterWrite(con, LetterQualityBar(principal, interest));
      return;
    case PrinterKind::GraphicsI:
      PrinterWrite(con, BitImageBar(principal, interest));
      return;
    case PrinterKind::GraphicsII:
      PrinterWrite(con, RasterBar(principal, interest), Ending::Stay);  // ends with its own line end
      return;
  }
}

}  // namespace amortix
