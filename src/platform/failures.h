#pragma once

#include <QString>
#include <exception>

namespace korvane {

// Ends the current action without a word; caught at every handler boundary.
class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "silent abort"; }
};

// A failure the user must be told about (a text that is not a number, a file
// that cannot be written). The handler boundary shows `message()` in an error
// dialog and ends the action.
class UserFacingError : public std::exception {
 public:
  explicit UserFacingError(QString message) : message_(std::move(message)) {}
  const QString& message() const { return message_; }
  const char* what() const noexcept override { return "user-facing error"; }

 private:
  QString message_;
};

}  // namespace korvane
