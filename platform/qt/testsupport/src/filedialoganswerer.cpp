/*
 * Installs a handler that records each file dialog request and returns the oldest queued answer,
 * where an empty optional cancels. Nested answerers must go in reverse order, as each restores the
 * handler it found.
 */
#include "testsupport/filedialoganswerer.h"

#include <utility>

namespace testsupport {

FileDialogAnswerer::FileDialogAnswerer()
    : previous_(platqt::setFileDialogHandler([this](const platqt::FileDialogRequest& request) {
          dialogs_.push_back(request);
          std::optional<std::string> answer;
          if (!answers_.empty()) {
              answer = std::move(answers_.front());
              answers_.pop_front();
          }
          return answer;
      })) {}

FileDialogAnswerer::~FileDialogAnswerer() {
    platqt::setFileDialogHandler(std::move(previous_));
}

} // namespace testsupport
