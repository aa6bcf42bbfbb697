#pragma once

// The screens of Qt's offscreen platform, from its configuration file: for the QApplication
// made after the call, and for the programs the tests start.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <QTemporaryFile>

#include <memory>
#include <vector>

namespace qxtest {

struct OffscreenScreen {
    QString name;
    QRect geometry; // in the screen's own pixels
};

// The configuration file; the platform reads it when an application starts, so it must last.
struct OffscreenScreens {
    QTemporaryFile file;
};

inline std::unique_ptr<OffscreenScreens> UseOffscreenScreens(const std::vector<OffscreenScreen>& screens)
{
    QJsonArray list;
    for (const OffscreenScreen& screen : screens)
        list.append(QJsonObject{{"name", screen.name},
                                {"x", screen.geometry.x()},
                                {"y", screen.geometry.y()},
                                {"width", screen.geometry.width()},
                                {"height", screen.geometry.height()}});
    auto config = std::make_unique<OffscreenScreens>();
    if (!config->file.open())
        return config;
    config->file.write(QJsonDocument(QJsonObject{{"screens", list}}).toJson());
    config->file.flush();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config->file.fileName().toLocal8Bit());
    return config;
}

} // namespace qxtest
