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
// cut short by the end of the stream) is skipped, never a failure.
// A stream that ends with a form feed makes no empty last page; a stream
// without any mark makes no page at all.

#include <string_view>
#include <vector>

#include "render/page_model.h"

namespace amortix::render {

std::vector<Page> InterpretPrinterStream(std::string_view bytes);

}  // namespace amortix::render
