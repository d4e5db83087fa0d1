// The error a numeric text without a number reading raises, in the editor and the calculator
// alike. Its message is the one the user sees.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace convert {

class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  /// "'text' is not a valid integer value".
  static ConversionError notAnInteger(std::string_view text) {
    return ConversionError(quoted(text) + " is not a valid integer value");
  }
  /// "'text' is not a valid floating point value".
  static ConversionError notAFloat(std::string_view text) {
    return ConversionError(quoted(text) + " is not a valid floating point value");
  }

 private:
  static std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }
};

}  // namespace convert
