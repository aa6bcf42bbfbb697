#pragma once

namespace qx {

// Lets the window process its pending events once. Long device operations call this between
// words so the window stays drawn; whatever a user does meanwhile arrives from in here, which
// is how the dispatcher tells a user's change during an exchange from the program's own.
void ProcessPendingEvents();
bool ProcessingPendingEvents();
// Lets the window repaint and its timers run, keeping the user's input (keys, mouse, closing)
// queued until the next full processing.
void ProcessEventsExceptInput();

} // namespace qx
