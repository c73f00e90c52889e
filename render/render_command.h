#pragma once
// `amortix render [-o OUT.pdf] [--paper letter|a4] [IN.PRN]`: a printer stream file (LPT1.PRN
// collects every report printed, one after another) rendered as one PDF.
// IN "-" or absent is standard input, OUT "-" standard output (the default
// when reading standard input), so render works in a pipe. The stream is
// read a block at a time and the PDF written a page at a time, so memory
// does not grow with the number of pages; a stream of more than
// kMostPdfPages pages (render/pdf_file.h) is refused, and so is one that
// is empty or prints nothing, from a file or from standard input alike;
// no PDF is begun before the first page with a mark.

#include <ostream>
#include <string>

#include "render/paper.h"

namespace amortix::render {

enum class RenderStatus {
  Ok,
  BadInput,     // the stream cannot be read, makes too many pages, or the output would replace it
  WriteFailed,  // the PDF cannot be written
};

// The PDF for `in`: `out`, or when that is empty `in` with the extension ".pdf".
std::string RenderOutputPath(const std::string& in, const std::string& out);
// Whether the PDF goes to standard output: `out` "-", or none given for standard input.
bool RendersToStandardOutput(const std::string& in, const std::string& out);

// Renders `in` into the PDF on `paper`; a failure is one line on `err`.
RenderStatus RunRenderCommand(const std::string& in, const std::string& out, std::ostream& err,
                              Paper paper = Paper::Letter);

}  // namespace amortix::render
