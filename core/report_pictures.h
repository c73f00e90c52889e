#pragma once
#include "core/loan_record.h"
namespace amortix {
// Loads the 22 pictures of the chart lines into ReportPictures (slots 1..22).
void LoadReportPictures(LoanRecord& loan);
}  // namespace amortix
