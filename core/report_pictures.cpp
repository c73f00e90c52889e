#include "core/report_pictures.h"

namespace amortix {

void LoadReportPictures(LoanRecord& loan) {
  loan.ReportPictures = {
      "",
      "####",                                                                             // year number
      "##########,###.## ",                                                               // year begin balance
      "##########,###.##   ",                                                             // year principal
      "##########,###.##    ",                                                            // year interest
      "####  PAYMENTS       $$#######,#####.##  $$#######,#####.##    INTEREST EXPENSE",  // totals line
      " ###yr ##mo ",                                                                     // 10 years or more
      "   #yr ##mo ",                                                                     // fewer than 10 years
      "  ##########,####.## ",                                                            // savings amount
      "##########,####.## ",                                                              // interest saved
      "  #########,####.##    ",                                                          // interest expense
      "#### ",                                                                            // payment count
      "  ####  Save####",                                                                 // count and saved
      "###yr ",                                                                           // years (10 or more)
      "  #yr ",                                                                           // years (fewer)
      "##mo ",                                                                            // months
      "######,###.## ",                                                                   // balloon: amount
      "########,###.##  ",                                                                // balloon: saved
      "#######,###.##  ",                                                                 // balloon payment
      "########,###.## ",                                                                 // balloon: expense
      " ###yr ##mo   BLN PMT=$$######,#####.##",                                          // with balloon
      "   #yr ##mo   BLN PMT=$$######,#####.##",                                          // with balloon
      "              BLN PMT=$$######,#####.##",                                          // balloon alone
  };
}

}  // namespace amortix
