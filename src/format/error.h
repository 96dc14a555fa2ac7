#pragma once
// Why something could not be done, as the user reads it: every library's
// fallible function returns std::variant<T, Error> (or std::optional<Error>
// for an action without a result), never an exception, an empty string or a
// bare bool.
#include <string>

namespace veq::format {

struct Error {
  std::string message;  // a full sentence naming the cause
  std::string title;    // the message box's title, where a window shows it
};

}  // namespace veq::format
