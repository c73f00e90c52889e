#pragma once
// Reads a printer byte stream as the printers of the reports would and lays
// it out as pages:
//   - text at 10 characters per inch and 6 lines per inch, 80 columns and
//     66 lines a page; bytes 32-126 and 128-255 are characters of code page
//     437; CR returns to the left margin, LF moves down a line (past the last
//     line onto the next sheet), FF starts a new page, BS steps back a
//     column, HT moves to the next tab stop (every 8 columns); a character
//     past column 80 starts a new line first;
//   - dot-matrix bit images: ESC "L" (and ESC "K", "Y", "Z" at their own
//     densities) n1 n2, then n1 + 256 n2 columns of 8 dots, most significant
//     bit at the top, 72 dots per inch down, drawn on the current line from
//     the current column; the position moves past the image;
//   - PCL: ESC "*t#R" raster resolution, ESC "&a#H" / "&a#V" moves in
//     decipoints (signed: relative), "&a#C" / "&a#R" by columns and rows,
//     "*p#X" / "*p#Y" in 300-dpi dots, ESC "*r#A" raster start (1: at the
//     current position, else at the left margin), ESC "*b#W" a row of data
//     (each row moves the position down one raster row), "*b#Y" skips rows,
//     ESC "*rB" / "*rC" end; combined commands ("ESC &a+10h-5V") too.
//     Positions fall on the 300-dpi grid of a laser printer; moves stop at
//     the edges of the 80 columns and of the sheet.
// Anything else (an unknown escape sequence, a stray control byte, a command
// cut short by the end of the stream) is skipped, never a failure; a value
// longer than any printer takes (32 characters) drops its command, and the
// rest of it is skipped as it comes, so every byte is read once.
// What is printed again at the same place (a line returned over by CR, a
// letter struck over after BS, an image drawn twice) adds no mark but its
// ink: a page holds no more marks than it has places, whatever the stream.
// A stream that ends with a form feed makes no empty last page; a stream
// without any mark makes no page at all.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/page_model.h"

namespace amortix::render {

// Takes each page as it is finished; returns false to stop the reading.
using PageSink = std::function<bool(Page&& page)>;

// A stream read as it comes, in pieces of any size (a report at a time, a
// block of a file at a time): each page goes to the sink once it is
// finished (a form feed, or a line past the sheet's last), so only the page
// being filled is held, whatever the number of pages. A command split
// between two pieces waits for the rest. The pages are those of the whole
// stream read at once.
class PrinterStreamReader {
 public:
  explicit PrinterStreamReader(PageSink sink);
  ~PrinterStreamReader();
  PrinterStreamReader(const PrinterStreamReader&) = delete;
  PrinterStreamReader& operator=(const PrinterStreamReader&) = delete;

  // The next bytes of the stream; nothing more is read once the sink has
  // said stop.
  void Feed(std::string_view bytes);
  // The end of the stream: the page being filled goes to the sink when it
  // has marks; a command cut short by the end is skipped.
  void Finish();
  bool stopped() const;

 private:
  class Interpreter;
  std::unique_ptr<Interpreter> interpreter_;
};

// The pages of a whole stream.
std::vector<Page> InterpretPrinterStream(std::string_view bytes);

}  // namespace amortix::render
