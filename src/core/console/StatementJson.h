#pragma once
// One statement's outcome as one JSON object, the shape house-shell --json
// writes and the MQTT bridge answers a request with:
//
//   {"statement": "on kitchen fan", "ok": true, "answer": ["Fan(s) switched on."]}
//   {"statement": ..., "ok": false, "answer": [...], "message": ..., "word": ...}
//
// "answer" holds the lines the log gained after the echo.
#include <string>
#include <string_view>

#include "core/command/ParsedCommand.h"

namespace hc {

// The answer's lines as they come, kept as the object's elements.
void AppendAnswerLine(std::string& elements, std::string_view line);

// The object, appended to `out`; `elements` as AppendAnswerLine made them.
void AppendStatementObject(std::string& out, std::string_view statement, const CommandOutcome& outcome,
                           std::string_view elements);

} // namespace hc
