#include "calculator/balance_calculator.h"

#include "core/placeholder.h"

namespace amortix {

void RunCalculator(App& app) {
  ShowPlaceholder(app, "CURRENT BALANCE CALCULATOR", "The current balance calculator is not built yet.", "CBC-INFO");
}

}  // namespace amortix
