#pragma once
// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer then saves the input that broke it), and a reader that takes
// typed values from the front of the fuzzer's bytes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace amortix::fuzz {

// Shows bytes readably in a failure message.
inline std::string Escaped(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
  std::abort();
}

inline void Check(bool holds, const char* what, const std::string& detail = {}) {
  if (!holds) Fail(what, detail);
}

// A check on the given input, shown only when it fails (escaping every
// input up front would cost more than the code under test).
inline void CheckOn(bool holds, const char* what, std::string_view input) {
  if (!holds) Fail(what, Escaped(input));
}

// Takes values from the front of the input; past its end every value is 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  template <typename T>
  T Raw() {
    unsigned char buffer[sizeof(T)] = {};
    for (unsigned char& b : buffer) b = Byte();
    T value;
    std::memcpy(&value, buffer, sizeof(T));
    return value;
  }
  // A length-prefixed piece of up to `most` bytes.
  std::string_view Piece(std::size_t most) {
    const std::size_t wanted = Byte() % (most + 1);
    const std::size_t length = wanted < size_ - pos_ ? wanted : size_ - pos_;
    const std::string_view piece(reinterpret_cast<const char*>(data_) + pos_, empty() ? 0 : length);
    pos_ += piece.size();
    return piece;
  }
  std::string_view Rest() {
    const std::string_view rest(reinterpret_cast<const char*>(data_) + pos_, empty() ? 0 : size_ - pos_);
    pos_ = size_;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Whether b is a read back as the file form keeps it: a single to 7
// significant digits, a double to 15; the smallest (denormal) numbers to
// their own precision.
inline bool SameToFileDigits(double a, double b, bool single) {
  const double relative = single ? 1e-6 : 1e-14;
  const double tiny = single ? 3e-45 : 1e-323;
  return std::fabs(a - b) <= std::fabs(a) * relative + tiny;
}

}  // namespace amortix::fuzz
