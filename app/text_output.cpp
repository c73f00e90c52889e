/*
 * Settles the output format of a table command, lays out its rows and sends the finished text to a
 * sink. ResolveTextFormat gives a format or a refusal without writing anything; WriteTextOutput
 * takes a format and drives the sink made for it. TableText stands apart from both and only builds
 * a string.
 */
#include "app/text_output.h"

#include <algorithm>
#include <ostream>

#include "app/output_format.h"
#include "app/paper_option.h"
#include "app/report_sinks.h"
#include "base/file_checks.h"
#include "base/quoted_name.h"
#include "csv/csv_format.h"

namespace amortix {
namespace {

// The text as the printer receives a report: CR LF line ends.
std::string PrinterLines(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 40);
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

std::string Pad(const std::string& text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

}  // namespace

Result<std::string> ResolveTextFormat(const TextOutput& target, const std::vector<std::string>& inputs) {
  Result<std::string> format = ChooseFormat(target.format, target.output, "text");
  if (!format) return format;
  if (*format == "prn") return Refusal{"the output is text, csv, json or pdf, not prn"};
  if (*format == "pdf" && (target.output.empty() || target.output == "-") && target.standardOutputIsTerminal)
    return Refusal{"a PDF is not for the terminal: name a file with -o, or pipe it"};
  if (!target.output.empty() && target.output != "-") {
    for (const std::string& input : inputs) {
      // Compared by the file itself, so a link to a loan file is caught too; an output not there
      // yet matches nothing.
      if (SameFile(input, target.output))
        return Refusal{"the output " + QuotedName(target.output) + " would replace the loan file " + QuotedName(input)};
    }
  }
  return format;
}

Result<void> WriteTextOutput(const std::string& text, const std::string& format, const TextOutput& target,
                             const std::string& title, std::ostream& out) {
  const std::unique_ptr<ReportSink> sink =
      MakeReportSink(format, target.output, out, PdfDocumentFor(format, target.paper, title));
  Result<void> written = sink->Start();
  // A failed step skips those after it, and its refusal is what the caller gets.
  if (written) written = sink->Write(format == "pdf" ? PrinterLines(text) : text);
  if (written) written = sink->Finish();
  return written;
}

std::string TableText(const std::vector<std::vector<std::string>>& rows, bool asCsv) {
  std::string text;
  if (asCsv) {
    for (const std::vector<std::string>& row : rows) csv::AppendRecord(text, row);
    return text;
  }
  std::vector<std::size_t> widths;
  for (const std::vector<std::string>& row : rows) {
    // Left out of the widths, or a long title would push the second column away.
    if (row.size() == 1) continue;  // a section title
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const std::vector<std::string>& row : rows) {
    std::string line;
    // With the rows Rate, 6.5 and Payment, 1,264.14 the widths are 7 and 8: 6.5 gets five blanks
    // of padding after the two between columns.
    for (std::size_t i = 0; i < row.size(); ++i) line += (i == 0 ? "" : "  ") + Pad(row[i], widths[i], i > 0);
    // For a line of blanks only, npos + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

}  // namespace amortix
