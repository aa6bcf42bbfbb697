#pragma once

// Set and tree files built byte by byte from the layout tables of the two formats, without
// the code under test, and a temporary data folder to put them in.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "{" << texts.join(QStringLiteral(", ")).toStdString() << "}";
}

namespace setfixtures {

inline void PutLE32(QByteArray& bytes, int offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The eight values of a set in file order: output, microphone 1, microphone 2, words 0..4.
struct Values {
    std::int32_t v[8];
};
inline constexpr Values kDefaults{{50, 10, 10, 4, 4, 9, 65, 2}};
inline constexpr Values kSample{{33, 44, 55, 7, 8, 9, 10, 11}};

// Offset 0 Changed, 4..35 the values, 36 Default, 40 the marker; padding filled with junk,
// which readers must ignore.
inline QByteArray SetFile(const Values& values, std::uint8_t changed = 1, std::uint8_t isDefault = 0,
                          std::uint32_t marker = 0x5555AAAA)
{
    QByteArray bytes(44, '\x77');
    bytes[0] = static_cast<char>(changed);
    for (int i = 0; i < 8; ++i)
        PutLE32(bytes, 4 + 4 * i, static_cast<std::uint32_t>(values.v[i]));
    bytes[36] = static_cast<char>(isDefault);
    PutLE32(bytes, 40, marker);
    return bytes;
}

// Offset 0 the in-memory link (junk), 4 the level, 8 the text length, 9 up to 128 characters
// (junk after the text).
inline QByteArray TreeLine(std::int32_t level, const QByteArray& text)
{
    QByteArray bytes(137, '\xCC');
    PutLE32(bytes, 0, 0xDEADBEEF);
    PutLE32(bytes, 4, static_cast<std::uint32_t>(level));
    bytes[8] = static_cast<char>(text.size());
    for (int i = 0; i < text.size(); ++i)
        bytes[9 + i] = text[i];
    return bytes;
}

struct Line {
    std::int32_t level;
    QByteArray text;
};

inline QByteArray TreeFile(std::initializer_list<Line> lines)
{
    QByteArray bytes;
    for (const Line& line : lines)
        bytes += TreeLine(line.level, line.text);
    return bytes;
}

// The lines a tree file holds: (level, text) of each whole line.
inline std::vector<Line> ParseTreeFile(const QByteArray& bytes)
{
    std::vector<Line> lines;
    for (qsizetype at = 0; at + 137 <= bytes.size(); at += 137) {
        std::int32_t level = 0;
        for (int i = 0; i < 4; ++i)
            level |= static_cast<std::int32_t>(static_cast<std::uint8_t>(bytes[at + 4 + i])) << (8 * i);
        lines.push_back({level, bytes.mid(at + 9, static_cast<std::uint8_t>(bytes[at + 8]))});
    }
    return lines;
}

inline bool operator==(const Line& a, const Line& b)
{
    return a.level == b.level && a.text == b.text;
}

inline void PrintTo(const Line& line, std::ostream* os)
{
    *os << "{" << line.level << ", \"" << line.text.toStdString() << "\"}";
}

// A data folder below a temporary folder, with the two folders the installation creates.
class DataFolder {
public:
    DataFolder()
    {
        path = temp.path() + QStringLiteral("/Quietrix");
        QDir().mkpath(path + QStringLiteral("/Parameter"));
        QDir().mkpath(path + QStringLiteral("/Tree"));
    }

    QString SetPath(const QString& name) const
    {
        return path + QStringLiteral("/Parameter/") + name + "Node.par";
    }
    QString TreePath() const { return path + QStringLiteral("/Tree/QXTree.par"); }

    static void Write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    static QByteArray Read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    void WriteSet(const QString& name, const QByteArray& bytes) const { Write(SetPath(name), bytes); }
    void WriteTree(const QByteArray& bytes) const { Write(TreePath(), bytes); }
    QByteArray ReadSet(const QString& name) const { return Read(SetPath(name)); }
    QByteArray ReadTree() const { return Read(TreePath()); }

    QTemporaryDir temp;
    QString path;
};

} // namespace setfixtures
