// Time to render printed reports as PDF (into memory): the amortize schedule
// of the longest weekly loan the program accepts (105-year term, final date
// ten years past it: 115 years of 52 payments, well over a hundred pages),
// and the loan/savings report of the longest monthly loan with its bars on
// both graphics printers. The stream is printed once; only rendering is timed.

#include <benchmark/benchmark.h>

#include <string>

#include "print/print_test_fixture.h"
#include "print/printed_reports.h"
#include "render/pdf_writer.h"
#include "render/printer_stream.h"

namespace amortix {
namespace {

testkit::LoanTerms Longest(int paymentsPerYear) {
  return {.amount = 250000,
          .ratePercent = 6,
          .paymentsPerYear = static_cast<float>(paymentsPerYear),
          .termYears = 105,
          .payments = paymentsPerYear * 115,
          .nextMonth = 12,
          .nextDay = 30,
          .nextYear = 2026};
}

std::string Printed(const testkit::LoanTerms& terms, const char* printer, void (*report)(App&)) {
  testkit::PrintProgram p(terms);
  p.loan.PrinterType = printer;
  report(p.app);
  return p.Printed();
}

void RenderPdf(benchmark::State& state, const std::string& stream) {
  std::size_t pdfBytes = 0, pages = 0;
  for (auto _ : state) {
    const std::vector<render::Page> model = render::InterpretPrinterStream(stream);
    pdfBytes = 0;
    const Result<void> result = render::WritePdf(model, [&pdfBytes](const unsigned char*, std::size_t size) {
      pdfBytes += size;
      return true;
    });
    if (!result.ok()) state.SkipWithError(result.message().c_str());
    pages = model.size();
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["pdf_bytes"] = static_cast<double>(pdfBytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(stream.size()) * state.iterations());
}

void BM_PdfScheduleLongestWeekly(benchmark::State& state) {
  RenderPdf(state, Printed(Longest(52), "II", PrintAmortizeSchedule));
}

void BM_InterpretScheduleLongestWeekly(benchmark::State& state) {
  const std::string stream = Printed(Longest(52), "II", PrintAmortizeSchedule);
  for (auto _ : state) benchmark::DoNotOptimize(render::InterpretPrinterStream(stream).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(stream.size()) * state.iterations());
}

void BM_PdfLoanReportLongestMonthlyDotMatrix(benchmark::State& state) {
  RenderPdf(state, Printed(Longest(12), "I", PrintLoanSavingsReport));
}

void BM_PdfLoanReportLongestMonthlyPcl(benchmark::State& state) {
  RenderPdf(state, Printed(Longest(12), "II", PrintLoanSavingsReport));
}

BENCHMARK(BM_PdfScheduleLongestWeekly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpretScheduleLongestWeekly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfLoanReportLongestMonthlyDotMatrix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfLoanReportLongestMonthlyPcl)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace amortix
