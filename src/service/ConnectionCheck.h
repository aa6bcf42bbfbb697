#pragma once

#include "platform/PortWords.h"
#include "protocol/PortFindings.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IServiceProgress;
class TSendReceive;

namespace qx {
class IPerformanceCounter;
class IPortIO;
} // namespace qx

// "Why does it not connect?": everything between the program and the device in one report,
// the port library's own findings first, then the device and the machine. It reads the
// device's version and nothing else, and changes no setting.
namespace ConnectionCheck {

constexpr int kDefaultExchanges = 50;

struct Line {
    qx::CheckSection section = qx::CheckSection::Library;
    PortFindings::State state = PortFindings::State::Ok;
    std::string code;
    PortFindings::Facts facts;
    QString text;
    QString fix;
};

// How the check ends for a caller that must decide: the device answers; it does not; another
// program holds the port.
enum class Outcome { Answers, NoAnswer, Busy };

struct Report {
    std::vector<Line> lines;
    Outcome outcome = Outcome::NoAnswer;
};

struct Subject {
    qx::IPortIO* port = nullptr;
    TSendReceive* link = nullptr;
    qx::IPerformanceCounter* counter = nullptr;
    // The library as the user chose it and the file it came from; an empty path for a port
    // that is no loaded library.
    QString libraryName;
    QString libraryPath;
    std::uint16_t base = 0;
    int exchanges = kDefaultExchanges;
    // Told after each exchange (its number as the address); may end the exchanges early.
    IServiceProgress* progress = nullptr;
};

Report Run(const Subject& subject);

// The report as a person reads it: a heading per section, a line per finding with its state,
// the fix under each problem.
QString Text(const Report& report);
// One finding as a JSON object: section, state, code, text, fix, facts.
QJsonObject Json(const Line& line);
QString StateText(PortFindings::State state);

} // namespace ConnectionCheck
