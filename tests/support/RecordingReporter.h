#pragma once
// A message reporter that keeps every message in order, for the tests to read.
#include <string>
#include <vector>

#include "core/seams/Reporter.h"

namespace hc {

class RecordingReporter final : public MessageReporter {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

} // namespace hc
