#pragma once

class QDialog;

namespace qx {

// Runs a dialog modally and gives its result (QDialog::Accepted, Rejected or a done() code).
// Every Execute of the program goes through here, so an installed dialog handler (an
// answering script in tests) takes the place of the user.
int ExecDialog(QDialog& dialog);

} // namespace qx
