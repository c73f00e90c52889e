#pragma once
// The hints and [F1] help texts of the current balance calculator's places.

#include "loan/info_help.h"

namespace amortix {

enum class CalculatorPlace { Payment, Period, Days, Amortize, Clear, Accept };

HintLines CalculatorHint(CalculatorPlace place);
HelpText CalculatorHelp(CalculatorPlace place);

}  // namespace amortix
