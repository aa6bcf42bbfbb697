#pragma once

#include "link/LinkInterfaces.h"

#include <QString>

#include <array>

class QSettings;

// The port choices the port dialog offers and the status bar shows.
inline constexpr int kPortCount = 5;
inline constexpr int kIndividualPortIndex = 4;
extern const std::array<const char*, kPortCount> PortNames;
extern const std::array<const char*, kPortCount> PortAddressTexts;
extern const std::array<int, kPortCount> PortAddresses; // 0 for the individual address

// Reads a port index safely: a hand-edited index outside the table counts as the individual
// address, so the address in the file is still used and shown as it is.
int SafePortIndex(int portIndex);

// The name of a port choice in the program's language (an index outside the table: the
// individual address).
QString PortName(int portIndex);

// The maker's contact data the About box shows. Built-in neutral values (reserved example
// domains, numbers set aside for fiction) unless the settings file's section "About" gives
// others under these key names.
struct TAboutContacts {
    QString AboutCopyright = QStringLiteral("© 2010 Quietrix-Hersteller (Beispiel)");
    QString AboutUrl = QStringLiteral("www.quietrix.example");
    QString AboutEmail = QStringLiteral("service@quietrix.example");
    QString AboutTelefon = QStringLiteral("+49 30 23125 100");
    QString AboutFax = QStringLiteral("+49 30 23125 199");
};

// The settings file "Qxsetup.Ini": port choice and base address.
class TIni final : public IPortSettings {
public:
    static constexpr int kDefaultPort = 888;
    static constexpr int kDefaultPortIndex = 0;

    // fileName without a folder is placed in the user's configuration folder.
    explicit TIni(const QString& fileName = QStringLiteral("Qxsetup.Ini"));

    int LoadSettings();
    // false when the file could not be written; the values stay in memory either way.
    bool SaveSettings();

    int GetPort() const override { return FPort; }
    void SetPort(int port) { FPort = port; }
    int GetPortIndex() const override { return FPortIndex; }
    QString PortText() const override;
    void SetPortIndex(int portIndex) { FPortIndex = portIndex; }

    const QString& FilePath() const { return filePath_; }
    // Read with the port settings, never written.
    const TAboutContacts& AboutContacts() const { return contacts_; }

private:
    void LoadAboutContacts(QSettings& settings);

    QString filePath_;
    int FPort = kDefaultPort;
    int FPortIndex = kDefaultPortIndex;
    TAboutContacts contacts_;
};
