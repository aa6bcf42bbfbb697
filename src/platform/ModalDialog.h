#pragma once

class QDialog;

namespace qx {

// Runs a dialog modally and gives its result (QDialog::Accepted, Rejected or a done() code).
// Every Execute of the program goes through here, so an installed dialog handler (an
// answering script in tests) takes the place of the user.
int ExecDialog(QDialog& dialog);
// Runs a dialog until it closes, like ExecDialog, but leaves its owner unblocked: the owner
// still gets its close requests (and tells why it cannot close yet) while the dialog works.
// The caller locks whatever else of the owner must not take input meanwhile.
int ExecDialogLeavingOwnerOpen(QDialog& dialog);

} // namespace qx
