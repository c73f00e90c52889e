// `amortix apr`'s arguments (the advance and the payments, amounts and
// dates as a person types them, an optional unit period first) on
// arbitrary input: reading them ends in a transaction or a refusal, never
// a fault, and a rate found balances the transaction: at it the payments
// and the advance are worth the same, and a hundredth of a percent either
// side they are not.
// The arguments are the input's bytes cut at each NUL byte; a first
// argument that names a unit period is taken for --unit.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/apr_command.h"
#include "cost/actuarial.h"
#include "fuzz/fuzz_check.h"

namespace {

using amortix::fuzz::CheckOn;

// A transaction this large is refused by the time it would take, not by a fault.
constexpr std::size_t kMostPayments = 2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  amortix::AprOptions options;
  std::size_t start = 0;
  for (std::size_t nul; (nul = bytes.find('\0', start)) != std::string_view::npos && options.flows.size() < 32;
       start = nul + 1) {
    options.flows.emplace_back(bytes.substr(start, nul - start));
  }
  if (start < bytes.size() && options.flows.size() < 32) options.flows.emplace_back(bytes.substr(start));
  if (!options.flows.empty() && amortix::cost::UnitNamed(options.flows.front())) {
    options.unit = options.flows.front();
    options.flows.erase(options.flows.begin());
  }
  const amortix::Result<amortix::cost::Transaction> transaction = amortix::AprTransactionOf(options);
  if (!transaction) {
    CheckOn(!transaction.message().empty(), "a refusal without a message", bytes);
    return 0;
  }
  const amortix::cost::Transaction& t = *transaction;
  if (t.payments.size() > kMostPayments) return 0;
  const amortix::Result<double> apr = amortix::cost::AnnualPercentageRate(t);
  if (!apr) return 0;
  CheckOn(std::isfinite(*apr), "a rate that is no number", bytes);
  const amortix::cost::Day advanced = t.advances.front().date;
  const double perYear = amortix::cost::PeriodsPerYear(t.unit);
  const auto gap = [&](double percent) {
    const double i = percent / 100 / perYear;
    return amortix::cost::DiscountedSum(t.payments, advanced, t.unit, i) -
           amortix::cost::DiscountedSum(t.advances, advanced, t.unit, i);
  };
  double total = 0;
  for (const auto& p : t.payments) total += static_cast<double>(p.cents) / 100;
  for (const auto& a : t.advances) total += static_cast<double>(a.cents) / 100;
  CheckOn(std::fabs(gap(*apr)) <= 1e-6 * total + 1e-6, "the rate does not balance the transaction", bytes);
  // Payments after the advance are worth less at a higher rate: the root is
  // the one that rounding to the hundredth gives.
  if (*apr > -90 && gap(*apr - 0.01) < 0 && gap(*apr + 0.01) > 0)
    CheckOn(false, "the worth of the payments rises with the rate", bytes);
  return 0;
}
