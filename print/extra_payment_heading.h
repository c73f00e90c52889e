#pragma once
// What the accelerated chart and the amortize schedule share: the title and
// the heading block, which describes the loan and what it costs without
// extra payments, and the end of the report.

#include <string_view>

#include "core/app.h"
#include "engine/amortization_engine.h"

namespace amortix {

// The title at its column and an empty line; the loan name with the report
// date (at column 80 - ReportDateWidth); the loan terms and the base summary
// in eight two-column lines between rules of 79 hyphens; an empty line.
// The keyboard is checked after the name line and before and after the
// eight lines. Returns the base summary; it may correct PaymentsBeforeFinal,
// so a report computes it before its accelerated run.
BaseSummaryResult PrintExtraPaymentHeading(App& app, std::string_view title, int titleColumn);
// The heading in its two parts, for a report that works the base summary
// out between them: the title, the empty line and the name line, with its
// keyboard check; then the rest.
void PrintExtraPaymentTitle(App& app, std::string_view title, int titleColumn);
void PrintExtraPaymentTerms(App& app, const BaseSummaryResult& base);

// The end of either report: two empty lines, a form feed without a line end,
// the sheet request for manual feed, and StateCode "MAIN-OPT-START".
void EndExtraPaymentReport(App& app);

}  // namespace amortix
