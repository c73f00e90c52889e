#include "render/printer_stream.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace amortix::render {
namespace {

constexpr unsigned char kEsc = 27;
constexpr int kLaserDot = kUnitsPerInch / 300;
constexpr int kDecipoint = kUnitsPerInch / 720;
constexpr int kFirstBaseline = kBaselineDrop;
constexpr int kLastBaseline = (kLinesPerPage - 1) * kLineHeight + kBaselineDrop;
constexpr int kDotRowHeight = kUnitsPerInch / 72;  // dot-matrix dots down the page
constexpr int kTabColumns = 8;
// PCL values beyond this are clamped: no move or count on a sheet is larger.
constexpr double kLargestValue = 1e6;
// No printer takes a value this long (PCL's have at most 5 digits and 4
// decimals): a longer one drops its command, and the rest of it is skipped
// as it comes, so a run of digits of any length is read once.
constexpr std::size_t kLongestValue = 32;

// A mark's place on the page as one number: a position (on the sheet or a
// little off it) and what tells marks at that position apart (a character
// code, an image's dot width).
std::uint64_t PlaceKey(int x, int y, unsigned what) {
  constexpr int kOffset = 1 << 20;  // positions stay within a few sheets of the page
  const auto coordinate = [](int v) { return static_cast<std::uint64_t>(std::clamp(v + kOffset, 0, 2 * kOffset - 1)); };
  return coordinate(x) << 37 | coordinate(y) << 16 | (what & 0xffffu);
}

// Overprinted dots: the ink of both.
void Overprint(std::vector<std::uint8_t>& dots, const std::vector<std::uint8_t>& more) {
  if (dots.size() < more.size()) dots.resize(more.size(), 0);
  for (std::size_t i = 0; i < more.size(); ++i) dots[i] |= more[i];
}

// The column width of the dot-matrix bit image commands, by command letter.
int BitImageColumnWidth(unsigned char command) {
  switch (command) {
    case 'K':
      return kUnitsPerInch / 60;
    case 'L':
    case 'Y':
      return kUnitsPerInch / 120;
    case 'Z':
      return kUnitsPerInch / 240;
    default:
      return 0;
  }
}

// The raster resolutions a laser printer offers; a request between two takes the finer one.
int RasterPixelSize(double dotsPerInch) {
  for (int resolution : {75, 100, 150, 200, 300}) {
    if (dotsPerInch <= resolution) return kUnitsPerInch / resolution;
  }
  return kUnitsPerInch / 600;
}

// A distance in units, placed on the laser printer's 300-dpi grid.
int OnLaserGrid(double units) { return static_cast<int>(std::lround(units / kLaserDot)) * kLaserDot; }

// One parameter of a PCL escape sequence: ESC, prefix, group, value, parameter letter (upper case).
struct PclParameter {
  unsigned char prefix = 0;
  unsigned char group = 0;
  unsigned char letter = 0;
  double value = 0;
  bool hasSign = false;
};

enum class ValueRead {
  Whole,
  CutShort,  // the piece ended inside it
  TooLong,   // longer than any printer takes: the command is dropped
};

}  // namespace

// The state of the printer between pieces of the stream. A command is
// carried out only once it is complete (a PCL sequence a parameter at a
// time), so a command cut short by the end of a piece changes nothing: its
// bytes wait for the next piece.
class PrinterStreamReader::Interpreter {
 public:
  explicit Interpreter(PageSink sink) : sink_(std::move(sink)) {}

  void Feed(std::string_view more) {
    if (stopped_) return;
    pending_.append(more);
    bytes_ = pending_;
    pos_ = 0;
    std::size_t done = 0;  // bytes read to the end of a whole command
    if (resume_.prefix != 0) {
      const PclResume resume = std::exchange(resume_, {});
      if (!PclParameters(resume.prefix, resume.group)) return Keep(pos_);
      done = pos_;
    }
    while (pos_ < bytes_.size() && !stopped_) {
      if (skippingValue_) {
        SkipRefusedValue();
        done = pos_;
        continue;
      }
      const std::size_t start = pos_;
      const unsigned char byte = static_cast<unsigned char>(bytes_[pos_++]);
      if (byte == kEsc) {
        if (!Escape()) return Keep(resume_.prefix != 0 ? pos_ : start);
      } else {
        Byte(byte);
      }
      done = pos_;
    }
    Keep(done);
  }

