#pragma once

// What a port library tells the program about the port, as codes and facts rather than
// sentences: the program words them in the user's language. Plain C++, no Qt, so both port
// libraries can write it and the program read it.
//
// One finding is one line: CODE, then the state (for a diagnosis), then the facts, separated by
// tabs:
//     module-missing<TAB>problem<TAB>name=ppdev
//     node<TAB>ok<TAB>node=/dev/parport0<TAB>owner=root<TAB>group=lp<TAB>mode=0660
// A fault (why the port cannot be used now) has no state:
//     claim-busy<TAB>node=/dev/parport0<TAB>holder=lp
// Codes and keys are lower-case words with '-'; a value holds neither tab nor line end (they
// become blanks), '=' may occur in it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PortFindings {

enum class State { Ok, Problem, Unchecked };

inline constexpr std::string_view kOk = "ok";
inline constexpr std::string_view kProblem = "problem";
inline constexpr std::string_view kUnchecked = "unchecked";

using Facts = std::vector<std::pair<std::string, std::string>>;

struct Finding {
    std::string code;
    State state = State::Ok;
    Facts facts;
};

inline std::string_view StateWord(State state)
{
    switch (state) {
    case State::Ok: return kOk;
    case State::Problem: return kProblem;
    case State::Unchecked: return kUnchecked;
    }
    return kUnchecked;
}

inline void AppendFacts(std::string& line, const Facts& facts)
{
    for (const auto& [key, value] : facts) {
        line += '\t';
        line += key;
        line += '=';
        for (const char c : value)
            line += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
}

inline std::string FaultLine(const std::string& code, const Facts& facts)
{
    std::string line = code;
    AppendFacts(line, facts);
    return line;
}

inline std::string FindingLine(const Finding& finding)
{
    std::string line = finding.code;
    line += '\t';
    line += StateWord(finding.state);
    AppendFacts(line, finding.facts);
    return line;
}

inline std::string FindingLines(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& finding : findings)
        text += FindingLine(finding) + '\n';
    return text;
}

} // namespace PortFindings
