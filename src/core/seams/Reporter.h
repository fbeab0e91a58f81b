#pragma once
// Program errors and warnings that the desktop shows in a modal message box
// reach the user through this one interface: a QMessageBox on the desktop,
// standard error in the shell, a recording object in the tests.
#include <string>

namespace hc {

class MessageReporter {
public:
    virtual ~MessageReporter() = default;
    // Shows the text to the user and returns once it has been acknowledged.
    virtual void ShowMessage(const std::string& text) = 0;
};

// Drops every message; for builds where no one could read them.
class SilentReporter final : public MessageReporter {
public:
    void ShowMessage(const std::string&) override {}
};

} // namespace hc
