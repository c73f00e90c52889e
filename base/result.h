#pragma once
// A value or a refusal with its message: what every reader, check and writer
// of the program returns. The message is a few words for the user, without
// the program's name ("the Term in Years is out of range"); the caller adds
// where it came from (a file name, a line and a column).
//
//   Result<LoanFileContents> parsed = ParseLoanFile(bytes);
//   if (!parsed) return Fail(name + ": " + parsed.message());
//   Use(*parsed);
//
//   Result<void> Check(...) { if (bad) return Refusal{"too long"}; return {}; }

#include <string>
#include <utility>
#include <variant>

namespace amortix {

struct Refusal {
  std::string message;
  // The system's error number behind the refusal (an errno value), where
  // the caller needs it to tell the user more; 0 when there is none.
  int error = 0;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Refusal refusal)
      : state_(std::in_place_index<1>, std::move(refusal)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The refusal's message and error number; only when !ok().
  const std::string& message() const { return std::get<1>(state_).message; }
  int error() const { return std::get<1>(state_).error; }

 private:
  std::variant<T, Refusal> state_;
};

// Done, or a refusal with its message.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Refusal refusal) : refused_(true), refusal_(std::move(refusal)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return !refused_; }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return refusal_.message; }
  int error() const { return refusal_.error; }

 private:
  bool refused_ = false;
  Refusal refusal_;
};

}  // namespace amortix
