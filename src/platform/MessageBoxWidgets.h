#pragma once

#include "MessageBox.h"

namespace qx {

// Makes qx::MessageDlg show real message boxes (German buttons "Ja", "Nein", "OK",
// "Abbrechen", "Hilfe"; the application's display name as title) and qx::Beep sound
// QApplication::beep. Needs a QApplication.
void InstallWidgetMessageHandler();

// One box as the installed handler shows it. "Hilfe" opens the help topic of the box's help
// context and leaves the box open. Closing the box counts as its Cancel, No or OK button.
ModalResult ShowMessageBox(const MessageRequest& request);

} // namespace qx
