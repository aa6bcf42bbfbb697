#pragma once

#include "protocol/PortFindings.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// The program's words for what a port library and the connection check find: a library gives
// codes with facts (protocol/PortFindings.h), and the words are made here, in the user's
// language, once.
namespace qx {

// The part of the connection a finding is about, in the order a report lists them.
enum class CheckSection { Library, Kernel, Access, Claim, Device, Machine };

struct WordedFinding {
    CheckSection section = CheckSection::Library;
    QString text;
    QString fix; // empty where there is nothing to do
};

// The lines of a diagnosis (CODE TAB STATE TAB facts...); a line without a known state is
// skipped.
std::vector<PortFindings::Finding> ParseFindings(std::string_view text);
// The lines of a fault (CODE TAB facts...), state Problem.
std::vector<PortFindings::Finding> ParseFaults(std::string_view text);

// An unknown code is shown with its facts as they came.
WordedFinding WordFinding(const PortFindings::Finding& finding);
// The reasons of a fault as one text: each reason's text, then its fix.
QString WordFault(std::string_view faultLines);

// A port's problem as the user reads it: a port another program holds (selectResult -EBUSY)
// says so first, whatever the library's words are.
QString PortProblemText(int selectResult, const std::string& problem);

// The section's heading and its name in JSON ("library", "kernel", ...).
QString SectionTitle(CheckSection section);
QString SectionKey(CheckSection section);

} // namespace qx
