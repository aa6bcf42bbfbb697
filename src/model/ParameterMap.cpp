/*
 * Translates between the four forms of a value: the text a person types or reads, the choice
 * index, the field code in a status word, and the plain level of a wiper. Lookups are linear scans
 * of the small parameter table. Wipers have no choices, so each function handles them apart,
 * before or instead of touching captions and codes.
 */
#include "model/ParameterMap.h"

#include <QCoreApplication>
#include <QStringList>

namespace qxmodel {

std::optional<ParameterId> FindParameter(std::string_view name)
{
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        if (name == kParameters[i].name)
            return static_cast<ParameterId>(i);
    }
    return std::nullopt;
}

int FieldOfChoice(const Parameter& p, int choice)
{
    if (p.place == Place::Wiper)
        return choice & FieldMask(p);
    // The code can differ from the choice: for multifunktion, choice 3 gives code 6. The range
    // test also keeps the index inside codes.
    const int code = choice >= 0 && choice < p.count ? p.codes[static_cast<std::size_t>(choice)] : 0;
    return code & FieldMask(p);
}

int ChoiceOfField(const Parameter& p, int field)
{
    if (p.place == Place::Wiper)
        return field & FieldMask(p);
    // The reverse of FieldOfChoice: for multifunktion, field 6 gives choice 3, while field 3
    // matches no code and falls through to unlisted, choice 0.
    for (int choice = 0; choice < p.count; ++choice) {
        if (p.codes[static_cast<std::size_t>(choice)] == field)
            return choice;
    }
    return p.unlisted;
}

namespace {

QString Trimmed(const char* caption)
{
    return QString::fromUtf8(caption).trimmed();
}

QString AllowedValues(const Parameter& p)
{
    QStringList values;
    for (int choice = 0; choice < p.count; ++choice)
        values << Trimmed(p.captions[static_cast<std::size_t>(choice)]);
    return values.join(QStringLiteral(", "));
}

} // namespace

std::optional<int> ParseValue(const Parameter& p, const QString& text, QString& error)
{
    const QString wanted = text.trimmed();
    const QString name = QString::fromUtf8(p.name);
    bool isNumber = false;
    // A number too large for int also leaves isNumber false, so it is reported as an invalid
    // level, not as one out of range.
    const int number = wanted.toInt(&isNumber, 10);
    if (p.place == Place::Wiper) {
        if (!isNumber) {
            error = QCoreApplication::translate("ParameterMap",
                                                "Ungültiger Pegel \"%1\" für %2: erlaubt sind 0 bis %3")
                        .arg(text, name)
                        .arg(kLevelMax);
            return std::nullopt;
        }
        // Out-of-range levels have to stop here: a later mask to six bits would turn 64 into 0.
        if (number < 0 || number > kLevelMax) {
            error =
                QCoreApplication::translate("ParameterMap", "Pegel %1 für %2 außerhalb des Bereichs 0 bis %3")
                    .arg(number)
                    .arg(name)
                    .arg(kLevelMax);
            return std::nullopt;
        }
        return number;
    }
    // Captions come before indexes because some captions are numbers: for elektret1, "680" is
    // choice 1 by caption, and "1" reaches the same choice by index below. Inner blanks and case
    // must match, so "+ 6dB" needs its blank.
    for (int choice = 0; choice < p.count; ++choice) {
        if (Trimmed(p.captions[static_cast<std::size_t>(choice)]) == wanted)
            return choice;
    }
    if (isNumber && number >= 0 && number < p.count)
        return number;
    error = QCoreApplication::translate("ParameterMap",
                                        "Unbekannter Wert \"%1\" für %2; erlaubt: %3 oder 0 bis %4")
                .arg(text, name, AllowedValues(p))
                .arg(p.count - 1);
    return std::nullopt;
}

QString ValueText(const Parameter& p, int value)
{
    // A value without a caption is shown as its number, which also keeps the index below in range.
    if (p.place == Place::Wiper || value < 0 || value >= p.count)
        return QString::number(value);
    return Trimmed(p.captions[static_cast<std::size_t>(value)]);
}

} // namespace qxmodel