  void Finish() {
    if (!stopped_ && page_.HasMarks()) Emit();
    pending_.clear();
    resume_ = {};
    stopped_ = true;
  }

  bool stopped() const { return stopped_; }

 private:
  // A PCL sequence whose next parameter was cut short after earlier ones
  // were carried out: the rest continues it.
  struct PclResume {
    unsigned char prefix = 0;
    unsigned char group = 0;
  };

  // Keeps the bytes from `from` on for the next piece.
  void Keep(std::size_t from) {
    if (stopped_) {
      pending_.clear();
    } else {
      pending_.erase(0, from);
    }
    bytes_ = {};
    pos_ = 0;
  }

  // The rest of a value that was too long, and the letter that ends it.
  void SkipRefusedValue() {
    const char c = bytes_[pos_];
    if ((c >= '0' && c <= '9') || c == '.') {
      ++pos_;
      return;
    }
    skippingValue_ = false;
    if (c >= 64 && c <= 126) ++pos_;
  }

  // Marks are put on the page as the printer would: what is printed again
  // at the same place (a line overprinted after a CR, a letter struck over
  // after a backspace, an image drawn twice) adds no mark but its own ink,
  // so a page holds no more than its places, however long the stream.
  void PutChar(int x, int y, unsigned char code) {
    if (charsPlaced_.insert(PlaceKey(x, y, code)).second) page_.chars.push_back({x, y, code});
  }
  void PutImage(BitImage&& image) {
    const auto [at, added] = imagesPlaced_.try_emplace(
        PlaceKey(image.x, image.top, static_cast<unsigned>(image.columnWidth)), page_.images.size());
    if (added) {
      page_.images.push_back(std::move(image));
    } else {
      Overprint(page_.images[at->second].columns, image.columns);
    }
  }
  void PutRasterRow(RasterRow&& row) {
    const auto [at, added] = rowsPlaced_.try_emplace(PlaceKey(row.x, row.top, static_cast<unsigned>(row.pixelSize)),
                                                     page_.rasterRows.size());
    if (added) {
      page_.rasterRows.push_back(std::move(row));
    } else {
      Overprint(page_.rasterRows[at->second].bits, row.bits);
    }
  }

  void Emit() {
    if (!sink_(std::move(page_))) stopped_ = true;
    page_ = Page{};
    charsPlaced_.clear();
    imagesPlaced_.clear();
    rowsPlaced_.clear();
  }

  void Byte(unsigned char byte) {
    switch (byte) {
      case '\r':
        x_ = kLeftMargin;
        return;
      case '\n':
        LineFeed();
        return;
      case '\f':
        NewPage();
        return;
      case '\b':
        x_ = std::max(kLeftMargin, x_ - kColumnWidth);
        return;
      case '\t': {
        const int column = std::max(0, (x_ - kLeftMargin) / kColumnWidth);
        x_ = std::min(kRightMargin, kLeftMargin + (column / kTabColumns + 1) * kTabColumns * kColumnWidth);
        return;
      }
      default:
        break;
    }
    if (byte < 32 || byte == 127) return;  // other control bytes do nothing
    if (x_ + kColumnWidth > kRightMargin) {
      x_ = kLeftMargin;
      LineFeed();
    }
    if (byte != ' ' && byte != 255) PutChar(x_, y_, byte);
    x_ += kColumnWidth;
  }

  void LineFeed() {
    y_ += kLineHeight;
    if (y_ > kLastBaseline) {
      const int x = x_;
      NewPage();
      x_ = x;
    }
  }

  void NewPage() {
    Emit();
    x_ = kLeftMargin;
    y_ = kFirstBaseline;
    rasterActive_ = false;
  }

  // After ESC. Returns false when the command runs past the end of the stream.
  bool Escape() {
    if (pos_ >= bytes_.size()) return false;
    const unsigned char command = static_cast<unsigned char>(bytes_[pos_]);
    if (command >= 33 && command <= 47) {
      ++pos_;
      return PclSequence(command);
    }
    ++pos_;
    if (BitImageColumnWidth(command) > 0) return DotMatrixImage(BitImageColumnWidth(command));
    return true;  // an escape sequence of two bytes that does not print
  }

