#pragma once
// Where `amortix report` puts its bytes as the loans are made, one loan's
// bytes at a time: standard output (written at once), a named file (a
// temporary beside it, renamed over it by Finish, removed if the run ends
// any other way), or a PDF (the printer stream of every loan, rendered by
// Finish). A failure is the command's one line for the user, less the
// program's name.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "render/pdf_writer.h"

namespace amortix {

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  // Each is done, or refused with the failure's line.
  virtual Result<void> Start() = 0;
  virtual Result<void> Write(std::string_view bytes) = 0;
  virtual Result<void> Finish() = 0;
};

// `output` empty or "-" is standard output (`out`; for a PDF the process's
// standard output itself); a PDF is printed on `document`'s paper with its
// title.
std::unique_ptr<ReportSink> MakeReportSink(const std::string& format, const std::string& output, std::ostream& out,
                                           const render::PdfDocument& document = {});

}  // namespace amortix
