#include "core/console/StatementJson.h"

#include "core/house/StateDocument.h"

namespace hc {

void AppendAnswerLine(std::string& elements, std::string_view line)
{
    if (!elements.empty())
        elements += ',';
    AppendJsonString(elements, line);
}

void AppendStatementObject(std::string& out, std::string_view statement, const CommandOutcome& outcome,
                           std::string_view elements)
{
    out += "{\"statement\":";
    AppendJsonString(out, statement);
    out += outcome.ok ? ",\"ok\":true" : ",\"ok\":false";
    out += ",\"answer\":[";
    out += elements;
    out += ']';
    if (!outcome.ok) {
        out += ",\"message\":";
        AppendJsonString(out, outcome.message);
        out += ",\"word\":";
        AppendJsonString(out, outcome.word);
    }
    out += '}';
}

} // namespace hc