  bool DotMatrixImage(int columnWidth) {
    if (bytes_.size() - pos_ < 2) return false;
    const std::size_t count =
        static_cast<unsigned char>(bytes_[pos_]) + 256u * static_cast<unsigned char>(bytes_[pos_ + 1]);
    pos_ += 2;
    if (bytes_.size() - pos_ < count) return false;
    BitImage image{x_, y_ - kBaselineDrop, columnWidth, kDotRowHeight, {}};
    const int room = std::max(0, (kPageWidth - x_ + columnWidth - 1) / columnWidth);
    const std::size_t kept = std::min(count, static_cast<std::size_t>(room));
    image.columns.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + kept));
    pos_ += count;
    if (!image.columns.empty()) PutImage(std::move(image));
    x_ = std::min(kPageWidth, x_ + static_cast<int>(std::min<std::size_t>(count, kPageWidth)) * columnWidth);
    return true;
  }

  // ESC, prefix (already read), an optional group letter, then parameters
  // (value and letter) joined while the letter is lower case.
  bool PclSequence(unsigned char prefix) {
    if (pos_ >= bytes_.size()) return false;
    unsigned char group = 0;
    const unsigned char first = static_cast<unsigned char>(bytes_[pos_]);
    if (first >= 96 && first <= 126) {
      group = first;
      ++pos_;
    }
    return PclParameters(prefix, group, true);
  }

  // The parameters of a sequence. Cut short after a parameter was carried
  // out, it notes where to resume and gives false with pos_ at the start of
  // the parameter that was cut short.
  bool PclParameters(unsigned char prefix, unsigned char group, bool first = false) {
    for (;; first = false) {
      const std::size_t start = pos_;
      const auto cutShort = [&] {
        if (!first) resume_ = {prefix, group};
        pos_ = start;
        return false;
      };
      PclParameter parameter{prefix, group, 0, 0, false};
      const ValueRead read = ReadValue(parameter);
      if (read == ValueRead::TooLong) return true;  // dropped; the rest is skipped as it comes
      if (read == ValueRead::CutShort) return cutShort();
      if (pos_ >= bytes_.size()) return cutShort();
      const unsigned char letter = static_cast<unsigned char>(bytes_[pos_]);
      const bool joined = letter >= 96 && letter <= 126;
      if (!joined && !(letter >= 64 && letter <= 94)) return true;  // not a PCL command: the byte prints
      ++pos_;
      parameter.letter = joined ? static_cast<unsigned char>(letter - 32) : letter;
      if (!Pcl(parameter)) return cutShort();
      if (!joined) return true;
    }
  }

  // A value: an optional sign, digits, an optional decimal part.
  ValueRead ReadValue(PclParameter& parameter) {
    const std::size_t start = pos_;
    if (pos_ < bytes_.size() && (bytes_[pos_] == '+' || bytes_[pos_] == '-')) {
      parameter.hasSign = true;
      ++pos_;
    }
    const bool negative = parameter.hasSign && bytes_[pos_ - 1] == '-';
    double value = 0;
    double scale = 0;
    while (pos_ < bytes_.size()) {
      const char c = bytes_[pos_];
      if (c >= '0' && c <= '9') {
        if (scale == 0) {
          value = std::min(kLargestValue, value * 10 + (c - '0'));
        } else {
          value += (c - '0') * scale;
          scale /= 10;
        }
      } else if (c == '.' && scale == 0) {
        scale = 0.1;
      } else {
        break;
      }
      if (++pos_ - start > kLongestValue) {
        skippingValue_ = true;
        return ValueRead::TooLong;
      }
    }
    parameter.value = negative ? -value : value;
    return pos_ < bytes_.size() ? ValueRead::Whole : ValueRead::CutShort;
  }

  // Carries out one PCL parameter. Returns false when its data runs past the end.
  bool Pcl(const PclParameter& p) {
    const auto is = [&p](unsigned char prefix, unsigned char group, unsigned char letter) {
      return p.prefix == prefix && p.group == group && p.letter == letter;
    };
    if (is('*', 'b', 'W')) return RasterData(p.value);
    if (is('*', 't', 'R')) {
      pixelSize_ = RasterPixelSize(p.value);
    } else if (is('&', 'a', 'H')) {
      MoveX(p, p.value * kDecipoint);
    } else if (is('&', 'a', 'V')) {
      MoveY(p, p.value * kDecipoint);
    } else if (is('&', 'a', 'C')) {
      MoveX(p, p.value * kColumnWidth);
    } else if (is('&', 'a', 'R')) {
      if (p.hasSign) {
        MoveY(p, p.value * kLineHeight);
      } else {
        y_ = Clamp(p.value * kLineHeight + kBaselineDrop, kPageHeight);
      }
    } else if (is('*', 'p', 'X')) {
      MoveX(p, p.value * kLaserDot);
    } else if (is('*', 'p', 'Y')) {
      MoveY(p, p.value * kLaserDot);
    } else if (is('*', 'r', 'A')) {
      StartRaster(p.value == 1);
    } else if (is('*', 'r', 'B') || is('*', 'r', 'C')) {
      rasterActive_ = false;
    } else if (is('*', 'b', 'M')) {
      compression_ = static_cast<int>(p.value);
    } else if (is('*', 'b', 'Y')) {
      y_ = Clamp(y_ + std::max(0.0, p.value) * pixelSize_, kPageHeight);
    }
    return true;
  }

  static int Clamp(double value, int limit) { return static_cast<int>(std::clamp(value, 0.0, double(limit))); }

  // Moves stay on the printable width, the 80 columns from the left margin.
  void MoveX(const PclParameter& p, double units) {
    const double x = (p.hasSign ? x_ : kLeftMargin) + OnLaserGrid(units);
    x_ = static_cast<int>(std::clamp(x, double(kLeftMargin), double(kRightMargin)));
  }
  void MoveY(const PclParameter& p, double units) {
    y_ = Clamp((p.hasSign ? y_ : 0) + OnLaserGrid(units), kPageHeight);
  }

  void StartRaster(bool atCurrentPosition) {
    rasterActive_ = true;
    rasterLeft_ = atCurrentPosition ? x_ : kLeftMargin;
  }

  bool RasterData(double value) {
    const std::size_t count = static_cast<std::size_t>(std::max(0.0, value));
    if (bytes_.size() - pos_ < count) return false;
    if (!rasterActive_) StartRaster(false);  // data without a start begins at the left margin
    if (compression_ == 0 && y_ < kPageHeight) {
      const int room = std::max(0, (kPageWidth - rasterLeft_ + pixelSize_ * 8 - 1) / (pixelSize_ * 8));
      const std::size_t kept = std::min(count, static_cast<std::size_t>(room));
      RasterRow row{rasterLeft_, y_, pixelSize_, {}};
      row.bits.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                      bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + kept));
      if (std::any_of(row.bits.begin(), row.bits.end(), [](std::uint8_t b) { return b != 0; }))
        PutRasterRow(std::move(row));
    }
    pos_ += count;
    y_ = std::min(kPageHeight, y_ + pixelSize_);
    return true;
  }

  PageSink sink_;
  std::string pending_;     // bytes of a command cut short, and the next piece
  std::string_view bytes_;  // what is being read: pending_
  std::size_t pos_ = 0;
  PclResume resume_;
  bool stopped_ = false;
  bool skippingValue_ = false;
  Page page_;
  std::unordered_set<std::uint64_t> charsPlaced_;
  std::unordered_map<std::uint64_t, std::size_t> imagesPlaced_, rowsPlaced_;
  int x_ = kLeftMargin;
  int y_ = kFirstBaseline;  // the baseline of the current line
  int pixelSize_ = kUnitsPerInch / 75;
  int compression_ = 0;
  bool rasterActive_ = false;
  int rasterLeft_ = kLeftMargin;
};

PrinterStreamReader::PrinterStreamReader(PageSink sink)
    : interpreter_(std::make_unique<Interpreter>(std::move(sink))) {}
PrinterStreamReader::~PrinterStreamReader() = default;
void PrinterStreamReader::Feed(std::string_view bytes) { interpreter_->Feed(bytes); }
void PrinterStreamReader::Finish() { interpreter_->Finish(); }
bool PrinterStreamReader::stopped() const { return interpreter_->stopped(); }

std::vector<Page> InterpretPrinterStream(std::string_view bytes) {
  std::vector<Page> pages;
  PrinterStreamReader reader([&pages](Page&& page) {
    pages.push_back(std::move(page));
    return true;
  });
  reader.Feed(bytes);
  reader.Finish();
  return pages;
}

}  // namespace amortix::render
